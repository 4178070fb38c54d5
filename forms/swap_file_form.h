// The Swap File form: swapping polylines to disc and collapsing rectangles.
#pragma once

#include "screen/console.h"
#include "settings/settings_block.h"

namespace plv {

// Opens the form over the Edit menu, edits five settings of the CAD block
// and stores them when accepted. Returns 0 so that the menu stays open.
int swap_file_form(console& con, settings_block& settings);

}  // namespace plv
