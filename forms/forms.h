// The five forms of the Edit menu. Each opens its window, reads its fields
// and stores them in the settings when accepted; each returns 0.
#pragma once

#include "screen/console.h"
#include "settings/settings_block.h"

namespace plv {

using form_routine = int (*)(console&, settings_block&);

int general_data_form(console& con, settings_block& settings);
int swap_file_form(console& con, settings_block& settings);
int lables_form(console& con, settings_block& settings);
int serial_port_form(console& con, settings_block& settings);
int disc_parameters_form(console& con, settings_block& settings);

}  // namespace plv
