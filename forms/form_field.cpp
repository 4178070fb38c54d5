// Pictures and the geometry of a field: which positions can be edited and
// where the literals stand.
#include "forms/form.h"

#include <algorithm>

namespace plv {

bool is_picture_char(char p) {
    return p == '9' || p == 'A' || p == 'a' || p == 'X' || p == 'x';
}

bool picture_admits(char p, int ch) {
    const bool letter = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
    switch (p) {
    case '9': return ch >= '0' && ch <= '9';
    case 'A':
    case 'a': return letter;
    case 'X':
    case 'x': return ch >= 32 && ch <= 127;
    default: return false;
    }
}

int form_field::length() const {
    return static_cast<int>(std::min(text.size(), picture.size()));
}

bool form_field::is_edit_position(int p) const {
    return p >= 0 && p < length() && is_picture_char(picture[static_cast<std::size_t>(p)]);
}

int form_field::first_edit() const { return next_edit(-1); }

int form_field::last_edit() const { return previous_edit(length()); }

int form_field::next_edit(int p) const {
    for (int q = p + 1; q < length(); ++q)
        if (is_edit_position(q)) return q;
    return -1;
}

int form_field::previous_edit(int p) const {
    for (int q = std::min(p, length()) - 1; q >= 0; --q)
        if (is_edit_position(q)) return q;
    return -1;
}

void form_field::put_literals() {
    for (int p = 0; p < length(); ++p) {
        const auto i = static_cast<std::size_t>(p);
        if (!is_picture_char(picture[i])) text[i] = picture[i];
    }
}

}  // namespace plv
