#include "terminal/colour_map.h"

#include <array>

namespace plv {

namespace {

// PC: 0 black, 1 blue, 2 green, 3 cyan, 4 red, 5 magenta, 6 brown, 7 grey.
// curses: 0 black, 1 red, 2 green, 3 yellow, 4 blue, 5 magenta, 6 cyan, 7 white.
constexpr std::array<int, 8> pc_to_curses{0, 4, 2, 6, 1, 5, 3, 7};

constexpr int light_grey = 7;

}  // namespace

int curses_colour(int pc_colour) { return pc_to_curses[static_cast<std::size_t>(pc_colour & 7)]; }

cell_look look_of(text_attribute attribute, colour_depth depth) {
    const int pc_fg = attribute & 0x0F;
    const int pc_bg = (attribute >> 4) & 0x07;
    const bool bright = pc_fg >= 8;
    cell_look look;
    switch (depth) {
    case colour_depth::none:
        look.bold = bright;
        look.reverse = pc_bg == light_grey;
        return look;
    case colour_depth::eight:
        look.fg = curses_colour(pc_fg);
        look.bold = bright;
        break;
    case colour_depth::sixteen:
        look.fg = curses_colour(pc_fg) + (bright ? 8 : 0);
        break;
    }
    look.bg = curses_colour(pc_bg);
    return look;
}

}  // namespace plv
