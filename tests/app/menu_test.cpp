// The bar and pull-down menus, run through the whole program.
#include <string>

#include "app_fixture.h"
#include "screen/key_codes.h"

namespace plv::test {
namespace {

using namespace plv::keys;

constexpr int hl = 113;
constexpr int normal = 27;
constexpr int border = 23;

// Bar item columns and lengths.
struct bar_item {
    const char* text;
    int col;
};
constexpr bar_item bar[] = {{"Edit", 1}, {"Default", 7}, {"Sort", 16}, {"Compress", 22}, {"Save", 32}, {"Quit", 38}};

class Menu : public AppTest {
protected:
    // Which bar item is highlighted, or "" when none.
    std::string bar_highlight() const {
        std::string found;
        for (const auto& b : bar)
            if (port.attr_at(1, b.col) == hl) found += b.text;
        return found;
    }
    // Which row of a pull-down at column `left` is highlighted (-1: none).
    int pulldown_highlight(int left, int top_row, int bottom_row) const {
        for (int r = top_row; r <= bottom_row; ++r)
            if (port.attr_at(r, left + 1) == hl) return r;
        return -1;
    }
    std::string description() const { return row(22); }
    static std::string padded(const std::string& s) { return s + std::string(80 - s.size(), ' '); }
};

TEST_F(Menu, BarLooksAndWrapsAround) {
    port.feed({esc});
    port.then([&] {
        EXPECT_EQ(row(0, 27, 25), "PLOVIK Configuration Menu");
        EXPECT_EQ(static_cast<unsigned char>(row(0)[0]), 218);
        EXPECT_EQ(static_cast<unsigned char>(row(2)[79]), 217);
        EXPECT_EQ(port.attr_at(0, 0), 23);
        EXPECT_EQ(row(1, 0, 42), std::string("\xB3") + "Edit  Default  Sort  Compress  Save  Quit");
        EXPECT_EQ(bar_highlight(), "Edit");
        EXPECT_EQ(port.attr_at(1, 5), normal);  // only the text is highlighted
        EXPECT_EQ(description(), padded("Select Data to Edit"));
        EXPECT_EQ(row(24, 0, 24), "Sort and Compress Output");
        EXPECT_EQ(port.cursor().shape, cursor_shape::hidden);
    });
    port.feed({left});
    port.then([&] { EXPECT_EQ(bar_highlight(), "Quit"); });
    port.feed({right});
    port.then([&] { EXPECT_EQ(bar_highlight(), "Edit"); });
    port.feed({up, down, home, pgdn, f3});
    port.then([&] {
        EXPECT_EQ(bar_highlight(), "Edit");
        EXPECT_EQ(port.bells(), 0);
    });
    EXPECT_EQ(run(), -1);
}

TEST_F(Menu, LetterSearchCyclesAndIgnoresUnknownLetters) {
    port.feed({esc, 's'});
    port.then([&] { EXPECT_EQ(bar_highlight(), "Sort"); });
    port.feed({'S'});
    port.then([&] { EXPECT_EQ(bar_highlight(), "Save"); });
    port.feed({'s'});
    port.then([&] { EXPECT_EQ(bar_highlight(), "Sort"); });
    port.feed({'z'});
    port.then([&] { EXPECT_EQ(bar_highlight(), "Sort"); });
    EXPECT_EQ(run(), -1);
}

TEST_F(Menu, DefaultPulldownSkipsSeparatorAndSearches) {
    // Default pull-down: rows 2-10, columns 7-33; items on rows 3-9, the
    // separator on row 7.
    port.feed({esc, right, enter});
    port.then([&] {
        EXPECT_EQ(pulldown_highlight(7, 3, 9), 3);
        EXPECT_EQ(row(7, 7, 27), "\xC3" + std::string(25, '\xC4') + "\xB4");
        EXPECT_EQ(row(9, 8, 25), "Default Serial Parameters");
        EXPECT_EQ(bar_highlight(), "");  // nothing on the bar while a pull-down runs
        EXPECT_EQ(description(), padded("Autodesk Autocad"));
    });
    port.feed({down, down, down});
    port.then([&] { EXPECT_EQ(pulldown_highlight(7, 3, 9), 6); });
    port.feed({down});
    port.then([&] {
        EXPECT_EQ(pulldown_highlight(7, 3, 9), 8);
        EXPECT_EQ(description(), padded("Default Parameters for Packages not Listed"));
    });
    port.feed({up});
    port.then([&] {
        EXPECT_EQ(pulldown_highlight(7, 3, 9), 6);
        // A moved highlight ends at the frame too, and leaves no trace behind.
        EXPECT_EQ(port.attr_at(6, 32), hl);
        EXPECT_EQ(port.attr_at(6, 33), border);
        EXPECT_EQ(port.attr_at(8, 32), normal);
        EXPECT_EQ(port.attr_at(8, 33), border);
    });
    port.feed({home, 'd'});
    port.then([&] { EXPECT_EQ(pulldown_highlight(7, 3, 9), 8); });
    port.feed({'D'});
    port.then([&] { EXPECT_EQ(pulldown_highlight(7, 3, 9), 9); });
    port.feed({'d'});
    port.then([&] { EXPECT_EQ(pulldown_highlight(7, 3, 9), 8); });
    port.feed({esc});
    port.then([&] {
        EXPECT_EQ(bar_highlight(), "Default");
        EXPECT_EQ(row(5, 7, 10), "          ");  // the pull-down is gone
        EXPECT_EQ(description(), padded("Select Which CAD Vendor's Defaults to use."));
    });
    port.feed({enter});
    port.then([&] { EXPECT_EQ(pulldown_highlight(7, 3, 9), 3); });  // reopens on its first item
    EXPECT_EQ(run(), -1);
}

TEST_F(Menu, EditPulldownGeometry) {
    port.feed({esc, enter});
    port.then([&] {
        EXPECT_EQ(row(2, 0, 17), "\xDA" + std::string(15, '\xC4') + "\xBF");
        EXPECT_EQ(row(3, 0, 17), "\xB3General Data   \xB3");
        EXPECT_EQ(row(8, 0, 17), "\xC0" + std::string(15, '\xC4') + "\xD9");
        // The highlight fills the row between the frame lines and no further.
        for (int c = 1; c <= 15; ++c) EXPECT_EQ(port.attr_at(3, c), hl) << c;
        EXPECT_EQ(port.attr_at(3, 0), border);
        EXPECT_EQ(port.attr_at(3, 16), border);
        EXPECT_EQ(port.attr_at(4, 1), normal);
    });
    EXPECT_EQ(run(), -1);
}

TEST_F(Menu, EscOnOpeningScreenThenOnBarEndsWithStatus0AndWritesNothing) {
    port.feed({esc, esc});
    EXPECT_EQ(run(), 0);
    EXPECT_FALSE(std::filesystem::exists(dir / "PLOVIK.CFG"));
    EXPECT_TRUE(port.restored());
    EXPECT_EQ(port.cursor(), (screen_cursor{23, 0, cursor_shape::underline}));
    EXPECT_EQ(row(24, 0, 24), "Sort and Compress Output");  // the last picture stays
}

TEST_F(Menu, QuitEndsWithStatus0) {
    port.feed({esc, left, enter});
    EXPECT_EQ(run(), 0);
    EXPECT_TRUE(port.restored());
    EXPECT_EQ(port.cursor(), (screen_cursor{23, 0, cursor_shape::underline}));
    EXPECT_EQ(row(0, 27, 25), "PLOVIK Configuration Menu");  // Quit leaves the bar on the screen
}

TEST_F(Menu, DescriptionLineIsReplacedAndBlanked) {
    port.feed({esc, right, right});
    port.then([&] {
        EXPECT_EQ(description(), padded("Normal Operation.  Sort & Compress Output.  Press F1 for more details"));
    });
    port.feed({'S'});  // from Sort the next S is Save
    port.then([&] { EXPECT_EQ(description(), padded("Save Current Data")); });
    EXPECT_EQ(run(), -1);
}

}  // namespace
}  // namespace plv::test
