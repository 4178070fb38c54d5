/*
 * Splits a question line into clickable answers. Each stretch up to a run of four blanks must
 * start with a key's name, then two blanks and some text. If any stretch breaks that pattern, the
 * whole line gives no buttons.
 */
#include "app/answer_buttons.h"

#include <cctype>

#include "screen/key_codes.h"

namespace plv {

namespace {

// The key an answer's name stands for, or 0 when it is not a key's name.
int key_named(std::string_view name) {
    if (name == "ESC") return keys::esc;
    if (name.size() == 1 && std::isupper(static_cast<unsigned char>(name[0])) != 0) return name[0];
    return 0;
}

}  // namespace

std::vector<answer_button> answer_buttons(std::string_view line) {
    constexpr std::string_view between = "    ";
    constexpr std::string_view after_name = "  ";
    std::vector<answer_button> out;
    std::size_t at = 0;
    while (at < line.size()) {
        std::size_t end = line.find(between, at);
        if (end == std::string_view::npos) end = line.size();
        const std::string_view answer = line.substr(at, end - at);
        const std::size_t gap = answer.find(after_name);
        const int key = gap == std::string_view::npos ? 0 : key_named(answer.substr(0, gap));
        // A line with a bad name, or with nothing after the two blanks, gives no buttons at all;
        // for example "Y  " alone is refused, since 1 + 2 >= 3.
        if (key == 0 || gap + after_name.size() >= answer.size()) return {};
        // last is end - 1, so a button's columns are inclusive and stop just before the four
        // blanks.
        out.push_back({static_cast<int>(at), static_cast<int>(end) - 1, key});
        // Blanks beyond the four are skipped, so the next button starts at its key's name; a line
        // that ends in blanks stops here.
        at = line.find_first_not_of(' ', end);
        if (at == std::string_view::npos) break;
    }
    if (out.size() < 2) return {};
    return out;
}

}  // namespace plv
