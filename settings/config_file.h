// PLOVIK.CFG: reading it once at start-up and writing it on Save.
//
// Layout: the header line, one line per entry of cfg_field_table holding
// the value followed by ten spaces, then "END" with no line end; every line
// end is CR LF.
#pragma once

#include <string>
#include <string_view>

#include "settings/settings_block.h"

namespace plv {

inline constexpr const char* cfg_default_name = "PLOVIK.CFG";
inline constexpr const char* cfg_header = "PLOVIK CONFIG FILE.  VER 1.0";

// Fills the whole block: the start-up defaults first, then every value the
// file found along `path_env` holds. `cfg_file_name` becomes the full path
// of the file read, or "PLOVIK.CFG" when none was found or it could not be
// opened (all defaults then). Never fails.
void load_settings(settings_block& block, std::string& cfg_file_name, std::string_view path_env);

// Reads the values of a PLOVIK.CFG held in memory into the block, by the
// same rules as load_settings; settings the text has no line for keep what
// the block held.
void read_settings_text(settings_block& block, std::string_view text);

struct save_result {
    bool ok;
    std::string reason;  // why it failed, as the system words it; empty on success
};

// The bytes Save writes.
std::string format_settings(const settings_block& block);

// Replaces the file `cfg_file_name` (through any symbolic links) by the
// block's settings. The new contents go to a temporary file beside the
// target and are renamed over it, so on failure the old file is untouched.
save_result save_settings(const settings_block& block, const std::string& cfg_file_name);

}  // namespace plv
