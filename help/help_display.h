// Shows help topics page by page in a window, and the answer to a help
// request that finds no topic.
#pragma once

#include <array>
#include <cstddef>

#include "help/help_reader.h"
#include "screen/console.h"

namespace plv {

inline constexpr int max_help_pages = 26;
// Longer lines of help text are read as several lines of this length.
inline constexpr std::size_t max_help_line = 159;

// The file positions where the pages of a topic begin.
struct page_table {
    std::array<long, max_help_pages> start{};
    int last_page = 0;
};

// Divides the topic at the reader's position into pages of lines_per_page
// lines. The topic ends before a line that begins with '@' or at the end of
// the file; an empty topic is one empty page; pages after the 26th are
// never reached.
page_table build_page_table(help_reader& file, int lines_per_page);

// Pages through the topic at the reader's position in window h (the current
// window) until F1 or the help exit key; PgUp and PgDn turn pages.
void show_help_topic(console& con, help_reader& file, int h);

// "No Help Found.   End..." in the current window; waits for the help exit
// key, ignoring every other key.
void show_no_help_found(console& con);

}  // namespace plv
