// The command line, GNU style: long options (also as --name=value, or any
// unambiguous beginning of the name), -h and -V, "--" ends the options.
// Parsing only; app/settings_cli.h runs what it asks for.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace plv {

enum class cli_mode { editor, list, get, set, apply, check, help, version };

struct command_line {
    cli_mode mode = cli_mode::editor;
    std::string mode_option;            // the option that chose the mode, for messages
    std::optional<std::string> file;    // --file: instead of the search for PLOVIK.CFG
    std::string get_name;               // --get NAME
    std::vector<std::string> assignments;  // --set NAME=VALUE...
    std::string set_name;               // --apply SET
    bool mouse = true;                  // --no-mouse: the editor leaves the mouse to the terminal
};

struct parsed_command_line {
    command_line cmd;
    std::string error;  // a usage error, worded for standard error; empty when none
};

// `args` excludes the program name.
parsed_command_line parse_command_line(std::span<const std::string_view> args);

}  // namespace plv
