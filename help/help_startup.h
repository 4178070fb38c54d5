// The start-up stages of context help: index the help file and keep it
// open, register the help window and the help keys, and show the opening
// screen.
#pragma once

#include <string>

#include "help/help_system.h"
#include "screen/console.h"

namespace plv {

inline constexpr const char* opening_help_key = "open_menu";

// Indexes the help file found at path and opens it again for the topic
// texts. A file that cannot be opened for indexing ends the program:
// "\nCant open file '<path>'\n", then fatal_error without a message.
void load_help(console& con, help_system& help, const std::string& path);

// Registers the help window's parameters, the F1 handler, F1 as the help
// hot key and ESC as the help exit key.
void register_help(console& con, help_system& help);

// The opening screen: the topic "open_menu" paged in a full-screen window
// until F1 or ESC. Without that topic the file's preamble is shown.
void show_opening_screen(console& con, help_system& help);

}  // namespace plv
