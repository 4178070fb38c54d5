// The Serial Port form: output buffering and the port parameters, three of
// them taken from pick lists.
#pragma once

#include "screen/console.h"
#include "settings/settings_block.h"

namespace plv {

// Opens the form over the Edit menu, edits the seven serial settings and
// stores them when accepted. Returns 0 so that the menu stays open.
int serial_port_form(console& con, settings_block& settings);

}  // namespace plv
