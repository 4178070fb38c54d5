// A form's fixed labels.
#include <charconv>

#include "forms/form.h"

namespace plv {

namespace {

// Reads a decimal number up to the next blank; false when there is none.
bool take_number(std::string_view& s, int& value) {
    const auto blank = s.find(' ');
    if (blank == std::string_view::npos) return false;
    const char* first = s.data();
    const char* last = s.data() + blank;
    const auto [end, ec] = std::from_chars(first, last, value);
    if (ec != std::errc{} || end != last) return false;
    s.remove_prefix(blank + 1);
    return true;
}

}  // namespace

void paint_layout_text(window_layer& layer, layout_text labels) {
    for (std::string_view label : labels) {
        if (!label.empty() && label.front() == '-') break;
        int row = 0;
        int col = 0;
        std::string_view rest = label;
        // A label that does not start with two numbers is skipped rather
        // than written at some guessed place.
        if (!take_number(rest, row) || !take_number(rest, col)) continue;
        layer.print_at(row, col, rest);
    }
}

}  // namespace plv
