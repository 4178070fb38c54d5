/*
 * Starts and ends one editor run: run_program loads the settings from the --file path or by the
 * PATH search, keeps a copy as the saved settings, and prepares the screen. build_menus then sets
 * up the menus, status line and help before the bar menu runs.
 */
#include "app/program.h"

#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "app/colour_schemes.h"
#include "app/save_and_leave.h"
#include "app/status_line.h"
#include "help/help_startup.h"
#include "settings/config_file.h"
#include "settings/file_search.h"

namespace plv {

void build_menus(program& p) {
    console& con = p.con;
    window_layer& layer = con.layer;

    build_menu_tree(p);
    p.status_line = open_status_line(layer);
    layer.set_description_window(p.status_line);
    layer.print_at(2, 0, "Please wait while PLVSET is loading");
    // Sent now: building the help index can take a while.
    con.port.present(layer.screen(), layer.cursor());

    std::optional<std::string> help_path = find_on_path("plovik.hlp", con.env.path);
    // The installed help file is tried only when the search finds nothing, its path is set and it
    // is readable; with neither, fatal_error ends the run.
    if (!help_path && !p.installed_help_file.empty() && ::access(p.installed_help_file.c_str(), R_OK) == 0)
        help_path = p.installed_help_file;
    if (!help_path) con.fatal_error("Unable to find PLOVIK.HLP");
    load_help(con, p.help, *help_path);
    register_help(con, p.help);

    layer.set_cursor(0, 0);
    layer.clear_to_end_of_line();
    layer.print_at_colour(2, 0, "Press either ESC or F1 keys to exit to menus.", -1);

    show_opening_screen(con, p.help);
    show_sort_mode(layer, p.status_line, p.settings);
}

void run_program(program& p) {
    if (p.cfg_file_option)
        load_settings_file(p.settings, p.cfg, *p.cfg_file_option);
    else
        load_settings(p.settings, p.cfg, p.con.env.path);
    // This copy is taken before any edit, so the leaving question stays silent until a setting
    // really changes.
    p.saved_settings = p.settings;
    p.con.init_screen();
    set_colour_schemes(p.con.layer);
    build_menus(p);
    tell_unreadable_cfg(p);
    run_menu(p.con, p.main_menu);
    // ESC on the bar ends the program like Quit.
    p.con.shutdown_screen();
    // abort ends the run should env.exit ever return, keeping run_program's noreturn promise.
    p.con.env.exit(0);
    std::abort();
}

}  // namespace plv
