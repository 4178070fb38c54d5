// The command-line modes: --list, --get, --set, --apply, --check, --help,
// --version. None of them touches the terminal; each returns the exit
// status: 0 success, 1 a refused value, findings or a failed save, 2 a
// usage error.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "forms/field_tables.h"
#include "settings/settings_block.h"

namespace plv {

struct cli_env {
    std::function<void(std::string_view)> out;  // standard output
    std::function<void(std::string_view)> err;  // standard error
    std::string path;                           // PATH
    std::string version;                        // "X.Y.Z"
};

inline constexpr int exit_ok = 0;
inline constexpr int exit_refused = 1;
inline constexpr int exit_usage = 2;

// Runs every mode but the editor.
int run_settings_command(const command_line& cmd, const cli_env& env);

// Writes a usage error, with the pointer to --help, and gives status 2.
int usage_error(const cli_env& env, std::string_view message);

// The text of --help.
std::string usage_text();

// A setting by its identifier, in any case.
std::optional<setting_id> setting_by_name(std::string_view name);

// The field rule a setting's value is taken by: its form field, or for
// sort_mode (which has no form) the rule of a YES/NO field.
field_rule cli_field_rule(setting_id id);

// --check: one finding a line, "FILE:LINE: NAME: what is wrong", for the
// text of a PLOVIK.CFG. `file` is the name the findings carry.
std::vector<std::string> check_settings_text(std::string_view file, std::string_view text);

// What a field accepts, in words, for messages.
std::string describe_field(const field_rule& rule, std::size_t length);

}  // namespace plv
