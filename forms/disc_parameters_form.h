// The Disc Parameters form: the output file and the compression program.
#pragma once

#include "screen/console.h"
#include "settings/settings_block.h"

namespace plv {

// Opens the form over the Edit menu, edits the six disc settings and stores
// them when accepted. Returns 0 so that the menu stays open.
int disc_parameters_form(console& con, settings_block& settings);

}  // namespace plv
