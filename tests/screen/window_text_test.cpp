// Writing into windows: text and its colours, wrapping and scrolling,
// clearing, recolouring, the description line, the view and its marks.
#include <gtest/gtest.h>

#include <string>

#include "screen/window_layer.h"
#include "window_layer_test.h"

namespace plv {
namespace {

using test::attr_at;
using test::ch_at;
using test::row_text;

class WindowText : public testing::Test {
protected:
    // Each test starts with the status window open and current. Its content rows 0..2 land on
    // screen rows 22..24 across all 80 columns, so print_at(1, 10) shows at screen (23, 10). Its
    // text colour is 14 and its fill colour is 15.
    void SetUp() override {
        test::program_schemes(layer);
        status = test::open_status(layer);
        // This must follow open_status, because naming a handle that is not open returns -1 and
        // names nothing.
        layer.set_description_window(status);
    }
    window_layer layer;
    int status = 0;
};

// ---- print_at and print_at_colour ----

TEST_F(WindowText, PrintWritesInTextColourAndLeavesCursorBehind) {
    // print_at(2, 3) lands at screen (7, 14), so the form's content origin is screen (5, 11). Six
    // characters from column 3 leave the window cursor at column 9. The screen cursor follows it
    // at (5 + 2, 11 + 9) = (7, 20).
    const int h = test::open_general_form(layer);
    layer.print_at(2, 3, "Label:");
    EXPECT_EQ(row_text(layer, 7, 14, 6), "Label:");
    EXPECT_EQ(attr_at(layer, 7, 14), 56);
    EXPECT_EQ(layer.find(h)->cur_row, 2);
    EXPECT_EQ(layer.find(h)->cur_col, 9);
    EXPECT_EQ(layer.cursor(), (screen_cursor{7, 20, cursor_shape::underline}));
}

TEST_F(WindowText, PrintAtColourUsesGivenAttributeOrTextColour) {
    // The attribute -1 stands for the window's text colour, which is 14 in the status window. Cell
    // 4 is never written and keeps the fill colour 15.
    layer.print_at_colour(0, 0, "AB", 0x4E);
    layer.print_at_colour(0, 2, "CD", -1);
    EXPECT_EQ(row_text(layer, 22, 0, 4), "ABCD");
    EXPECT_EQ(attr_at(layer, 22, 0), 0x4E);
    EXPECT_EQ(attr_at(layer, 22, 1), 0x4E);
    EXPECT_EQ(attr_at(layer, 22, 2), 14);
    EXPECT_EQ(attr_at(layer, 22, 3), 14);
    EXPECT_EQ(attr_at(layer, 22, 4), 15);  // untouched fill
}

TEST_F(WindowText, ControlCharactersAreStoredAsBytes) {
    // CR, LF, tab and the other bytes are stored as cells and do not move the cursor. All seven
    // advance the column from 10 to 17, and the row stays 1.
    const std::string text{"a\x07\r\n\tb\xCD", 7};
    layer.print_at(1, 10, text);
    EXPECT_EQ(row_text(layer, 23, 10, 7), text);
    const window* w = layer.find(status);
    EXPECT_EQ(w->cur_row, 1);
    EXPECT_EQ(w->cur_col, 17);
}

TEST_F(WindowText, TextWrapsToTheNextRowAfterTheLastColumn) {
    // X and Y take columns 78 and 79 of row 0. Z wraps to row 1, column 0, and leaves the cursor
    // at (1, 1).
    layer.print_at(0, 78, "XYZ");
    EXPECT_EQ(ch_at(layer, 22, 78), 'X');
    EXPECT_EQ(ch_at(layer, 22, 79), 'Y');
    EXPECT_EQ(ch_at(layer, 23, 0), 'Z');
    EXPECT_EQ(layer.find(status)->cur_row, 1);
    EXPECT_EQ(layer.find(status)->cur_col, 1);
}

// Writing the very last cell of the content scrolls at once, not on the next character. Rows move
// up by one, so BBB and CCC end on screen rows 22 and 23, and the X written at (2, 79) is now
// content (1, 79). The new row 2 is spaces in fill colour 15, and the cursor waits at (2, 0).
TEST_F(WindowText, LastColumnOfStatusRowTwoScrollsContentUpAtOnce) {
    layer.print_at(0, 0, "AAA");
    layer.print_at(1, 0, "BBB");
    layer.print_at(2, 0, "CCC");
    layer.print_at_colour(2, 79, "X", 0x1F);
    EXPECT_EQ(row_text(layer, 22, 0, 4), "BBB ");
    EXPECT_EQ(row_text(layer, 23, 0, 4), "CCC ");
    EXPECT_EQ(ch_at(layer, 23, 79), 'X');
    EXPECT_EQ(attr_at(layer, 23, 79), 0x1F);
    EXPECT_EQ(row_text(layer, 24), std::string(80, ' '));
    for (int c = 0; c < 80; ++c) EXPECT_EQ(attr_at(layer, 24, c), 15);
    const window* w = layer.find(status);
    EXPECT_EQ(w->cur_row, 2);
    EXPECT_EQ(w->cur_col, 0);
    EXPECT_EQ(w->content.at(1, 79).ch, 'X');
}

TEST_F(WindowText, TextGoesOnAfterTheScroll) {
    // The digits 1 and 2 fill columns 78 and 79, and the 2 triggers the scroll. That row moves up
    // to screen row 23, and 345 goes on at row 2, column 0, on screen row 24.
    layer.print_at(2, 78, "12345");
    EXPECT_EQ(row_text(layer, 23, 78, 2), "12");
    EXPECT_EQ(row_text(layer, 24, 0, 4), "345 ");
}

TEST_F(WindowText, WithoutScrollWritingGoesOnAtRowZero) {
    // The area {5, 5, 7, 9} gives 3 rows of 5 columns and has no scrolling. After the last cell
    // (2, 4) the cursor wraps to (0, 0). Writing "Zab" from there puts "ab" over the "fi" of
    // "first".
    const int h = layer.open_window({.area = {5, 5, 7, 9}, .options = win_shown | win_cursor, .scheme = 0});
    layer.print_at(0, 0, "first");
    layer.print_at(2, 4, "Z");
    const window* w = layer.find(h);
    EXPECT_EQ(w->cur_row, 0);
    EXPECT_EQ(w->cur_col, 0);
    EXPECT_EQ(row_text(layer, 5, 5, 5), "first");
    EXPECT_EQ(ch_at(layer, 7, 9), 'Z');
    EXPECT_EQ(layer.cursor(), (screen_cursor{5, 5, cursor_shape::underline}));
    layer.print_at(2, 4, "Zab");
    EXPECT_EQ(row_text(layer, 5, 5, 5), "abrst");
}

TEST_F(WindowText, PositionsOutsideTheContentAreKeptInside) {
    const int h = layer.open_window({.area = {5, 5, 7, 9}, .options = win_shown, .scheme = 0});
    // The row -4 is raised to 0 and the column 99 is lowered to the last column, 4, so Q shows at
    // screen (5, 9).
    layer.print_at(-4, 99, "Q");  // stands at row 0, last column
    EXPECT_EQ(ch_at(layer, 5, 9), 'Q');
    layer.set_cursor(99, -3);
    EXPECT_EQ(layer.find(h)->cur_row, 2);
    EXPECT_EQ(layer.find(h)->cur_col, 0);
}

TEST_F(WindowText, WritingOperationsWithoutACurrentWindowDoNothing) {
    // A fresh layer has no current window, so every writing call leaves the screen unchanged.
    // recolour_cells reports -1 for handle 1, which is not open.
    window_layer empty;
    const cell_grid before = empty.screen();
    empty.set_cursor(1, 1);
    empty.print_at(0, 0, "x");
    empty.print_at_colour(0, 0, "x", 3);
    empty.clear_to_end_of_line();
    empty.clear_window(3);
    empty.show_description("x");
    EXPECT_EQ(empty.screen(), before);
    EXPECT_EQ(empty.recolour_cells(1, 3, 2), -1);
}

// ---- clearing ----

TEST_F(WindowText, ClearToEndOfLineBlanksFromCursorAndKeepsIt) {
    // Clearing from column 6 writes spaces in fill colour 15 to the row's end. Column 5 keeps
    // 0x4E, and the window cursor does not move.
    layer.print_at_colour(2, 0, "Please wait while PLVSET is loading", 0x4E);
    layer.set_cursor(2, 6);
    layer.clear_to_end_of_line();
    EXPECT_EQ(row_text(layer, 24, 0, 12), "Please      ");
    EXPECT_EQ(attr_at(layer, 24, 5), 0x4E);
    EXPECT_EQ(attr_at(layer, 24, 6), 15);
    EXPECT_EQ(layer.find(status)->cur_col, 6);
}

TEST_F(WindowText, ClearWindowUsesFillColourOrGivenOneAndResetsCursor) {
    // The attribute -1 clears with the window's fill character '*' in its fill colour, 15 here. A
    // given attribute such as 0x30 changes only the colour; the fill character stays. Either way
    // the cursor returns to (0, 0), which is screen (3, 3).
    const int h = layer.open_window({.area = {3, 3, 6, 8}, .options = win_shown | win_cursor, .scheme = 2, .fill = '*'});
    layer.print_at(1, 1, "hi");
    layer.clear_window(-1);
    EXPECT_EQ(row_text(layer, 4, 3, 6), "******");
    EXPECT_EQ(attr_at(layer, 4, 4), 15);
    EXPECT_EQ(layer.cursor(), (screen_cursor{3, 3, cursor_shape::underline}));
    layer.print_at(2, 2, "x");
    layer.clear_window(0x30);
    EXPECT_EQ(attr_at(layer, 5, 5), 0x30);
    EXPECT_EQ(ch_at(layer, 5, 5), '*');
    EXPECT_EQ(layer.find(h)->cur_row, 0);
    EXPECT_EQ(layer.find(h)->cur_col, 0);
}

// ---- recolour_cells ----

TEST_F(WindowText, RecolourKeepsCharactersAndClipsToTheInterior) {
    // Interior 3 x 10, content 3 x 20.
    const int h = layer.open_window({.area = {5, 10, 9, 21}, .options = win_border | win_shown | win_cursor, .rows = 3, .cols = 20, .scheme = 0});
    // The bordered area {5, 10, 9, 21} has interior rows 6..8 and columns 11..20. Content row 1
    // therefore shows on screen row 7, and view column 0 shows content columns 0..9.
    layer.print_at(1, 0, "abcdefghijklmnopqrst");
    layer.set_cursor(1, 5);
    const screen_cursor before = layer.cursor();
    // Ten cells from the cursor column 5 cover content columns 5..14, and all of them get 112.
    // Only columns 5..9 are shown, as screen columns 16..20. The frame at column 21 and both
    // cursors stay as they were.
    EXPECT_EQ(layer.recolour_cells(h, 112, 10), 0);
    const window* w = layer.find(h);
    for (int c = 0; c < 20; ++c) EXPECT_EQ(w->content.at(1, c).attr, (c >= 5 && c < 15) ? 112 : 56) << c;
    EXPECT_EQ(row_text(layer, 7, 11, 10), "abcdefghij");
    for (int c = 11; c <= 15; ++c) EXPECT_EQ(attr_at(layer, 7, c), 56) << c;
    for (int c = 16; c <= 20; ++c) EXPECT_EQ(attr_at(layer, 7, c), 112) << c;
    EXPECT_EQ(ch_at(layer, 7, 21), 186);  // frame untouched
    EXPECT_EQ(attr_at(layer, 7, 21), 56);
    EXPECT_EQ(layer.cursor(), before);
    EXPECT_EQ(w->cur_col, 5);
}

TEST_F(WindowText, RecolourStopsAtTheRowEndAndIgnoresNegativeCounts) {
    // The window is 2 rows by 5 columns. From column 3 only columns 3 and 4 can change, because
    // the count of 50 stops at the row's end instead of going on to row 1.
    const int h = layer.open_window({.area = {5, 10, 6, 14}, .options = win_shown, .scheme = 0});
    layer.set_cursor(0, 3);
    layer.recolour_cells(h, 0x70, 50);
    EXPECT_EQ(attr_at(layer, 5, 13), 0x70);
    EXPECT_EQ(attr_at(layer, 5, 14), 0x70);
    EXPECT_EQ(attr_at(layer, 6, 10), 56);
    layer.recolour_cells(h, 0x11, -3);
    EXPECT_EQ(attr_at(layer, 5, 13), 0x70);
}

TEST_F(WindowText, RecolourActsOnTheNamedWindowNotTheCurrentOne) {
    // The recolour starts at the list window's own cursor (1, 0), even though another window is
    // current. The count of 11 matches the list's width, so screen row 6 from column 10 changes.
    // The window `other` and the current window stay as they were.
    const int list = layer.open_window({.area = {5, 10, 8, 20}, .options = win_shown, .scheme = 0});
    layer.set_cursor(1, 0);
    const int other = layer.open_window({.area = {15, 10, 18, 20}, .options = win_shown, .scheme = 0});
    EXPECT_EQ(layer.recolour_cells(list, 0x70, 11), 0);
    EXPECT_EQ(attr_at(layer, 6, 10), 0x70);
    EXPECT_EQ(attr_at(layer, 16, 10), 56);
    EXPECT_EQ(layer.current_window(), other);
    EXPECT_EQ(layer.recolour_cells(9, 0x70, 1), -1);
}

// ---- the description line ----

TEST_F(WindowText, LongerDescriptionIsReplacedAndBlankedBehind) {
    // The description goes to row 0 of the description window in its text colour 14. A shorter
    // text blanks the rest of the row with spaces in fill colour 15, and an empty text blanks the
    // whole row.
    layer.show_description("Normal Operation.  Sort & Compress Output.  Press F1 for more details");
    EXPECT_EQ(attr_at(layer, 22, 0), 14);
    layer.show_description("Save Current Data");
    EXPECT_EQ(row_text(layer, 22), "Save Current Data" + std::string(63, ' '));
    for (int c = 0; c < 17; ++c) EXPECT_EQ(attr_at(layer, 22, c), 14);
    for (int c = 17; c < 80; ++c) EXPECT_EQ(attr_at(layer, 22, c), 15);
    layer.show_description("");
    EXPECT_EQ(row_text(layer, 22), std::string(80, ' '));
    for (int c = 0; c < 80; ++c) EXPECT_EQ(attr_at(layer, 22, c), 15);
}

TEST_F(WindowText, DescriptionLeavesCurrentWindowAndCursorsAlone) {
    // The description is drawn without making the status window current. The form keeps its
    // cursor, and the status window's own cursor stays at (0, 0).
    const int form = test::open_general_form(layer);
    layer.set_cursor(3, 7);
    const screen_cursor before = layer.cursor();
    layer.show_description("Maximum relative move");
    EXPECT_EQ(row_text(layer, 22, 0, 21), "Maximum relative move");
    EXPECT_EQ(layer.current_window(), form);
    EXPECT_EQ(layer.cursor(), before);
    EXPECT_EQ(layer.find(form)->cur_row, 3);
    EXPECT_EQ(layer.find(status)->cur_row, 0);
    EXPECT_EQ(layer.find(status)->cur_col, 0);
}

TEST_F(WindowText, DescriptionLongerThanTheRowIsCutWithoutScrolling) {
    // Only the first 80 characters are drawn, and the row is not scrolled. The text on row 24 and
    // the blank row 23 remain.
    layer.print_at(2, 0, "Sort and Compress Output");
    layer.show_description(std::string(85, 'd'));
    EXPECT_EQ(row_text(layer, 22), std::string(80, 'd'));
    EXPECT_EQ(row_text(layer, 23, 0, 5), "     ");
    EXPECT_EQ(row_text(layer, 24, 0, 4), "Sort");
}

TEST_F(WindowText, DescriptionWindowIsNamedOnceAndReported) {
    window_layer fresh;
    // A handle that is not open gives -1. Naming h gives 0 the first time and h once h is already
    // the description window.
    EXPECT_EQ(fresh.set_description_window(1), -1);  // not open
    const int h = test::open_status(fresh);
    EXPECT_EQ(fresh.set_description_window(h), 0);
    EXPECT_EQ(fresh.set_description_window(h), h);
}

// ---- the view ----

class WindowView : public testing::Test {
protected:
    void SetUp() override {
        // The interior is 5 rows by 10 columns at screen (2, 2). The content is 20 by 40, so the
        // view origin can reach row 15 and column 30.
        test::program_schemes(layer);
        // Interior 5 x 10 at (2, 2), content 20 x 40; every content cell
        // holds a letter of its row and a digit of its column.
        h = layer.open_window({.area = {2, 2, 6, 11}, .options = win_shown | win_cursor, .rows = 20, .cols = 40, .scheme = 0});
        for (int r = 0; r < 20; ++r) {
            std::string line;
            for (int c = 0; c < 40; ++c) line += static_cast<char>('0' + c % 10);
            layer.print_at_colour(r, 0, line, 0x30 + r % 16);
        }
        // Writing the content moved the cursor and the view, so this brings both back to the
        // origin before each test.
        layer.set_cursor(0, 0);
    }
    const window& w() const { return *layer.find(h); }
    window_layer layer;
    int h = 0;
};

// A cursor position to move to, and the view origin it must leave.
struct view_case {
    int row, col;
    int view_row, view_col;
};

TEST_F(WindowView, CursorLeavingTheShownPartMovesTheView) {
    // Columns move in steps of 8 until the cursor is shown, kept within 0..30. From view 8, column
    // 30 needs two steps, to 24, which shows 24..33. Rows move by the least needed, within 0..15;
    // row 7 with 5 rows shown gives view row 7 - 5 + 1 = 3. Each step starts from the view the
    // previous one left.
    const view_case steps[] = {
        {0, 9, 0, 0},    // still shown
        {0, 10, 0, 8},   // one step of 8 to the right
        {0, 30, 0, 24},  // as many steps as needed
        {0, 39, 0, 30},  // never beyond the content's right edge
        {0, 25, 0, 22},  // left by a step of 8
        {0, 3, 0, 0},    // left by as many steps as needed, down to 0
        {4, 0, 0, 0},
        {7, 0, 3, 0},    // down by as few rows as needed
        {19, 0, 15, 0},
        {12, 0, 12, 0},  // up by as few rows as needed
    };
    for (const view_case& s : steps) {
        layer.set_cursor(s.row, s.col);
        EXPECT_EQ(w().view_row, s.view_row) << s.row << "," << s.col;
        EXPECT_EQ(w().view_col, s.view_col) << s.row << "," << s.col;
        // The interior shows the content from the view; the cursor is on it.
        EXPECT_EQ(ch_at(layer, 2, 2), '0' + s.view_col % 10);
        EXPECT_EQ(attr_at(layer, 2, 2), 0x30 + s.view_row % 16);
        // The screen cursor is the interior origin (2, 2) plus the cursor's offset from the view
        // origin.
        EXPECT_EQ(layer.cursor(), (screen_cursor{2 + s.row - s.view_row, 2 + s.col - s.view_col,
                                                 cursor_shape::underline}));
    }
}

TEST_F(WindowView, WritingPastTheShownPartMovesTheView) {
    // Row 8 needs view row 8 - 5 + 1 = 4. After "ab" the cursor stands at column 10, past the
    // shown 0..9, so the view steps 8 to the right.
    layer.print_at(8, 8, "ab");
    EXPECT_EQ(w().view_row, 4);
    EXPECT_EQ(w().view_col, 8);
    // Screen row 6 shows content row 8 from column 8.
    EXPECT_EQ(row_text(layer, 6, 2, 4), "ab01");
}

TEST_F(WindowView, ClearWindowBringsTheViewHome) {
    // From the far corner, with the view at (15, 30), clearing returns the cursor to (0, 0) and
    // the view with it.
    layer.set_cursor(19, 39);
    layer.clear_window(-1);
    EXPECT_EQ(w().view_row, 0);
    EXPECT_EQ(w().view_col, 0);
}

// ---- view marks ----

TEST(WindowMarks, LeftFrameMarksTheViewRowOfALongList) {
    // The bordered area has interior rows 11..20 and columns 61..76, so 10 of the 16 items show,
    // and the view row ranges over 0..6. The mark sits at interior row view_row * 9 / 6 on the
    // left frame column 60.
    window_layer layer;
    test::program_schemes(layer);
    // A choice list: 16 items, 10 shown.
    const int h = layer.open_window({.area = {10, 60, 21, 77}, .title = "Baud Rate", .options = win_marks | win_border, .rows = 16, .cols = 0, .scheme = 6});
    for (int i = 0; i < 16; ++i) layer.print_at(i, 0, std::to_string(i));
    // The writing moved the view down to the last items. Resetting the cursor brings it back to
    // row 0 before the window is first shown.
    layer.set_cursor(0, 0);
    layer.show_window(h);
    EXPECT_EQ(ch_at(layer, 11, 60), 206);
    for (int r = 12; r <= 20; ++r) EXPECT_EQ(ch_at(layer, r, 60), 186) << r;
    EXPECT_EQ(ch_at(layer, 11, 77), 186);  // only the left column
    for (int c = 61; c <= 76; ++c) EXPECT_EQ(ch_at(layer, 21, c), 205) << c;  // columns all shown

    layer.set_cursor(15, 0);  // the view goes to row 6, the end of its range
    EXPECT_EQ(layer.find(h)->view_row, 6);
    EXPECT_EQ(ch_at(layer, 11, 60), 186);
    EXPECT_EQ(ch_at(layer, 20, 60), 206);
    EXPECT_EQ(row_text(layer, 20, 61, 2), "15");

    layer.set_cursor(3, 0);  // view row 3 of 0..6: mark at 3 * 9 / 6 = 4
    EXPECT_EQ(ch_at(layer, 15, 60), 206);
    EXPECT_EQ(ch_at(layer, 11, 60), 186);
}

TEST(WindowMarks, BottomFrameMarksTheViewColumnOfAWideContent) {
    window_layer layer;
    test::program_schemes(layer);
    // The interior has rows 3..4 and columns 3..12. Column 25 moves the view in steps of 8 to
    // column 16, the largest, and the bottom mark moves to 3 + 16 * 9 / 16 = 12.
    const int h = layer.open_window({.area = {2, 2, 5, 13}, .options = win_marks | win_border | win_shown | win_style1, .rows = 2, .cols = 26, .scheme = 6});
    EXPECT_EQ(ch_at(layer, 5, 3), 197);
    layer.set_cursor(0, 25);  // view column 16, the end of its range
    EXPECT_EQ(layer.find(h)->view_col, 16);
    EXPECT_EQ(ch_at(layer, 5, 3), 196);
    EXPECT_EQ(ch_at(layer, 5, 12), 197);
    EXPECT_EQ(ch_at(layer, 3, 2), 179);  // rows all shown: no mark on the left
}

TEST(WindowMarks, NoMarksWithoutTheOptionOrWithoutAFrame) {
    window_layer layer;
    // This window has a frame but no marks option, so it shows plain frame characters even though
    // its content is larger than its interior.
    layer.open_window({.area = {2, 2, 5, 13}, .options = win_border | win_shown, .rows = 10, .cols = 30, .scheme = 0});
    EXPECT_EQ(ch_at(layer, 3, 2), 186);
    EXPECT_EQ(ch_at(layer, 5, 3), 205);
    // Without a border there is no frame to mark. The whole 12-column width stays fill.
    layer.open_window({.area = {10, 2, 12, 13}, .options = win_marks | win_shown, .rows = 10, .cols = 30, .scheme = 0, .fill = '.'});
    EXPECT_EQ(row_text(layer, 10, 2, 12), "............");
}

}  // namespace
}  // namespace plv
