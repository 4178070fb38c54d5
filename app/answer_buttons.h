// The answers a question shows on one line as buttons, such as
// "Y  Save and leave    N  Leave without saving    ESC  Stay": each is a
// key's name (a letter, or ESC), two blanks and what it does, the answers
// four blanks apart. A click on one answers as its key does.
#pragma once

#include <string_view>
#include <vector>

namespace plv {

struct answer_button {
    int first = 0;  // the columns of the line it takes, inclusive
    int last = 0;
    int key = 0;    // the key it stands for (upper case letter, or ESC)
    friend bool operator==(const answer_button&, const answer_button&) = default;
};

// The buttons of a line; none unless it holds at least two answers.
std::vector<answer_button> answer_buttons(std::string_view line);

}  // namespace plv
