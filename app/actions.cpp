#include "app/actions.h"

#include <vector>

#include "app/menu.h"
#include "app/status_line.h"
#include "settings/config_file.h"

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

// Fits a long path into a notice line by keeping its end.
std::string fit(const std::string& text, std::size_t width) {
    if (text.size() <= width) return text;
    return "..." + text.substr(text.size() - (width - 3));
}

}  // namespace

int set_sort_and_compress(console& con, settings_block& settings, int status_line) {
    return set_sort_mode(con, settings, status_line, "Sort & Compress PLOVIK Output", "YES");
}

int set_compress_only(console& con, settings_block& settings, int status_line) {
    return set_sort_mode(con, settings, status_line, "Compress PLOVIK Output.  Do not Sort", "NO ");
}

int save_settings_action(console& con, const settings_block& settings, const std::string& cfg_file_name) {
    const save_result result = save_settings(settings, cfg_file_name);
    if (!result.ok) {
        // The old file is untouched; the user must learn that nothing was saved.
        show_notice_lines(con, "Settings NOT Saved",
                          {fit(cfg_file_name, 57), fit(result.reason, 57),
                           "Press ENTER to Continue"});
    }
    return 0;
}

}  // namespace plv
