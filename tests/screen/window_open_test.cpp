// Opening windows: which rectangles are taken, numbering, content size,
// colours, frames, titles and the grow and shrink effects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/window_layer.h"
#include "window_layer_test.h"

namespace plv {
namespace {

using test::attr_at;
using test::ch_at;
using test::row_text;

// Each test gets its own window_layer, and SetUp loads test::program_schemes into it before any
// window opens, so the scheme numbers used below find the test's colour sets.
class WindowOpen : public testing::Test {
protected:
    void SetUp() override { test::program_schemes(layer); }
    window_layer layer;
};

// ---- which rectangles are refused ----

struct rect_case {
    // The name becomes the test's parameter name through the lambda at the end of
    // INSTANTIATE_TEST_SUITE_P; accepted says whether open_window must return a window number
    // rather than -1.
    const char* name;
    rect area;
    int options;
    bool accepted;
};

class WindowRectangles : public testing::TestWithParam<rect_case> {};

// A status window is opened first, so an accepted window must get number 2 and a refused one must
// leave that status window current.
TEST_P(WindowRectangles, OpenAcceptsOrRefusesWithNothingChanged) {
    const rect_case& t = GetParam();
    window_layer layer;
    test::program_schemes(layer);
    const int status = test::open_status(layer);
    // Text is written and then the screen and cursor are saved, so a refused open is checked to
    // leave every cell, "before" included, and the cursor exactly as they were.
    layer.print_at(0, 0, "before");
    const cell_grid before = layer.screen();
    const screen_cursor cursor_before = layer.cursor();

    const int h = layer.open_window({.area = t.area, .title = "T", .options = t.options, .scheme = 0});
    if (t.accepted) {
        EXPECT_EQ(h, 2);
        EXPECT_EQ(layer.current_window(), 2);
    } else {
        EXPECT_EQ(h, -1);
        EXPECT_EQ(layer.open_count(), 1);
        EXPECT_EQ(layer.current_window(), status);
        EXPECT_EQ(layer.screen(), before);
        EXPECT_EQ(layer.cursor(), cursor_before);
        // The refused number stays free.
        EXPECT_EQ(layer.open_window({.area = {0, 0, 0, 0}, .scheme = 0}), 2);
    }
}

// Rectangles are inclusive {top, left, bottom, right} on the 25 by 80 screen, so rows 0 to 24 and
// columns 0 to 79 are allowed, and {0, 0, 24, 80} or {0, 0, 25, 79} is refused. A framed window
// needs three rows and three columns ({5, 5, 7, 7} passes, {5, 5, 6, 20} does not), and an
// unframed one needs one cell, with bottom not above top and right not left of left. The last case
// shows the same check holds for a window that is not shown.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowRectangles,
    testing::Values(
        rect_case{"whole_screen", {0, 0, 24, 79}, win_shown, true},
        rect_case{"whole_screen_framed", {0, 0, 24, 79}, win_shown | win_border, true},
        rect_case{"right_column_80", {0, 0, 24, 80}, win_shown, false},
        rect_case{"bottom_row_25", {0, 0, 25, 79}, win_shown, false},
        rect_case{"top_negative", {-1, 0, 5, 5}, win_shown, false},
        rect_case{"left_negative", {0, -1, 5, 5}, win_shown, false},
        rect_case{"framed_two_rows", {5, 5, 6, 20}, win_shown | win_border, false},
        rect_case{"framed_two_columns", {5, 5, 10, 6}, win_shown | win_border, false},
        rect_case{"framed_three_by_three", {5, 5, 7, 7}, win_shown | win_border, true},
        rect_case{"unframed_one_cell", {5, 5, 5, 5}, win_shown, true},
        rect_case{"unframed_upside_down", {5, 5, 4, 5}, win_shown, false},
        rect_case{"unframed_back_to_front", {5, 5, 5, 4}, win_shown, false},
        rect_case{"off_screen_refused_too", {0, 0, 24, 80}, 0, false}),
    [](const testing::TestParamInfo<rect_case>& i) { return std::string(i.param.name); });

// Scheme numbers 10 and -2 find no scheme and the open fails with nothing opened; -1 is handled
// differently, as SchemeMinusOneTakesNumberModuloTen shows.
TEST_F(WindowOpen, UnknownSchemeNumberIsRefused) {
    EXPECT_EQ(layer.open_window({.area = {0, 0, 2, 2}, .scheme = 10}), -1);
    EXPECT_EQ(layer.open_window({.area = {0, 0, 2, 2}, .scheme = -2}), -1);
    EXPECT_EQ(layer.open_count(), 0);
}

// A content request of 32767 by 32767 cells makes the open fail, even though the rectangle itself
// is a valid 3 by 3 one.
TEST_F(WindowOpen, ContentAreaTooLargeToHaveIsRefused) {
    EXPECT_EQ(layer.open_window({.area = {0, 0, 2, 2}, .rows = 32767, .cols = 32767, .scheme = 0}), -1);
    EXPECT_EQ(layer.open_count(), 0);
}

// ---- numbering ----

TEST_F(WindowOpen, NumbersStartAtOneAndLowestFreeIsReused) {
    // Closing number 2 frees it, so the next open takes 2 again as the lowest free number, and the
    // one after takes 4 because 1 to 3 are in use.
    EXPECT_EQ(layer.open_window({.area = {0, 0, 0, 0}, .scheme = 0}), 1);
    EXPECT_EQ(layer.open_window({.area = {1, 0, 1, 0}, .scheme = 0}), 2);
    EXPECT_EQ(layer.open_window({.area = {2, 0, 2, 0}, .scheme = 0}), 3);
    EXPECT_EQ(layer.close_window(2), 0);
    EXPECT_EQ(layer.find(2), nullptr);
    EXPECT_EQ(layer.open_window({.area = {3, 0, 3, 0}, .scheme = 0}), 2);
    EXPECT_EQ(layer.open_window({.area = {4, 0, 4, 0}, .scheme = 0}), 4);
}

// Once max_windows numbers are in use, both open_window and open_message_box return -1, and the
// last window opened stays current.
TEST_F(WindowOpen, AtMostFiftyWindowsAreOpen) {
    for (int i = 1; i <= max_windows; ++i) ASSERT_EQ(layer.open_window({.area = {0, 0, 0, 0}}), i);
    EXPECT_EQ(layer.open_window({.area = {0, 0, 0, 0}}), -1);
    EXPECT_EQ(layer.open_message_box({5, 5, 9, 30}, "full"), -1);
    EXPECT_EQ(layer.current_window(), max_windows);
}

// 0 and 51 lie outside the window numbers, 1 is not yet open, and a second close of the same
// number finds nothing; each of these returns -1, while a close that succeeds returns 0.
TEST_F(WindowOpen, ClosingAWindowThatIsNotOpenFails) {
    EXPECT_EQ(layer.close_window(1), -1);
    EXPECT_EQ(layer.close_window(0), -1);
    EXPECT_EQ(layer.close_window(51), -1);
    const int h = test::open_status(layer);
    EXPECT_EQ(layer.close_window(h), 0);
    EXPECT_EQ(layer.close_window(h), -1);
}

// ---- content area and colours ----

struct size_case {
    // area, options, rows and cols go to open_window; want_rows and want_cols are the content size
    // the window must end up with.
    const char* name;
    rect area;
    int options, rows, cols;
    int want_rows, want_cols;
};

class WindowContentSize : public testing::TestWithParam<size_case> {};

// Each content dimension becomes the larger of the request and the interior: general_data's frame
// leaves 15 rows (5 to 19) and 59 columns (11 to 69) inside {4, 10, 20, 70}, so a 13 by 64 request
// becomes 15 by 64; serial_port's 15 by 76 request exceeds its 12 by 59 interior and is kept; zero
// or negative requests give just the interior, as 4 by 4 for {0, 0, 3, 3}.
TEST_P(WindowContentSize, ContentIsAtLeastTheInterior) {
    const size_case& t = GetParam();
    window_layer layer;
    const int h = layer.open_window({.area = t.area, .options = t.options, .rows = t.rows, .cols = t.cols, .scheme = 0});
    ASSERT_GT(h, 0);
    EXPECT_EQ(layer.find(h)->content.rows(), t.want_rows);
    EXPECT_EQ(layer.find(h)->content.cols(), t.want_cols);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowContentSize,
    testing::Values(
        size_case{"status_line", {22, 0, 24, 79}, win_shown | win_scroll | win_fixed, 2, 79, 3, 80},
        size_case{"opening_window", {1, 1, 23, 79}, win_shown | win_cursor, 13, 64, 23, 79},
        size_case{"general_data", {4, 10, 20, 70}, win_border | win_shown, 13, 64, 15, 64},
        size_case{"serial_port_larger_than_interior", {4, 10, 17, 70}, win_border | win_shown, 15, 76, 15, 76},
        size_case{"reset_notice", {7, 10, 13, 70}, win_border | win_shown, 0, 0, 5, 59},
        size_case{"help_window", {9, 1, 21, 79}, win_border | win_shown, 0, 0, 11, 77},
        size_case{"negative_request", {0, 0, 3, 3}, 0, -5, -5, 4, 4}),
    [](const testing::TestParamInfo<size_case>& i) { return std::string(i.param.name); });

TEST_F(WindowOpen, ContentStartsAsFillInFillColourAndShows) {
    // Area {2, 3, 4, 7} gives 3 rows by 5 columns of content, all '.' in scheme 2's text colour
    // 15; on screen row 3 the cells on either side, columns 2 and 8, stay blanks in the screen's
    // own attribute 7.
    const int h = layer.open_window({.area = {2, 3, 4, 7}, .options = win_shown, .scheme = 2, .fill = '.'});
    const window* w = layer.find(h);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 5; ++c) EXPECT_EQ(w->content.at(r, c), (cell{'.', 15}));
    EXPECT_EQ(row_text(layer, 3, 2, 7), " ..... ");
    EXPECT_EQ(attr_at(layer, 3, 3), 15);
    EXPECT_EQ(attr_at(layer, 3, 2), 7);
    EXPECT_EQ(w->cur_row, 0);
    EXPECT_EQ(w->view_row, 0);
}

// These opens give no scheme, and each window then takes the scheme of its number modulo ten:
// window 1 scheme 1, window 2 scheme 2, window 10 scheme 0 and window 11 scheme 1 again.
TEST_F(WindowOpen, SchemeMinusOneTakesNumberModuloTen) {
    for (int i = 1; i <= 11; ++i) ASSERT_EQ(layer.open_window({.area = {0, 0, 0, 0}}), i);
    EXPECT_EQ(layer.find(1)->colours, test::odd_colours);
    EXPECT_EQ(layer.find(2)->colours, test::status_colours);
    EXPECT_EQ(layer.find(10)->colours, test::form_colours);  // scheme 0
    EXPECT_EQ(layer.find(11)->colours, test::odd_colours);   // scheme 1
}

// The window's colours are copied when it opens, so a later change to colour_scheme_table leaves
// them as they were.
TEST_F(WindowOpen, WindowKeepsItsCopyOfTheScheme) {
    const int h = layer.open_window({.area = {0, 0, 2, 2}, .options = win_shown, .scheme = 2});
    layer.colour_scheme_table[2].text = 99;
    EXPECT_EQ(layer.find(h)->colours, test::status_colours);
}

// After the status window and two fixed windows the box gets number 4; its content is the interior
// of {7, 10, 11, 70}, 3 rows (8 to 10) by 59 columns (11 to 69), and the cursor goes to that
// interior's top left cell (8, 11).
TEST_F(WindowOpen, MessageBoxTakesTheNumberItReceivesModuloTen) {
    test::open_status(layer);
    layer.open_window({.area = {0, 0, 2, 79}, .options = win_fixed});
    layer.open_window({.area = {5, 5, 10, 20}, .options = win_fixed});
    const int h = layer.open_message_box({7, 10, 11, 70}, "Default AutoCad Parameters Set");
    ASSERT_EQ(h, 4);
    const window* w = layer.find(h);
    EXPECT_EQ(w->colours, layer.colour_scheme_table[0]);
    EXPECT_EQ(w->options, win_border | win_shown | win_cursor);
    EXPECT_EQ(w->content.rows(), 3);
    EXPECT_EQ(w->content.cols(), 59);
    EXPECT_EQ(w->fill, ' ');
    EXPECT_EQ(layer.current_window(), 4);
    EXPECT_EQ(layer.cursor(), (screen_cursor{8, 11, cursor_shape::underline}));
    EXPECT_EQ(attr_at(layer, 8, 11), 56);
}

TEST_F(WindowOpen, MessageBoxOnABadRectangleFails) {
    // {7, 10, 8, 70} has only two rows, too few for the box's frame, so no box opens.
    EXPECT_EQ(layer.open_message_box({7, 10, 8, 70}, "too low"), -1);
}

// ---- frames and titles ----

struct style_case {
    // The frame characters expected for frame style number style: the four corners, the horizontal
    // and vertical lines, and the view mark.
    int style;
    std::uint8_t tl, tr, bl, br, hz, vt, mark;
};

class WindowFrameStyles : public testing::TestWithParam<style_case> {};

// The window {3, 4, 7, 12} is framed on rows 3 and 7 and columns 4 and 12; frame cells take scheme
// 2's border colour 7 and interior cells its text colour 15.
TEST_P(WindowFrameStyles, FrameIsDrawnWithTheStyleCharactersInBorderColour) {
    const style_case& t = GetParam();
    // The view mark only shows on a scrolled list; its character is
    // checked here, the other characters on the screen below.
    EXPECT_EQ(frame_style(t.style).mark, t.mark);

    window_layer layer;
    test::program_schemes(layer);
    layer.open_window({.area = {3, 4, 7, 12}, .options = win_border | win_shown | win_style(t.style), .scheme = 2});
    EXPECT_EQ(ch_at(layer, 3, 4), t.tl);
    EXPECT_EQ(ch_at(layer, 3, 12), t.tr);
    EXPECT_EQ(ch_at(layer, 7, 4), t.bl);
    EXPECT_EQ(ch_at(layer, 7, 12), t.br);
    for (int c = 5; c <= 11; ++c) {
        EXPECT_EQ(ch_at(layer, 3, c), t.hz);
        EXPECT_EQ(ch_at(layer, 7, c), t.hz);
    }
    for (int r = 4; r <= 6; ++r) {
        EXPECT_EQ(ch_at(layer, r, 4), t.vt);
        EXPECT_EQ(ch_at(layer, r, 12), t.vt);
        EXPECT_EQ(attr_at(layer, r, 4), 7);
        EXPECT_EQ(ch_at(layer, r, 5), ' ');
        EXPECT_EQ(attr_at(layer, r, 5), 15);
    }
    EXPECT_EQ(attr_at(layer, 3, 4), 7);
    // Nothing outside the rectangle.
    EXPECT_EQ(ch_at(layer, 2, 4), ' ');
    EXPECT_EQ(ch_at(layer, 3, 13), ' ');
}

// win_style(n) in the options picks frame style n; each row gives the characters expected for one
// style.
INSTANTIATE_TEST_SUITE_P(Styles, WindowFrameStyles,
                         testing::Values(style_case{0, 201, 187, 200, 188, 205, 186, 206},
                                         style_case{1, 218, 191, 192, 217, 196, 179, 197},
                                         style_case{2, 213, 184, 212, 190, 205, 179, 216}));

// The interior runs from column 11 to 69, 59 cells; the 31-character title leaves 28 spare, half
// of them (14) go before it, so it spans columns 25 to 55 in title colour 48, with the frame line
// in 56 on both sides.
TEST_F(WindowOpen, GeneralDataTitleIsCentredInTitleColour) {
    test::open_general_form(layer);
    const std::string title = "PLOVIK Vector Parameter Setting";
    EXPECT_EQ(row_text(layer, 4, 25, 31), title);
    for (int c = 25; c < 56; ++c) EXPECT_EQ(attr_at(layer, 4, c), 48) << c;
    // The frame line shows on both sides of the title.
    EXPECT_EQ(ch_at(layer, 4, 24), 205);
    EXPECT_EQ(attr_at(layer, 4, 24), 56);
    EXPECT_EQ(ch_at(layer, 4, 56), 205);
    EXPECT_EQ(ch_at(layer, 4, 11), 205);
    EXPECT_EQ(ch_at(layer, 4, 10), 201);
    EXPECT_EQ(ch_at(layer, 4, 70), 187);
}

struct title_case {
    // left and right are the frame's columns; the window spans rows 2 to 5, and the title sits on
    // row 2.
    const char* name;
    int left, right;
    std::string title;
    int start;          // screen column of the first title character
    std::string shown;  // what stands there
};

class WindowTitles : public testing::TestWithParam<title_case> {};

// With left 10 and right 16 the interior is columns 11 to 15, five cells: a longer title is cut to
// its first five characters, and a shorter one is moved right by half the spare cells rounded
// down, so "Res" (2 spare) starts at 12 and "Rese" (1 spare) at 11.
TEST_P(WindowTitles, TitleIsCutToTheInteriorAndCentred) {
    const title_case& t = GetParam();
    window_layer layer;
    test::program_schemes(layer);
    layer.open_window({.area = {2, t.left, 5, t.right}, .title = t.title, .options = win_border | win_shown, .scheme = 0});
    EXPECT_EQ(row_text(layer, 2, t.start, static_cast<int>(t.shown.size())), t.shown);
    EXPECT_EQ(ch_at(layer, 2, t.left), 201);
    EXPECT_EQ(ch_at(layer, 2, t.right), 187);
    // Every cell between a corner and the title, on either side, must still hold the frame's
    // horizontal line.
    for (int c = t.left + 1; c < t.start; ++c) EXPECT_EQ(ch_at(layer, 2, c), 205) << c;
    for (int c = t.start + static_cast<int>(t.shown.size()); c < t.right; ++c) EXPECT_EQ(ch_at(layer, 2, c), 205) << c;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowTitles,
    testing::Values(title_case{"longer_than_interior", 10, 16, "Reset Serial Parameters", 11, "Reset"},
                    title_case{"exactly_interior", 10, 16, "Reset", 11, "Reset"},
                    title_case{"odd_spare_rounds_down", 10, 16, "Res", 12, "Res"},
                    title_case{"one_short", 10, 16, "Rese", 11, "Rese"},
                    title_case{"empty", 10, 16, "", 11, ""}),
    [](const testing::TestParamInfo<title_case>& i) { return std::string(i.param.name); });

// Without a frame, row 1 holds content, not the title: all of rows 1 to 23, columns 1 to 79 are
// blanks in attribute 56, while column 0, outside the window, keeps the screen's 7.
TEST_F(WindowOpen, FramelessWindowNeverShowsItsTitle) {
    test::open_status(layer);
    layer.open_window({.area = {1, 1, 23, 79}, .title = "PLOVIK Configuration Utility", .options = win_shown | win_cursor | win_grow, .rows = 13, .cols = 64, .scheme = 0});
    for (int r = 1; r <= 23; ++r) EXPECT_EQ(row_text(layer, r, 1), std::string(79, ' ')) << r;
    EXPECT_EQ(attr_at(layer, 1, 1), 56);
    EXPECT_EQ(attr_at(layer, 1, 0), 7);
}

// A window opened without win_shown becomes current but stays out of the stacking order, so
// print_at writes only into its content; show_window then draws that content, with content (0, 0)
// at the window's corner (5, 5).
TEST_F(WindowOpen, WindowOpenedWithoutShownStaysOffScreenButIsCurrent) {
    test::open_status(layer);
    const cell_grid before = layer.screen();
    const int h = layer.open_window({.area = {5, 5, 10, 30}, .title = "Menu", .options = win_fixed});
    EXPECT_EQ(layer.current_window(), h);
    EXPECT_FALSE(layer.find(h)->shown);
    EXPECT_EQ(layer.stacking_order(), (std::vector<int>{1}));
    layer.print_at(0, 0, "hidden");
    EXPECT_EQ(layer.screen(), before);
    EXPECT_EQ(layer.show_window(h), 0);
    EXPECT_EQ(row_text(layer, 5, 5, 6), "hidden");
}

// ---- grow and shrink ----

TEST_F(WindowOpen, GrowDrawsSingleLineFramesOutOfTheCornerThenPaints) {
    // effect_frame is called once per step of the effect and here saves the screen at that moment.
    // For {4, 10, 20, 70}, step i draws a single-line box from (4, 10) to (4 + i, 10 + 2i) for i
    // from 1 to 16: the first ends at (5, 12), the last at (20, 42).
    test::open_status(layer);
    std::vector<cell_grid> frames;
    layer.effect_frame = [&] { frames.push_back(layer.screen()); };
    test::open_general_form(layer);
    // k = min(17 rows, 61 / 2 columns) = 17.
    ASSERT_EQ(frames.size(), 16u);
    const cell_grid& first = frames.front();
    EXPECT_EQ(first.at(4, 10), (cell{218, 56}));
    EXPECT_EQ(first.at(4, 11), (cell{196, 56}));
    EXPECT_EQ(first.at(4, 12), (cell{191, 56}));
    EXPECT_EQ(first.at(5, 10), (cell{192, 56}));
    EXPECT_EQ(first.at(5, 12), (cell{217, 56}));
    // The cell just right of the first box keeps the plain screen's blank in attribute 7.
    EXPECT_EQ(first.at(4, 13), (cell{' ', 7}));
    const cell_grid& last = frames.back();
    EXPECT_EQ(last.at(4, 42).ch, 191);  // (4, 10) to (20, 42)
    EXPECT_EQ(last.at(20, 42).ch, 217);
    EXPECT_EQ(last.at(20, 10).ch, 192);
    EXPECT_EQ(last.at(12, 10).ch, 179);
    // Then the window itself covers every frame.
    EXPECT_EQ(ch_at(layer, 4, 10), 201);
    EXPECT_EQ(ch_at(layer, 4, 20), 205);
    EXPECT_EQ(ch_at(layer, 20, 42), 205);
    EXPECT_EQ(ch_at(layer, 12, 42), ' ');
}

// effect_frame is set only after the open, so only the close's steps are counted. They run the
// other way from the grow: step j from 0 to 15 draws (4, 10) to (19 - j, 68 - 2j), ending at (4,
// 10) to (4, 38).
TEST_F(WindowOpen, ShrinkDrawsFramesBackIntoTheCornerThenUncovers) {
    test::open_status(layer);
    const cell_grid under = layer.screen();
    const int h = test::open_general_form(layer);
    std::vector<cell_grid> frames;
    layer.effect_frame = [&] { frames.push_back(layer.screen()); };
    layer.close_window(h);
    ASSERT_EQ(frames.size(), 16u);
    // First frame (4, 10) to (19, 68) over the window as it stands.
    EXPECT_EQ(frames.front().at(4, 10), (cell{218, 56}));
    EXPECT_EQ(frames.front().at(19, 68), (cell{217, 56}));
    // The window's own corner cell at (20, 70) lies outside the first box and still stands.
    EXPECT_EQ(frames.front().at(20, 70).ch, 188);
    EXPECT_EQ(frames.back().at(4, 30).ch, 196);  // (4, 10) to (4, 38)
    EXPECT_EQ(frames.back().at(5, 10).ch, 192);  // left by (4, 10) to (5, 40)
    // Once the effect ends, the screen is back to exactly what it was before the form opened.
    EXPECT_EQ(layer.screen(), under);
}

// Without win_grow, neither the open nor the close calls effect_frame.
TEST_F(WindowOpen, WindowWithoutGrowHasNoEffectFrames) {
    int frames = 0;
    layer.effect_frame = [&] { ++frames; };
    const int h = layer.open_window({.area = {4, 10, 17, 70}, .title = "Vector Buffering to Disc", .options = win_border | win_shown | win_cursor, .rows = 15, .cols = 73, .scheme = 0});
    layer.close_window(h);
    EXPECT_EQ(frames, 0);
}

// A window with win_grow but without win_shown runs no effect when it opens; show_window then runs
// the 16 steps that {4, 10, 20, 70} gives.
TEST_F(WindowOpen, ShowWindowGrowsAWindowWithGrow) {
    int frames = 0;
    layer.effect_frame = [&] { ++frames; };
    const int h = layer.open_window({.area = {4, 10, 20, 70}, .options = win_border | win_grow, .scheme = 0});
    EXPECT_EQ(frames, 0);
    layer.show_window(h);
    EXPECT_EQ(frames, 16);
}

}  // namespace
}  // namespace plv
