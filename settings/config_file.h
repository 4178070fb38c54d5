// PLOVIK.CFG: reading it once at start-up and writing it on Save.
//
// Layout: the header line, one line per entry of cfg_field_table holding
// the value followed by ten spaces, then "END" with no line end; every line
// end is CR LF.
#pragma once

#include <string>
#include <string_view>

#include "settings/safe_save.h"
#include "settings/settings_block.h"

namespace plv {

inline constexpr const char* cfg_default_name = "PLOVIK.CFG";
inline constexpr const char* cfg_header = "PLOVIK CONFIG FILE.  VER 1.0";

// Fills the whole block: the start-up defaults first, then every value the
// file found along `path_env` holds. `cfg.name` becomes the full path of the
// file found, or "PLOVIK.CFG" when none was found; cfg remembers what the
// name led to (the file, a link and its target) and whether the file could
// be read. Never fails: a file that cannot be read gives the defaults.
void load_settings(settings_block& block, cfg_file& cfg, std::string_view path_env);

// The same for a file named by the user instead of the search: a name that
// does not exist gives the defaults, and Save creates it.
void load_settings_file(settings_block& block, cfg_file& cfg, const std::string& name);

// The same, giving only the name.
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

// Save: writes the block's settings to the file cfg leads to (see
// safe_save.h). Asks nothing itself: a file changed on disk, or one whose
// settings were never read, gives that status until `leave` allows it.
save_outcome save_settings(const settings_block& block, cfg_file& cfg, save_leave leave = {});

// Writes the file `cfg_file_name` leads to now, as if it had just been read
// (no question of changes on disk), by the same safe rules.
save_result save_settings(const settings_block& block, const std::string& cfg_file_name);

}  // namespace plv
