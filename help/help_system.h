// Context help for one run of the program: the topic index, the help file
// kept open for reading topic texts, and the help window's parameters. The
// application creates one at start-up and keeps it to the end.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "help/help_index.h"
#include "help/help_reader.h"
#include "screen/console.h"

namespace plv {

// Where and how F1 opens its window, and the routine that shows a topic in
// it (given the window's handle).
struct help_window_params {
    window_spec window{.scheme = 0};
    std::function<void(int)> show_topic;
};

class help_system {
public:
    explicit help_system(console& con) : con_(con) {}

    // Builds the index from the file at path. Returns the number of topics,
    // or -1 when the file cannot be opened (the caller reports that).
    int load_help_index(const std::string& path);

    // Opens the file a second time for reading topic texts. When this fails
    // every later lookup reports "not found".
    bool open_topic_file(const std::string& path);

    // Looks the key up; when found, the topic file stands at the topic's
    // text. When not found the file position is left alone.
    bool find_help_topic(std::string_view key);

    // The F1 action: the help window with the topic of current_help_key.
    void show_help();

    // Pages through the topic at the topic file's position in window h.
    void show_help_topic(int h);

    help_window_params help_window;

    const help_index& index() const { return index_; }
    help_reader& topic_file() { return file_; }

private:
    console& con_;
    help_index index_;
    help_reader file_;
};

}  // namespace plv
