#include "help/help_startup.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "screen/key_codes.h"

namespace plv {

void load_help(console& con, help_system& help, const std::string& path) {
    errno = 0;
    if (help.load_help_index(path) < 0) {
        // Both lines name the file; the second says why when the system did.
        const int why = errno;
        std::string message = "Unable to read " + path;
        if (why != 0) message += std::string(": ") + std::strerror(why);
        con.fatal_error({"Cant open file '" + path + "'"}, message);
    }
    // Not checked: when this fails, every help request finds nothing.
    help.open_topic_file(path);
}

void register_help(console& con, help_system& help) {
    help.help_window = help_window_params{
        .window = {.area = {9, 1, 21, 79},
                   .title = "Help Screen",
                   .options = win_border | win_shown | win_style2,
                   .scheme = 2},
        .show_topic = [&help](int h) { help.show_help_topic(h); },
    };
    con.keys.help_handler = [&help] { help.show_help(); };
    con.keys.help_hot_key = keys::f1;
    con.keys.help_exit_key = keys::esc;
}

void show_opening_screen(console& con, help_system& help) {
    const int h = con.layer.open_window({.area = {1, 1, 23, 79},
                                         .title = "PLOVIK Configuration Utility",
                                         .options = win_shown | win_cursor | win_grow,
                                         .rows = 13,
                                         .cols = 64,
                                         .scheme = 0});
    // Without its window the opening screen is skipped rather than drawn
    // over whatever window is current.
    if (h < 0) return;
    // Not checked: when the topic is missing the file still stands at its
    // beginning, and its preamble is shown instead.
    help.find_help_topic(opening_help_key);
    help.show_help_topic(h);
    con.layer.close_window(h);
}

}  // namespace plv
