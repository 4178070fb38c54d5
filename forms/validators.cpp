#include "forms/validators.h"

#include <algorithm>
#include <cstddef>

namespace plv {

int compare_text(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

namespace {

// Puts a replacement over the text without changing its length: cut when
// the text is shorter, padded with blanks when it is longer.
void replace_keeping_length(std::string& text, std::string_view with) {
    for (std::size_t i = 0; i < text.size(); ++i) text[i] = i < with.size() ? with[i] : ' ';
}

// Raises a text below `low` to `low_text` and lowers one above `high`.
int clamp_text(std::string& text, std::string_view low, std::string_view low_text,
               std::string_view high) {
    if (compare_text(text, low) < 0) {
        replace_keeping_length(text, low_text);
    } else if (compare_text(text, high) > 0) {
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
    if (compare_text(text, "0.010") < 0) replace_keeping_length(text, "0.010");
    return 0;
}

int range_10_2000_validator(std::string& text, const validator_context&) {
    return clamp_text(text, "10", "10  ", "2000");
}

int range_3_64_validator(std::string& text, const validator_context&) {
    return clamp_text(text, "3", "3 ", "64");
}

int range_3_32_validator(std::string& text, const validator_context&) {
    return clamp_text(text, "3", "3 ", "32");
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
