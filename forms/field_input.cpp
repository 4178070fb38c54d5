// Taking a whole value into a field, and passing through a field, by the
// field's picture, pick list and validator.
#include "forms/field_input.h"

#include <algorithm>

namespace plv {

namespace {

// ASCII only and independent of locale; other bytes pass unchanged.
char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Under A and X pictures letters are stored in upper case, both when typing is taken and when a
// stored value is checked.
bool upper_case_picture(char p) { return p == 'A' || p == 'X'; }

form_field field_over(const field_rule& rule, const std::string& value) {
    form_field f;
    f.setting = rule.definition->setting;
    f.picture = rule.definition->picture;
    f.text = value;
    return f;
}

// The number a numeric text stands for, written the one way: no blanks,
// no leading zeros before the point, no trailing zeros after it.
std::string number_of(std::string_view text) {
    std::string digits;  // the text without its blanks
    for (char c : text)
        if (c != ' ') digits.push_back(c);
    const std::string_view s(digits);
    // find gives npos without a point and min clamps it to the end, so the whole text is the
    // integer part; " 007.50" gives "7.5", "000" gives "0", "5." gives "5".
    const std::size_t point = std::min(s.find('.'), s.size());
    std::string_view whole = s.substr(0, point);
    std::string_view fraction = point < s.size() ? s.substr(point + 1) : std::string_view{};
    while (!whole.empty() && whole.front() == '0') whole.remove_prefix(1);
    while (!fraction.empty() && fraction.back() == '0') fraction.remove_suffix(1);
    std::string n(whole.empty() ? std::string_view("0") : whole);
    if (!fraction.empty()) {
        n.push_back('.');
        n.append(fraction);
    }
    return n;
}

// So "010.0" and "10" count as the same number.
bool same_number(std::string_view a, std::string_view b) { return number_of(a) == number_of(b); }

// The item's text from the first position, blanks after it, in the
// value's length (as taking an item from the list does).
std::string item_in_field(std::string_view item, std::size_t length) {
    // Item "YES" in a value of length 5 gives "YES  "; a longer item is cut to the length.
    std::string t(item.substr(0, std::min(item.size(), length)));
    t.resize(length, ' ');
    return t;
}

std::string trim_right(std::string_view s) {
    const std::size_t end = s.find_last_not_of(' ');
    return std::string(end == std::string_view::npos ? std::string_view{} : s.substr(0, end + 1));
}

}  // namespace

bool numeric_picture(std::string_view picture) {
    return !picture.empty() && std::all_of(picture.begin(), picture.end(), [](char c) { return c == '9' || c == '.'; });
}

field_input take_field_input(const field_rule& rule, const std::string& current, std::string_view typed) {
    const field_spec& definition = *rule.definition;
    form_field f = field_over(rule, current);

    // Choice fields ignore case and trailing blanks, but leading blanks count; the item is padded
    // or cut to current's length, so the stored value keeps its size.
    if (!rule.choices.empty()) {
        std::string wanted;
        for (char c : trim_right(typed)) wanted.push_back(upper(c));
        const auto item = std::find_if(rule.choices.begin(), rule.choices.end(), [&](std::string_view i) {
            std::string it;
            for (char c : i) it.push_back(upper(c));
            return it == wanted;
        });
        // A refused choice or picture returns current untouched.
        if (item == rule.choices.end()) return {field_input::refused_choice, current};
        f.text = item_in_field(*item, current.size());
    } else {
        // The emptied field: blanks on the edit positions, literals in place.
        for (int p = 0; p < f.length(); ++p)
            if (f.is_edit_position(p)) f.text[static_cast<std::size_t>(p)] = ' ';
        f.put_literals();
        int p = 0;
        for (char c : typed) {
            while (p < f.length() && !f.is_edit_position(p) && c != f.picture[static_cast<std::size_t>(p)]) ++p;
            if (p >= f.length()) {
                if (c == ' ') continue;  // blanks after the field change nothing
                return {field_input::refused_picture, current};
            }
            const auto i = static_cast<std::size_t>(p++);
            if (!f.is_edit_position(static_cast<int>(i))) continue;  // the literal itself
            if (c == ' ') continue;                                   // left blank
            if (!picture_admits(f.picture[i], static_cast<unsigned char>(c))) return {field_input::refused_picture, current};
            f.text[i] = upper_case_picture(f.picture[i]) ? upper(c) : c;
        }
    }

    if (definition.validator == nullptr) return {field_input::taken, f.text};
    std::string checked = f.text;
    const validator_context quiet;  // no bell: nobody is at a keyboard
    // A refused check returns the text built from typed, not current.
    if (definition.validator(checked, quiet) != 0) return {field_input::refused_check, f.text};
    // A numeric validator turning "150" into "100" gives bounded; one writing "0050" as "  50" is
    // taken, as the number is the same.
    if (checked != f.text && numeric_picture(definition.picture) && !same_number(checked, f.text))
        return {field_input::bounded, checked};
    return {field_input::taken, checked};
}

// Checks run in this order, and the first that fails decides: literals, list, validator, then the
// characters themselves.
field_pass pass_through_field(const field_rule& rule, const std::string& value) {
    const field_spec& definition = *rule.definition;
    form_field f = field_over(rule, value);
    f.put_literals();
    if (f.text != value) return {field_pass::literal_rewritten, f.text};

    if (!rule.choices.empty()) {
        const bool listed = std::any_of(rule.choices.begin(), rule.choices.end(), [&](std::string_view item) {
            // Unlike take_field_input, the match is exact, case included, against the item padded
            // to the value's length.
            return item_in_field(item, value.size()) == value;
        });
        if (!listed) return {field_pass::not_in_list, value};
    }

    if (definition.validator != nullptr) {
        std::string checked = value;
        const validator_context quiet;
        if (definition.validator(checked, quiet) != 0) return {field_pass::refused, value};
        const bool numeric = numeric_picture(definition.picture);
        // A non-numeric value counts as rewritten on any change, a numeric one only when its
        // number differs.
        if (checked != value && (!numeric || !same_number(checked, value))) return {field_pass::rewritten, checked};
    }

    for (int p = 0; p < f.length(); ++p) {
        const char c = value[static_cast<std::size_t>(p)];
        if (!f.is_edit_position(p) || c == ' ') continue;
        const char pic = definition.picture[static_cast<std::size_t>(p)];
        // A lower-case letter under an A or X picture counts as foreign, since typing would have
        // raised it.
        if (!picture_admits(pic, static_cast<unsigned char>(c)) || (upper_case_picture(pic) && upper(c) != c))
            return {field_pass::foreign_chars, value};
    }
    return {field_pass::clean, value};
}

}  // namespace plv
