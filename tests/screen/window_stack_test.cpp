// Overlapping windows: stacking order, selecting, showing, closing, the
// screen cursor, and the move-mode helpers (outline, new place).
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

// Each test starts with a fresh layer holding the program's schemes and the status window, which
// is also made the description window; status keeps its number for the tests to compare against.
class WindowStack : public testing::Test {
protected:
    void SetUp() override {
        test::program_schemes(layer);
        status = test::open_status(layer);
        // show_description writes into the window given here, so in
        // DescriptionUnderACoveringWindowShowsOnceUncovered its text lands in the status window at
        // screen row 22.
        layer.set_description_window(status);
    }
    // An unframed window filled with `fill`, shown at once.
    int open_plain(const rect& area, std::uint8_t fill, int options = win_shown) {
        // Unframed, so content (0, 0) sits at the area's top left cell; scheme 0 supplies the
        // colours, and passing options 0 opens the window off the screen.
        return layer.open_window({.area = area, .options = options, .scheme = 0, .fill = fill});
    }
    window_layer layer;
    int status = 0;
};

// ---- init_screen ----

TEST(WindowInit, InitScreenClearsToGreySpacesWithCursorHome) {
    window_layer layer;
    // A shown window filled with '#' is opened first, so the check proves init_screen drops what
    // windows drew, not just that it leaves an empty screen alone.
    layer.open_window({.area = {0, 0, 5, 5}, .options = win_shown, .scheme = 1, .fill = '#'});
    layer.init_screen();
    for (int r = 0; r < 25; ++r)
        for (int c = 0; c < 80; ++c) ASSERT_EQ(layer.screen().at(r, c), (cell{' ', 7}));
    EXPECT_EQ(layer.cursor(), (screen_cursor{0, 0, cursor_shape::underline}));
    EXPECT_EQ(layer.rows(), 25);
    EXPECT_EQ(layer.cols(), 80);
}

// ---- covering and uncovering ----

TEST_F(WindowStack, LaterWindowCoversEarlierAndClosingUncovers) {
    // a spans columns 5 to 20 and b columns 15 to 30, so on row 9 b covers a from column 15; once
    // b closes, a shows through columns 5 to 20, and cells only b had, like those on row 12,
    // return to blanks in attribute 7.
    const int a = open_plain({5, 5, 10, 20}, 'a');
    const int b = open_plain({8, 15, 12, 30}, 'b');
    EXPECT_EQ(layer.stacking_order(), (std::vector<int>{status, a, b}));
    EXPECT_EQ(row_text(layer, 9, 4, 28), " aaaaaaaaaabbbbbbbbbbbbbbbb ");
    layer.close_window(b);
    EXPECT_EQ(row_text(layer, 9, 4, 28), " aaaaaaaaaaaaaaaa           ");
    EXPECT_EQ(row_text(layer, 12, 15, 16), std::string(16, ' '));
    EXPECT_EQ(attr_at(layer, 12, 15), 7);
    layer.close_window(a);
    // Only rows 0 to 21 are checked, since the status window stays open from row 22.
    for (int r = 0; r < 22; ++r) EXPECT_EQ(row_text(layer, r), std::string(80, ' ')) << r;
}

TEST_F(WindowStack, WritingIntoACoveredWindowLeavesTheWindowAboveAlone) {
    // The menu pattern: the lower window stays current while another is
    // shown over it.
    const int lower = open_plain({5, 5, 10, 20}, '.');
    // upper is fixed and opened off the screen, so after lower is selected and upper shown, lower
    // is the window being written while upper lies above it.
    const int upper = layer.open_window({.area = {7, 10, 12, 30}, .options = win_fixed, .scheme = 0, .fill = 'u'});
    layer.select_window(lower);
    layer.show_window(upper);
    EXPECT_EQ(layer.current_window(), lower);
    EXPECT_EQ(layer.stacking_order().back(), upper);

    layer.print_at(3, 0, "0123456789ABCDEF");  // screen row 8, columns 5 to 20
    // lower's columns 10 to 20 on row 8 lie under upper, so only "01234" shows; the rest is kept
    // in lower's content.
    EXPECT_EQ(row_text(layer, 8, 5, 16), "01234uuuuuuuuuuu");
    layer.set_cursor(3, 0);
    // recolour_cells starts at lower's cursor (3, 0) and recolours 16 cells, but only screen
    // columns 5 to 9 are visible; column 10 keeps upper's 56.
    layer.recolour_cells(lower, 0x70, 16);
    EXPECT_EQ(attr_at(layer, 8, 9), 0x70);
    EXPECT_EQ(attr_at(layer, 8, 10), 56);
    layer.set_cursor(3, 2);
    layer.clear_to_end_of_line();
    // clear_to_end_of_line and clear_window act on lower's content only, so upper's cells on row 7
    // stay as they were.
    layer.clear_window(0x1F);
    EXPECT_EQ(row_text(layer, 7, 10, 11), std::string(11, 'u'));
    EXPECT_EQ(attr_at(layer, 7, 10), 56);

    layer.print_at(3, 0, "0123456789ABCDEF");
    layer.close_window(upper);
    // Closing upper draws lower's content in full: the reprinted text on row 8 and, on row 7, the
    // fill '.' that clear_window left in attribute 0x1F.
    EXPECT_EQ(row_text(layer, 8, 5, 16), "0123456789ABCDEF");
    EXPECT_EQ(row_text(layer, 7, 5, 16), std::string(16, '.'));
    EXPECT_EQ(attr_at(layer, 7, 15), 0x1F);
}

TEST_F(WindowStack, DescriptionUnderACoveringWindowShowsOnceUncovered) {
    // The frameless opening window covers rows 1 to 23 from column 1, so only column 0 of the
    // description on row 22 shows until that window closes.
    const int opening = layer.open_window({.area = {1, 1, 23, 79}, .title = "PLOVIK Configuration Utility", .options = win_shown | win_cursor | win_grow, .rows = 13, .cols = 64, .scheme = 0});
    layer.show_description("Press F1 for help");
    EXPECT_EQ(ch_at(layer, 22, 0), 'P');  // column 0 is not covered
    EXPECT_EQ(ch_at(layer, 22, 1), ' ');
    EXPECT_EQ(attr_at(layer, 22, 1), 56);
    layer.close_window(opening);
    EXPECT_EQ(row_text(layer, 22, 0, 17), "Press F1 for help");
}

TEST_F(WindowStack, ScrollingACoveredWindowLeavesTheWindowAboveAlone) {
    layer.print_at(0, 0, "top");
    layer.print_at(1, 0, "middle");
    // over is opened off the screen (options 0), then shown above the status window while status
    // stays current.
    const int over = open_plain({22, 0, 22, 3}, '#', 0);
    layer.select_window(status);
    layer.show_window(over);
    // The test expects printing at the last cell of content row 2 to scroll the status content up
    // one row, so "middle" moves to screen row 22, where over hides its first four cells.
    layer.print_at(2, 79, "!");
    EXPECT_EQ(row_text(layer, 22, 0, 8), "####le  ");
    layer.close_window(over);
    EXPECT_EQ(row_text(layer, 22, 0, 8), "middle  ");
}

// ---- select_window and show_window ----

TEST_F(WindowStack, SelectBringsAShownWindowToTheFrontAndReportsPrevious) {
    const int a = open_plain({5, 5, 10, 20}, 'a');
    const int b = open_plain({8, 15, 12, 30}, 'b');
    // select_window returns the window that was current before; a moves to the top, so on row 9
    // its cells now cover b's up to column 20.
    EXPECT_EQ(layer.select_window(a), b);
    EXPECT_EQ(layer.current_window(), a);
    EXPECT_EQ(layer.stacking_order(), (std::vector<int>{status, b, a}));
    EXPECT_EQ(row_text(layer, 9, 14, 10), "aaaaaaabbb");
    // Selecting the current window returns that same window, and a number that is not open returns
    // -1 without changing the current window.
    EXPECT_EQ(layer.select_window(a), a);
    EXPECT_EQ(layer.select_window(7), -1);
    EXPECT_EQ(layer.current_window(), a);
}

TEST_F(WindowStack, SelectingAWindowOffTheScreenOnlyMakesItCurrent) {
    const int shown = open_plain({5, 5, 10, 20}, 'a');
    const int hidden = layer.open_window({.area = {6, 6, 9, 9}, .scheme = 0, .fill = 'h'});
    layer.select_window(shown);
    const cell_grid before = layer.screen();
    // select_window on a window not shown makes it current but neither draws it nor changes the
    // stacking order, so shown stays on top.
    EXPECT_EQ(layer.select_window(hidden), shown);
    EXPECT_EQ(layer.current_window(), hidden);
    EXPECT_EQ(layer.screen(), before);
    EXPECT_EQ(layer.stacking_order().back(), shown);
}

TEST_F(WindowStack, ShowWindowPutsOnTopWithoutChangingCurrent) {
    const int a = layer.open_window({.area = {5, 5, 10, 20}, .scheme = 0, .fill = 'a'});
    const int b = open_plain({8, 15, 12, 30}, 'b');
    // a was opened off the screen; show_window puts it on top of b while b stays current, so on
    // row 9 a covers b from column 15 to 20.
    EXPECT_EQ(layer.show_window(a), 0);
    EXPECT_EQ(layer.current_window(), b);
    EXPECT_EQ(row_text(layer, 9, 14, 10), "aaaaaaabbb");
    // Already shown: stays where it is in the order.
    EXPECT_EQ(layer.show_window(b), 0);
    EXPECT_EQ(layer.stacking_order(), (std::vector<int>{status, b, a}));
    // 9 is not open, so show_window returns -1.
    EXPECT_EQ(layer.show_window(9), -1);
}

// ---- closing ----

TEST_F(WindowStack, ClosingTheCurrentWindowMakesTheTopWindowCurrent) {
    const int lower = open_plain({5, 5, 10, 20}, 'a');
    const int middle = open_plain({6, 6, 11, 21}, 'm');
    layer.select_window(lower);  // order: status, middle, lower
    const int top = open_plain({7, 7, 12, 22}, 't');
    layer.select_window(middle);  // order: status, lower, top, middle
    // After a close, the new current window is the top of what remains in the stacking order: top
    // once middle is gone, then lower, then status.
    layer.close_window(middle);
    EXPECT_EQ(layer.current_window(), top);
    layer.close_window(top);
    EXPECT_EQ(layer.current_window(), lower);
    layer.close_window(lower);
    EXPECT_EQ(layer.current_window(), status);
}

TEST_F(WindowStack, ClosingAWindowThatIsNotCurrentKeepsTheCurrentOne) {
    const int a = open_plain({5, 5, 10, 20}, 'a');
    const int b = layer.open_window({.area = {8, 15, 12, 30}, .options = win_shown | win_cursor, .scheme = 0, .fill = 'b'});
    // b is unframed at (8, 15), so its cursor (1, 2) is screen (9, 17); closing a, which is not
    // current, keeps b current and the cursor there, and blanks a's column 14 while b still holds
    // column 15.
    layer.set_cursor(1, 2);
    EXPECT_EQ(layer.close_window(a), 0);
    EXPECT_EQ(layer.current_window(), b);
    EXPECT_EQ(layer.cursor(), (screen_cursor{9, 17, cursor_shape::underline}));
    EXPECT_EQ(row_text(layer, 9, 14, 2), " b");
}

TEST_F(WindowStack, ClosingTheCurrentWindowOffTheScreenFallsBackToTheTop) {
    const int menu = layer.open_window({.area = {5, 5, 10, 20}, .options = win_fixed});
    // menu is opened off the screen and is current; once it closes, the status window, the only
    // one left, becomes current.
    EXPECT_EQ(layer.close_window(menu), 0);
    EXPECT_EQ(layer.current_window(), status);
}

TEST_F(WindowStack, ClosingTheLastWindowLeavesNoCurrentWindow) {
    // With no window open the current number is 0, the cursor is hidden, and the status window's
    // rows go back to blanks in attribute 7.
    layer.close_window(status);
    EXPECT_EQ(layer.current_window(), 0);
    EXPECT_EQ(layer.cursor().shape, cursor_shape::hidden);
    EXPECT_EQ(row_text(layer, 24), std::string(80, ' '));
    EXPECT_EQ(attr_at(layer, 24, 0), 7);
}

// ---- the screen cursor ----

TEST_F(WindowStack, CursorIsHiddenWhileAWindowWithoutCursorOptionIsCurrent) {
    EXPECT_EQ(layer.cursor().shape, cursor_shape::hidden);  // the status line
    const int menu = layer.open_window({.area = {0, 0, 2, 79}, .options = win_fixed});
    // menu lacks win_cursor, so the cursor stays hidden while it is current, shown or not.
    layer.show_window(menu);
    EXPECT_EQ(layer.cursor().shape, cursor_shape::hidden);
}

TEST_F(WindowStack, CursorFollowsACurrentWindowWithCursorOption) {
    test::open_general_form(layer);
    // The form's frame puts content (0, 0) at screen (5, 11), so content (4, 30) shows at (9, 41);
    // insert mode changes only the shape, to block, and that shape stays through later moves.
    EXPECT_EQ(layer.cursor(), (screen_cursor{5, 11, cursor_shape::underline}));
    layer.set_cursor(4, 30);
    EXPECT_EQ(layer.cursor(), (screen_cursor{9, 41, cursor_shape::underline}));
    layer.set_insert_mode(true);
    EXPECT_EQ(layer.cursor(), (screen_cursor{9, 41, cursor_shape::block}));
    layer.set_cursor(0, 0);
    EXPECT_EQ(layer.cursor(), (screen_cursor{5, 11, cursor_shape::block}));
    layer.set_insert_mode(false);
    EXPECT_EQ(layer.cursor().shape, cursor_shape::underline);
}

TEST_F(WindowStack, OpeningWindowWithoutFramePutsCursorAtItsCorner) {
    layer.open_window({.area = {1, 1, 23, 79}, .title = "PLOVIK Configuration Utility", .options = win_shown | win_cursor | win_grow, .rows = 13, .cols = 64, .scheme = 0});
    // Without a frame the content begins at the area's own corner (1, 1).
    EXPECT_EQ(layer.cursor(), (screen_cursor{1, 1, cursor_shape::underline}));
}

TEST_F(WindowStack, ClosingTheCurrentWindowSetsCursorForTheNewCurrent) {
    const int form = test::open_general_form(layer);
    // The form's cursor (2, 5) is screen (7, 16); the message box moves the screen cursor into its
    // own interior, and closing the box puts the cursor back where the form left it.
    layer.set_cursor(2, 5);
    const int box = layer.open_message_box({7, 10, 11, 70}, "Default AutoCad Parameters Set");
    EXPECT_EQ(layer.cursor(), (screen_cursor{8, 11, cursor_shape::underline}));
    layer.close_window(box);
    EXPECT_EQ(layer.current_window(), form);
    EXPECT_EQ(layer.cursor(), (screen_cursor{7, 16, cursor_shape::underline}));
    layer.close_window(form);
    EXPECT_EQ(layer.current_window(), status);
    EXPECT_EQ(layer.cursor().shape, cursor_shape::hidden);
}

TEST_F(WindowStack, SelectingTheStatusLineHidesTheCursor) {
    const int form = test::open_general_form(layer);
    // Selecting the status window hides the cursor; selecting the form again brings it back at the
    // form's content (0, 0), screen (5, 11).
    layer.select_window(status);
    EXPECT_EQ(layer.cursor().shape, cursor_shape::hidden);
    layer.select_window(form);
    EXPECT_EQ(layer.cursor(), (screen_cursor{5, 11, cursor_shape::underline}));
}

TEST_F(WindowStack, WindowOffTheScreenShowsNoCursor) {
    // The window has win_cursor and is current but not shown, so the cursor stays hidden.
    layer.open_window({.area = {5, 5, 10, 20}, .options = win_cursor, .scheme = 0});
    EXPECT_EQ(layer.cursor().shape, cursor_shape::hidden);
}

// ---- outline and new place (the window-move mode) ----

TEST_F(WindowStack, OutlineIsDrawnOnTheScreenAndErasedBack) {
    const int form = test::open_general_form(layer);
    const cell_grid before = layer.screen();
    // draw_box writes a single-line box straight onto the screen in attribute 56 and leaves the
    // cells inside it as they were; erase_outline later puts back what the windows show under the
    // box's edge.
    layer.draw_box({3, 9, 21, 71}, 56);
    EXPECT_EQ(layer.screen().at(3, 9), (cell{218, 56}));
    EXPECT_EQ(layer.screen().at(3, 71), (cell{191, 56}));
    EXPECT_EQ(layer.screen().at(21, 9), (cell{192, 56}));
    EXPECT_EQ(layer.screen().at(21, 71), (cell{217, 56}));
    EXPECT_EQ(layer.screen().at(3, 40), (cell{196, 56}));
    EXPECT_EQ(layer.screen().at(12, 9), (cell{179, 56}));
    EXPECT_EQ(layer.screen().at(12, 40), before.at(12, 40));
    // Writing elsewhere leaves the outline standing.
    layer.print_at(0, 0, "x");
    EXPECT_EQ(layer.screen().at(3, 9).ch, 218);
    // After erasing, (3, 9) and (21, 40) outside the form are blank again, the 'x' printed into
    // the form at (5, 11) is kept, and the form stays current.
    layer.erase_outline({3, 9, 21, 71});
    EXPECT_EQ(ch_at(layer, 3, 9), ' ');
    EXPECT_EQ(ch_at(layer, 21, 40), ' ');
    EXPECT_EQ(ch_at(layer, 5, 11), 'x');
    EXPECT_EQ(layer.current_window(), form);
}

TEST_F(WindowStack, OutlinePastTheScreenEdgeIsClipped) {
    // The box runs past row 24 and column 79; only its cells on the screen are drawn, such as the
    // corner (20, 70) and the left side down to row 24, and erasing restores just those.
    layer.draw_box({20, 70, 26, 85}, 7);
    EXPECT_EQ(ch_at(layer, 20, 70), 218);
    EXPECT_EQ(ch_at(layer, 24, 70), 179);
    layer.erase_outline({20, 70, 26, 85});
    EXPECT_EQ(row_text(layer, 20, 60), std::string(20, ' '));
}

TEST_F(WindowStack, PlaceWindowMovesItResetsTheViewAndPutsItInFront) {
    // The form's interior, rows 5 to 7 and columns 11 to 29, is 3 by 19, smaller than its 10 by 40
    // content, so set_cursor(9, 39) has to scroll the view.
    const int form = layer.open_window({.area = {4, 10, 8, 30}, .title = "Form", .options = win_border | win_shown | win_cursor, .rows = 10, .cols = 40, .scheme = 0});
    layer.print_at(0, 0, "first");
    layer.set_cursor(9, 39);
    const int other = open_plain({10, 10, 14, 30}, 'o');
    // The new place has the same size; place_window resets the view to (0, 0), so "first" shows at
    // the new interior's corner (10, 13), and it puts the form in front without making it current
    // while the old place is uncovered.
    layer.place_window(form, {9, 12, 13, 32});
    const window* w = layer.find(form);
    EXPECT_EQ(w->area.top, 9);
    EXPECT_EQ(w->area.left, 12);
    EXPECT_EQ(w->view_row, 0);
    EXPECT_EQ(w->view_col, 0);
    EXPECT_EQ(layer.stacking_order().back(), form);
    EXPECT_EQ(row_text(layer, 10, 13, 5), "first");
    EXPECT_EQ(row_text(layer, 4, 10, 21), std::string(21, ' '));  // old place uncovered
    // other's row 14 lies below the moved form's bottom row 13, so it stays visible.
    EXPECT_EQ(ch_at(layer, 14, 12), 'o');
    EXPECT_EQ(layer.current_window(), other);
    layer.select_window(form);
    // Setting the stored cursor (9, 39) scrolls the view again: rows 7 to 9 fill the 3 interior
    // rows, so view_row is 7, and 19 columns ending at 39 need view_col 21 (40 - 19), putting the
    // screen cursor at (10 + 2, 13 + 18) = (12, 31).
    layer.set_cursor(w->cur_row, w->cur_col);
    EXPECT_EQ(w->view_row, 7);
    EXPECT_EQ(w->view_col, 21);  // three steps of 8 would pass the content's edge
    EXPECT_EQ(layer.cursor(), (screen_cursor{12, 31, cursor_shape::underline}));
}

TEST_F(WindowStack, PlaceWindowRefusesARectangleOffTheScreen) {
    const int form = layer.open_window({.area = {4, 10, 8, 30}, .options = win_border | win_shown, .scheme = 0});
    // {20, 10, 25, 30} runs past row 24 and {4, 10, 5, 30} has only two rows for a frame, so both
    // moves are refused and the area stays {4, 10, 8, 30}.
    layer.place_window(form, {20, 10, 25, 30});
    EXPECT_EQ(layer.find(form)->area.top, 4);
    layer.place_window(form, {4, 10, 5, 30});  // too low for the frame
    EXPECT_EQ(layer.find(form)->area.bottom, 8);
}

TEST_F(WindowStack, PlaceWindowLargerThanTheContentGrowsItWithFill) {
    // The unframed content starts at 3 by 5; placing it on {4, 10, 8, 20} needs 5 by 11, so the
    // content grows, keeping "abcde" and filling the new cells with '.'.
    const int h = layer.open_window({.area = {4, 10, 6, 14}, .options = win_shown, .scheme = 0, .fill = '.'});
    layer.print_at(0, 0, "abcde");
    layer.place_window(h, {4, 10, 8, 20});
    const window* w = layer.find(h);
    EXPECT_EQ(w->content.rows(), 5);
    EXPECT_EQ(w->content.cols(), 11);
    EXPECT_EQ(row_text(layer, 4, 10, 11), "abcde......");
    EXPECT_EQ(row_text(layer, 8, 10, 11), "...........");
}

}  // namespace
}  // namespace plv
