// Forms not built yet: their menu items do nothing visible.
#include "forms/forms.h"

namespace plv {

int swap_file_form(console&, settings_block&) { return 0; }
int lables_form(console&, settings_block&) { return 0; }
int serial_port_form(console&, settings_block&) { return 0; }
int disc_parameters_form(console&, settings_block&) { return 0; }

}  // namespace plv
