// What the Default menu, Sort, Compress and Save do.
#pragma once

#include <string>

#include "screen/console.h"
#include "settings/settings_block.h"

namespace plv {

// Notice first; the set's values only once the notice is dismissed.
int apply_vendor_defaults(console& con, settings_block& settings, const vendor_default_set& set,
                          const std::string& notice);

// Values first, then the reset notice.
int reset_serial_defaults(console& con, settings_block& settings);

int set_sort_and_compress(console& con, settings_block& settings, int status_line);
int set_compress_only(console& con, settings_block& settings, int status_line);

}  // namespace plv
