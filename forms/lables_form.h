// The Lables form: how PLOVIK treats label commands and how much it buffers.
#pragma once

#include "screen/console.h"
#include "settings/settings_block.h"

namespace plv {

// Opens the form over the Edit menu, edits eight label settings of the CAD
// block and stores them when accepted. Returns 0 so that the menu stays open.
int lables_form(console& con, settings_block& settings);

}  // namespace plv
