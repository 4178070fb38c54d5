// Help lines drawn into a window. Eight leading bytes shape the window
// (position, size, options, content size beyond the interior) and the
// number of text rows; the rest is help text, split into lines as the help
// reader returns them. Nothing may be drawn outside the window nor below
// its text rows.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "help/help_render.h"
#include "screen/window_layer.h"

using namespace plv;

namespace {

constexpr std::size_t max_line = 159;  // the help reader's longest line piece

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 8) return 0;
    window_layer layer;
    for (std::size_t i = 0; i < layer.colour_scheme_table.size(); ++i)
        layer.colour_scheme_table[i] = colour_scheme{15, 31, 30, 112, 79, static_cast<text_attribute>(i)};
    layer.init_screen();

    const int top = data[0] % 25;
    const int left = data[1] % 80;
    const int bottom = std::min(24, top + data[2] % 25);
    const int right = std::min(79, left + data[3] % 80);
    const int opts = data[4];
    const int options = win_shown | ((opts & 1) ? win_border : 0) | ((opts & 2) ? win_cursor : 0) |
                        ((opts & 4) ? win_scroll : 0) | win_style(opts >> 3 & 3);
    const int text_rows = data[5] % 30;
    const int h = layer.open_window({.area = {top, left, bottom, right},
                                     .title = "Help",
                                     .options = options,
                                     .rows = data[6] % 30,
                                     .cols = data[7] % 100,
                                     .scheme = 2});
    if (h < 0) return 0;

    const cell_grid screen_before = layer.screen();
    const cell_grid content_before = layer.find(h)->content;

    std::string_view text(reinterpret_cast<const char*>(data + 8), size - 8);
    help_pen pen;
    while (!text.empty()) {
        // Up to max_line bytes and the LF that ends them, as read_line gives.
        std::size_t n = std::min(text.size(), max_line);
        const std::size_t lf = text.substr(0, n).find('\n');
        if (lf != std::string_view::npos) n = lf + 1;
        else if (n < text.size() && text[n] == '\n') ++n;
        render_help_line(layer, h, text.substr(0, n), pen, text_rows);
        text.remove_prefix(n);
    }

    const window& w = *layer.find(h);
    const cell_grid& screen = layer.screen();
    for (int r = 0; r < screen.rows(); ++r)
        for (int c = 0; c < screen.cols(); ++c)
            if (!w.area.contains(r, c))
                fuzz::check(screen.at(r, c) == screen_before.at(r, c), "nothing drawn outside the window");
    for (int r = std::max(0, text_rows); r < w.content.rows(); ++r)
        for (int c = 0; c < w.content.cols(); ++c)
            fuzz::check(w.content.at(r, c) == content_before.at(r, c), "nothing drawn below the text rows");
    return 0;
}
