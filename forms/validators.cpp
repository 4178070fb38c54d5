#include "forms/validators.h"

#include <algorithm>
#include <cstddef>

namespace plv {

namespace {

// The number a text shows, read as a program reading the file would: blanks
// before it skipped, then digits, a point and digits, up to the first other
// character. Kept as digit strings, so that nothing is converted.
struct shown_number {
    std::string whole;     // without leading zeros
    std::string fraction;  // without trailing zeros
    bool present = false;  // at least one digit
};

bool is_digit(char c) { return c >= '0' && c <= '9'; }

shown_number read_number(std::string_view text) {
    shown_number n;
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string_view::npos) return n;
    for (; i < text.size() && is_digit(text[i]); ++i) n.whole += text[i];
    if (i < text.size() && text[i] == '.')
        for (++i; i < text.size() && is_digit(text[i]); ++i) n.fraction += text[i];
    n.present = !n.whole.empty() || !n.fraction.empty();
    n.whole.erase(0, std::min(n.whole.find_first_not_of('0'), n.whole.size()));
    n.fraction.erase(std::min(n.fraction.find_last_not_of('0') + 1, n.fraction.size()));
    return n;
}

}  // namespace

int compare_number(std::string_view a, std::string_view b) {
    const shown_number x = read_number(a);
    const shown_number y = read_number(b);
    if (!x.present || !y.present) return x.present == y.present ? 0 : (x.present ? 1 : -1);
    if (x.whole.size() != y.whole.size()) return x.whole.size() < y.whole.size() ? -1 : 1;
    // Equal lengths of whole digits, and fractions from their first digit:
    // byte order is number order, a beginning being the smaller.
    if (const int c = x.whole.compare(y.whole); c != 0) return c < 0 ? -1 : 1;
    if (const int c = x.fraction.compare(y.fraction); c != 0) return c < 0 ? -1 : 1;
    return 0;
}

namespace {

// Puts a replacement over the text without changing its length: cut when
// the text is shorter, padded with blanks when it is longer.
void replace_keeping_length(std::string& text, std::string_view with) {
    for (std::size_t i = 0; i < text.size(); ++i) text[i] = i < with.size() ? with[i] : ' ';
}

// Raises a number below `low` (or no number at all) to `low_text`, lowers
// one above `high` to `high`; a number in range stays exactly as typed.
int clamp_number(std::string& text, std::string_view low, std::string_view low_text,
                 std::string_view high) {
    if (compare_number(text, low) < 0) {
        replace_keeping_length(text, low_text);
    } else if (compare_number(text, high) > 0) {
        replace_keeping_length(text, high);
    }
    return 0;
}

}  // namespace

int yes_no_validator(std::string& text, const validator_context& ctx) {
    const char first = text.empty() ? '\0' : text[0];
    if (first == 'Y' || first == 'y') {
        replace_keeping_length(text, "YES");
        return 0;
    }
    if (first == 'N' || first == 'n') {
        replace_keeping_length(text, "NO ");
        return 0;
    }
    ctx.sound_bell();
    return 1;
}

int minimum_0_010_validator(std::string& text, const validator_context&) {
    if (compare_number(text, "0.010") < 0) replace_keeping_length(text, "0.010");
    return 0;
}

int range_10_2000_validator(std::string& text, const validator_context&) {
    return clamp_number(text, "10", "10  ", "2000");
}

int range_3_64_validator(std::string& text, const validator_context&) {
    return clamp_number(text, "3", "3 ", "64");
}

int range_3_32_validator(std::string& text, const validator_context&) {
    return clamp_number(text, "3", "3 ", "32");
}

int squeeze_blanks_validator(std::string& text, const validator_context&) {
    const std::size_t length = text.size();
    std::erase(text, ' ');
    text.resize(length, ' ');
    return 0;
}

int stop_bits_validator(std::string& text, const validator_context&) {
    return !text.empty() && (text[0] == '1' || text[0] == '2') ? 0 : 1;
}

int not_blank_validator(std::string& text, const validator_context&) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; }) ? 1 : 0;
}

int short_length_validator(std::string& text, const validator_context&) {
    const bool has_distance = std::any_of(text.begin(), text.end(), [](char c) { return c >= '1' && c <= '9'; });
    if (!has_distance) replace_keeping_length(text, " 0.01");
    return 0;
}

}  // namespace plv
