/*
 * Builds the three menus the program runs: the bar, with Edit and Default as submenus, and Sort,
 * Compress, Save and Quit as actions. Every action is a lambda that captures the program's console
 * and settings by reference, or the program by pointer, so the menus rely on p staying alive. The
 * bar reaches its submenus through pointers into p, so edit_menu and default_menu must stay in
 * place while main_menu is used.
 */
#include <string>

#include "app/actions.h"
#include "app/program.h"
#include "app/save_and_leave.h"
#include "forms/forms.h"

namespace plv {

namespace {

menu_item item(std::string text, std::string description, std::string help_key, menu_action action) {
    menu_item i;
    i.text = std::move(text);
    i.description = std::move(description);
    i.help_key = std::move(help_key);
    i.action = std::move(action);
    i.flags = item_action;
    return i;
}

menu_item submenu_item(std::string text, std::string description, menu* sub) {
    menu_item i;
    i.text = std::move(text);
    i.description = std::move(description);
    // The help key is set to an engaged empty string, so run_menu takes the item's key over the
    // menu's key while this item is highlighted.
    i.help_key = std::string();
    i.submenu = sub;
    i.flags = item_submenu;
    return i;
}

menu_item separator() {
    menu_item i;
    i.help_key = std::string();
    i.flags = item_separator;
    return i;
}

}  // namespace

void build_menu_tree(program& p) {
    console& con = p.con;
    settings_block& s = p.settings;

    // Each menu is reset to a fresh value first, so building again drops any earlier items and
    // state.
    p.edit_menu = menu{};
    p.edit_menu.look = STDVERT;
    p.edit_menu.top = 2;
    p.edit_menu.left = 0;
    p.edit_menu.help_key = "NO HELP";
    // Turns a form routine into a menu action that calls it with the console and the settings
    // block; the routine is copied into the action.
    auto form = [&](form_routine routine) { return [&con, &s, routine](menu&) { return routine(con, s); }; };
    p.edit_menu.items = {
        item("General Data", "General Data used overall by program", "", form(general_data_form)),
        item("Swap File", "Swap Vectors to Disc to increase program capacity", "", form(swap_file_form)),
        item("Lables", "Edit Label Parameters", "", form(lables_form)),
        item("Serial Port", "Set Serial Port Parameters", "", form(serial_port_form)),
        item("Disc Parameters", "Add Output file to Compressed File", "", form(disc_parameters_form)),
    };
    // Sets the pull-down's width from its longest item text.
    fit_menu(p.edit_menu);

    p.default_menu = menu{};
    p.default_menu.look = STDVERT;
    p.default_menu.top = 2;
    // Column 7 puts the Default pull-down under its bar item: 1 + 4 for "Edit" + 2.
    p.default_menu.left = 7;
    p.default_menu.help_key = "NO HELP";
    const auto& sets = vendor_default_sets();
    // i indexes the list vendor_default_sets() returns, so each item's index must match that
    // list's order. The action keeps a pointer into the list, so the list must outlive the menu.
    auto vendor = [&](std::size_t i, const char* notice) {
        const vendor_default_set* set = &sets[i];
        std::string text = notice;
        return [&con, &s, set, text](menu&) { return apply_vendor_defaults(con, s, *set, text); };
    };
    p.default_menu.items = {
        item("AutoCad", "Autodesk Autocad", "", vendor(0, "Default AutoCad Parameters Set")),
        item("ORCAD", "ORCAD Schematic Capture Package", "", vendor(1, "Default OrCad Parameters Set")),
        item("Point Line CADD", "Point Line Graphics CADD", "", vendor(2, "Default Point Line CADD Parameters Set")),
        item("Schema", "Omations Schema Schematic Capture Package", "", vendor(3, "Default Schema Parameters Set")),
        separator(),
        item("Default CAD", "Default Parameters for Packages not Listed", "", vendor(4, "Default Cad Parameters Set")),
        item("Default Serial Parameters", "Reset Serial Parameters to Average Default Settings", "",
             [&con, &s](menu&) { return reset_serial_defaults(con, s); }),
    };
    fit_menu(p.default_menu);

    p.main_menu = menu{};
    p.main_menu.look = STDHORIZ;
    p.main_menu.top = 0;
    p.main_menu.left = 0;
    p.main_menu.title = "PLOVIK Configuration Menu";
    p.main_menu.help_key = "NO HELP";
    // Bar actions capture the program by pointer and reach its console, settings and status line
    // through it when they run.
    program* prog = &p;
    p.main_menu.items = {
        submenu_item("Edit", "Select Data to Edit", &p.edit_menu),
        submenu_item("Default", "Select Which CAD Vendor's Defaults to use.", &p.default_menu),
        item("Sort", "Normal Operation.  Sort & Compress Output.  Press F1 for more details", "sort_and_compress",
             [prog](menu&) { return set_sort_and_compress(prog->con, prog->settings, prog->status_line); }),
        item("Compress", "Compress Output Only.  No Sorting.  Press F1 for more details", "compress_only",
             [prog](menu&) { return set_compress_only(prog->con, prog->settings, prog->status_line); }),
        item("Save", "Save Current Data", "", [prog](menu& m) { return save_action(*prog, m); }),
        item("Quit", "Exit this program", "", [prog](menu&) {
            // If may_leave refuses, Quit returns 0 and the bar stays open.
            if (!may_leave(*prog)) return 0;
            // Quit: the picture stays, the cursor goes below it, status 0.
            prog->con.shutdown_screen();
            // The screen is shut down before exit so the picture stays and the cursor ends below
            // it; the program then leaves with status 0.
            prog->con.env.exit(0);
            return 0;
        }),
    };
    // ESC on the bar asks the same may_leave question as Quit before run_menu returns.
    p.main_menu.may_leave = [prog] { return may_leave(*prog); };
    fit_menu(p.main_menu);
}

}  // namespace plv
