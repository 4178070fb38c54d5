/*
 * Carries out what the Default menu, Sort and Compress do to the shared settings block. Each
 * function returns 0, so the menu that ran it stays open. Sort and Compress differ only in their
 * notice and the value written to the sort mode setting. After writing it, both redraw the sort
 * mode on the status line from the settings.
 */
#include "app/actions.h"

#include <vector>

#include "app/menu.h"
#include "app/status_line.h"

namespace plv {

int apply_vendor_defaults(console& con, settings_block& settings, const vendor_default_set& set,
                          const std::string& notice) {
    show_notice(con, notice);
    settings.apply(set);
    return 0;
}

int reset_serial_defaults(console& con, settings_block& settings) {
    settings.apply_serial_defaults();
    show_notice_lines(con, "Reset Serial Parameters",
                      {"Parameters have been Reset to defaults",
                       "Options have not been enabled.  Change yes/no questions",
                       "in SERIAL PORT under EDIT menu option"});
    return 0;
}

namespace {

int set_sort_mode(console& con, settings_block& settings, int status_line, const char* notice,
                  const char* value) {
    show_notice(con, notice);
    settings.set(setting_id::sort_mode, value);
    show_sort_mode(con.layer, status_line, settings);
    return 0;
}

}  // namespace

int set_sort_and_compress(console& con, settings_block& settings, int status_line) {
    return set_sort_mode(con, settings, status_line, "Sort & Compress PLOVIK Output", "YES");
}

int set_compress_only(console& con, settings_block& settings, int status_line) {
    // "NO " keeps a trailing blank, so both sort mode values are three characters long.
    return set_sort_mode(con, settings, status_line, "Compress PLOVIK Output.  Do not Sort", "NO ");
}

}  // namespace plv
