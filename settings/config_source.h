// Reading the settings from a file named by the user (--file) instead of
// the search for PLOVIK.CFG.
#pragma once

#include <optional>
#include <string>

#include "settings/settings_block.h"

namespace plv {

// The whole contents of a file, or the system's error number.
struct file_contents {
    std::optional<std::string> bytes;
    int error = 0;  // ENOENT when there is no such file
};
file_contents read_whole_file(const std::string& name);

// The start-up defaults, then every value `text` holds (when it holds any),
// by the rules PLOVIK.CFG is read with.
void load_settings_text(settings_block& block, const std::optional<std::string>& text);

}  // namespace plv
