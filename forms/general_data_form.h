// The General Data form: how PLOVIK treats vectors.
#pragma once

#include "screen/console.h"
#include "settings/settings_block.h"

namespace plv {

// Opens the form over the Edit menu, edits eight settings of the CAD block
// and stores them when accepted. Returns 0 so that the menu stays open.
int general_data_form(console& con, settings_block& settings);

}  // namespace plv
