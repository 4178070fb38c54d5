// One run of PLVSET: its settings, screen, help and menus, built fresh for
// each run (and for each test).
#pragma once

#include <optional>
#include <string>

#include "app/menu.h"
#include "help/help_system.h"
#include "screen/console.h"
#include "settings/safe_save.h"
#include "settings/settings_block.h"

namespace plv {

struct program {
    program(terminal_port& port, process_env& env) : con(port, env), help(con) {}

    console con;
    settings_block settings;
    // The settings as last read or saved: leaving asks first when they differ.
    settings_block saved_settings;
    // What PLOVIK.CFG was when read or last saved; Save writes that file.
    cfg_file cfg;
    std::string& cfg_file_name = cfg.name;
    // --file: read this file instead of searching for PLOVIK.CFG; Save writes it.
    std::optional<std::string> cfg_file_option;
    // Where the installed help file lies, tried after the current directory
    // and PATH ("" when there is none).
    std::string installed_help_file;
    help_system help;
    int status_line = 0;
    menu main_menu;
    menu edit_menu;
    menu default_menu;
};

// Start-up, the bar menu and the end: ends through env.exit (0 after Quit or
// ESC on the bar, 1 after a fatal error).
[[noreturn]] void run_program(program& p);

// Builds the menus, opens the status line, sets up help and shows the
// opening screen.
void build_menus(program& p);

// Fills the three menu tables and binds their actions to the program.
void build_menu_tree(program& p);

}  // namespace plv
