// The five forms of the Edit menu. Each opens its window, reads its fields
// and stores them in the settings when accepted; each returns 0.
#pragma once

#include "screen/console.h"
#include "settings/settings_block.h"

namespace plv {

using form_routine = int (*)(console&, settings_block&);

// How PLOVIK treats vectors: eight settings of the CAD block.
int general_data_form(console& con, settings_block& settings);
// Swapping polylines to disc and collapsing rectangles: five settings.
int swap_file_form(console& con, settings_block& settings);
// Label commands and buffering: eight label settings of the CAD block.
int lables_form(console& con, settings_block& settings);
// Output buffering and the port parameters, three from pick lists.
int serial_port_form(console& con, settings_block& settings);
// The output file and the compression program: six disc settings.
int disc_parameters_form(console& con, settings_block& settings);

}  // namespace plv
