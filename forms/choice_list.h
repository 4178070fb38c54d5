// Pick lists from which a field takes its value. A list is a definition
// string ("row col shown title", screen coordinates) and its items; each
// item is both the text shown and the value that choosing it gives.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "screen/console.h"

namespace plv {

struct choice_list {
    std::string definition;
    std::vector<std::string> items;

    // Read from the definition by make_choice_list: the screen row and
    // column of the list window's top-left corner, the most items shown at
    // once, and the title (the definition from its first letter on).
    int row = 0;
    int col = 0;
    int max_shown = 1;
    std::string title;
};

// A list as a form's field table names it: its definition and its items.
struct choice_spec {
    std::string_view definition;
    std::span<const std::string_view> items;
};

// Builds a list, reading its definition string. Numbers that are missing
// count as 0; a largest number shown below 1 counts as 1.
choice_list make_choice_list(std::string_view definition, std::vector<std::string> items);
choice_list make_choice_list(const choice_spec& list);

// How the user left a list.
struct choice_outcome {
    enum kind {
        taken,         // Enter on an item
        taken_accept,  // accept_key on an item: take it and end the form
        up,            // previous field
        down,          // next field
        aborted,       // abort_key: the form ends without storing
        typed,         // a character key (pushed back for the caller)
        clicked,       // a click outside the list, for the caller to place (item: the highlighted one)
    };
    kind how = aborted;
    int item = -1;      // index of the item taken
    std::string text;   // the text of the item taken
    mouse_event click;  // where the click landed (clicked)
};

// The list window's screen rectangle: at the definition's corner, moved
// left and up as far as needed to stay on a screen of the given size.
struct choice_rect {
    rect area;
    int shown;  // item rows shown at once
    int width;  // the longest of the items and the title
};
choice_rect choice_list_rect(const choice_list& list, int screen_rows, int screen_cols);

// The item a list opens on for a field holding `current`: the item equal
// to the text without its trailing blanks, or the first item when none is.
int matching_item(const choice_list& list, std::string_view current);

// Shows the list over the screen with item `start` highlighted (the first
// when out of range), moves the highlight, closes it again. A window that
// cannot be opened ends the program through fatal_error.
choice_outcome run_choice_list(console& con, const choice_list& list, int start = 0);

// The hook a choice field carries, given the field's working text. Kept as
// a routine so that the form engine does not depend on how lists are shown.
using choice_hook = std::function<choice_outcome(console&, std::string_view current)>;

// The hook holds its own copy of the list, so a form may build its lists
// anywhere before reading, without keeping them alive itself. The list
// opens on the field's value, so that Enter or ESC keeps it.
inline choice_hook choice_hook_for(const choice_list& list) {
    return [list](console& con, std::string_view current) {
        return run_choice_list(con, list, matching_item(list, current));
    };
}

}  // namespace plv
