// Pictures and the geometry of a field: which positions can be edited and
// where the literals stand.
#include "forms/form.h"

#include <algorithm>
#include <string>
#include <string_view>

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

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The part without blanks at either end, into `out`; false when what is
// left holds anything but digits.
bool digits_only(std::string_view part, std::string& out) {
    const std::size_t from = part.find_first_not_of(' ');
    if (from == std::string_view::npos) {
        out.clear();
        return true;
    }
    const std::size_t to = part.find_last_not_of(' ');
    out = std::string(part.substr(from, to - from + 1));
    return std::all_of(out.begin(), out.end(), is_digit);
}

}  // namespace

void form_field::align_point() {
    const int n = length();
    const std::size_t point = picture.find('.');
    if (point == std::string::npos || static_cast<int>(point) >= n) return;
    const std::string_view shown = std::string_view(text).substr(0, static_cast<std::size_t>(n));
    const std::size_t at = shown.find('.');
    if (at == std::string_view::npos) return;  // no point: the literal goes in
    if (at == point && shown.find('.', at + 1) == std::string_view::npos) return;  // in place

    const std::size_t whole_places = point;
    const std::size_t fraction_places = static_cast<std::size_t>(n) - point - 1;
    std::string whole;
    std::string fraction;
    const bool number = digits_only(shown.substr(0, at), whole) && digits_only(shown.substr(at + 1), fraction);

    std::string aligned(static_cast<std::size_t>(n), ' ');
    aligned[point] = '.';
    if (number && (!whole.empty() || !fraction.empty())) {
        // Zeros that the places cannot hold are dropped: the same number.
        while (whole.size() > whole_places && whole.front() == '0') whole.erase(0, 1);
        while (fraction.size() > fraction_places && fraction.back() == '0') fraction.pop_back();
        if (whole.empty() && whole_places > 0) whole.push_back('0');
        if (whole.size() > whole_places) {
            // Too large for the picture: the largest number it shows.
            whole.assign(whole_places, '9');
            fraction.assign(fraction_places, '9');
        }
        // Places beyond the picture's are cut, never rounded.
        fraction.resize(fraction_places, '0');
        aligned.replace(point - whole.size(), whole.size(), whole);
        aligned.replace(point + 1, fraction.size(), fraction);
    }
    // Anything else than digits around one point is no number: the point
    // alone among blanks, which the field's validator raises when left.
    text.replace(0, aligned.size(), aligned);
}

}  // namespace plv
