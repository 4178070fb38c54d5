/*
 * Checks how PC text attributes become curses colours. curses_colour reorders the eight PC colour
 * numbers. look_of splits an attribute byte into foreground, background, bold and reverse, and the
 * result depends on how many colours the terminal has. A parameterised suite runs look_of over the
 * program's own attribute values at sixteen, eight and no colours.
 */
#include "terminal/colour_map.h"

#include <gtest/gtest.h>

#include <set>

namespace plv {
namespace {

TEST(ColourMap, PcColoursBecomeCursesColours) {
    // PC black, blue, green, cyan, red, magenta, brown, grey in curses' order.
    const int expected[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    // Each index is a PC colour number, and the failure message streams that number.
    for (int pc = 0; pc < 8; ++pc) EXPECT_EQ(curses_colour(pc), expected[pc]) << "PC colour " << pc;
}

// One expected result of look_of: an attribute value, a colour depth, and the exact fields it must
// produce. A value of -1 in fg or bg means that no colour is set.
struct look_case {
    int attribute;
    colour_depth depth;
    int fg, bg;
    bool bold, reverse;
};

class ColourMapLook : public ::testing::TestWithParam<look_case> {};

// The cases follow one pattern. At sixteen colours, 27 (0x1B) has low bits 3, which gives curses
// 6, and its bright bit adds 8, so fg is 14; its background is 1, which gives curses 4. At eight
// colours the bright bit becomes bold instead, so 27 gives fg 6 with bold. With no colour only
// bold and reverse remain, and only the cases with background 7 (112 and 113) expect reverse.
TEST_P(ColourMapLook, AttributeLooksRight) {
    const look_case& c = GetParam();
    const cell_look look = look_of(static_cast<text_attribute>(c.attribute), c.depth);
    EXPECT_EQ(look.fg, c.fg);
    EXPECT_EQ(look.bg, c.bg);
    EXPECT_EQ(look.bold, c.bold);
    EXPECT_EQ(look.reverse, c.reverse);
}

// The program's own colours: status line (7, 14, 15), forms (56, 112, 48),
// menus (27, 113, 23), and the blink bit, which is ignored.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColourMapLook,
    ::testing::Values(
        look_case{7, colour_depth::sixteen, 7, 0, false, false},
        look_case{14, colour_depth::sixteen, 11, 0, false, false},
        look_case{15, colour_depth::sixteen, 15, 0, false, false},
        look_case{56, colour_depth::sixteen, 8, 6, false, false},
        look_case{112, colour_depth::sixteen, 0, 7, false, false},
        look_case{48, colour_depth::sixteen, 0, 6, false, false},
        look_case{27, colour_depth::sixteen, 14, 4, false, false},
        look_case{113, colour_depth::sixteen, 4, 7, false, false},
        look_case{23, colour_depth::sixteen, 7, 4, false, false},
        look_case{0x4C, colour_depth::sixteen, 9, 1, false, false},
        look_case{0x9F, colour_depth::sixteen, 15, 4, false, false},
        look_case{14, colour_depth::eight, 3, 0, true, false},
        look_case{56, colour_depth::eight, 0, 6, true, false},
        look_case{112, colour_depth::eight, 0, 7, false, false},
        look_case{27, colour_depth::eight, 6, 4, true, false},
        look_case{7, colour_depth::eight, 7, 0, false, false},
        look_case{7, colour_depth::none, -1, -1, false, false},
        look_case{14, colour_depth::none, -1, -1, true, false},
        look_case{56, colour_depth::none, -1, -1, true, false},
        look_case{48, colour_depth::none, -1, -1, false, false},
        look_case{112, colour_depth::none, -1, -1, false, true},
        look_case{113, colour_depth::none, -1, -1, false, true},
        look_case{27, colour_depth::none, -1, -1, true, false}));

}  // namespace
}  // namespace plv
