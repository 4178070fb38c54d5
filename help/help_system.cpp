/*
 * Connects the help index, the topic file and the console: F1 opens the configured window, seeks
 * the topic file to the current help key's topic and pages it through, or reports that none was
 * found.
 */
#include "help/help_system.h"

#include "help/help_display.h"

namespace plv {

int help_system::load_help_index(const std::string& path) {
    auto built = plv::load_help_index(path);
    if (!built) return -1;
    index_ = std::move(*built);
    return index_.topic_count();
}

bool help_system::open_topic_file(const std::string& path) {
    return file_.open(path);
}

bool help_system::find_help_topic(std::string_view key) {
    if (!file_.is_open()) return false;
    const help_topic* topic = index_.find(key);
    if (topic == nullptr) return false;
    return file_.seek(topic->offset);
}

void help_system::show_help() {
    const help_window_params& p = help_window;
    const int h = con_.layer.open_window(p.window);
    if (h < 0) return;  // no room for the window: F1 does nothing
    // An unset current_help_key is looked up as the empty string.
    if (find_help_topic(con_.keys.current_help_key.value_or(""))) {
        if (p.show_topic) p.show_topic(h);
        else show_help_topic(h);
    } else {
        show_no_help_found(con_);
    }
    // The window is closed whether the topic was found or not.
    con_.layer.close_window(h);
}

void help_system::show_help_topic(int h) {
    plv::show_help_topic(con_, file_, h);
}

}  // namespace plv
