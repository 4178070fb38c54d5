// Drawing lines of help text: display controls, TAB stops, line ends,
// control bytes as glyphs, and lines wider than the window.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "help/help_render.h"
#include "help_screen_fixture.h"

namespace plv {
namespace {

// Text light grey on blue, so that bright and reverse both show.
constexpr text_attribute T = 0x17;
// B is T with bit 3 set, 0x1F.
constexpr text_attribute B = T | 8;        // bright
constexpr text_attribute R = 0x71;         // reverse: blue on light grey
constexpr text_attribute RB = R | 8;       // reverse and bright
constexpr text_attribute field = 0x70;
constexpr text_attribute active = 0x4F;

class HelpRender : public test::HelpScreenTest {
protected:
    void SetUp() override {
        HelpScreenTest::SetUp();
        // Scheme 5 uses T for its text colours and supplies the field and active colours that ^g
        // and ^a show below.
        con.layer.colour_scheme_table[5] = colour_scheme{0x1B, T, T, field, active, 0x1E};
        // The help window's place and size.
        h = con.layer.open_window({.area = {9, 1, 21, 79}, .title = "Help Screen", .options = win_border | win_shown | win_style2, .scheme = 5});
        // open_window gives a positive handle on success. h is used by every helper below.
        ASSERT_GT(h, 0);
    }

    // Reads the window's content buffer, not the screen, so the checks do not depend on the frame.
    const cell& at(int r, int c) { return con.layer.find(h)->content.at(r, c); }
    // Characters of content row r from column 0, n of them.
    std::string text(int r, int n) {
        std::string s;
        for (int c = 0; c < n; ++c) s += static_cast<char>(at(r, c).ch);
        return s;
    }
    std::vector<text_attribute> attrs(int r, int n) {
        std::vector<text_attribute> a;
        for (int c = 0; c < n; ++c) a.push_back(at(r, c).attr);
        return a;
    }

    // Draws one line from a default pen and returns the pen, so tests can check where drawing
    // stopped.
    help_pen render(std::string_view line, int text_rows = 10) {
        help_pen pen;
        render_help_line(con.layer, h, line, pen, text_rows);
        return pen;
    }

    // Stays -1 until SetUp opens the window.
    int h = -1;
};

struct render_case {
    const char* name;
    std::string line;
    std::string shown;                   // row 0 from column 0
    std::vector<text_attribute> colours;  // of those cells
};

void PrintTo(const render_case& c, std::ostream* os) { *os << c.name; }

class HelpRenderControls : public HelpRender, public ::testing::WithParamInterface<render_case> {};

TEST_P(HelpRenderControls, ShowsTextInItsColours) {
    const render_case& c = GetParam();
    render(c.line);
    EXPECT_EQ(text(0, static_cast<int>(c.shown.size())), c.shown);
    EXPECT_EQ(attrs(0, static_cast<int>(c.colours.size())), c.colours);
}

// A caret starts a control. ^^ shows one caret, ^b and ^r toggle bright and reverse, and ^n
// returns to plain. ^x followed by two hex digits sets the colour. A malformed ^x is shown as
// text, and an unknown letter is shown and the colour recomputed. The cells after a line end are
// blank in the text colour.
INSTANTIATE_TEST_SUITE_P(
    Cases, HelpRenderControls,
    ::testing::Values(
        render_case{"PlainText", "ab\n", "ab ", {T, T, T}},
        render_case{"CaretCaretShowsOneCaret", "^^x\n", "^x ", {T, T}},
        render_case{"BrightTogglesOnAndOff", "a^bX^bY\n", "aXY", {T, B, T}},
        render_case{"ReverseTogglesOnAndOff", "^rX^rY\n", "XY", {R, T}},
        render_case{"BrightAndReverseTogether", "^b^rX^bY\n", "XY", {RB, R}},
        render_case{"NormalEndsBoth", "^b^rX^nY\n", "XY", {RB, T}},
        render_case{"FixedTextColourLastsUntilRecomputed", "^r^sAB^bC\n", "ABC", {T, T, RB}},
        render_case{"FieldColour", "^gAB^gC\n", "ABC", {field, field, field}},
        render_case{"ActiveFieldColour", "^aA^nB\n", "AB", {active, T}},
        render_case{"HexColour", "^x1EA\n", "A ", {0x1E, T}},
        render_case{"HexColourLowerCaseDigits", "^x4fAB\n", "AB", {0x4F, 0x4F}},
        render_case{"UnknownControlShowsItsLetterThenRecomputes", "^g^qW\n", "qW", {field, T}},
        render_case{"ControlsAreCaseSensitive", "^BX\n", "BX", {T, T}},
        render_case{"ColourStartsAfreshOnEachLine", "^b^rX", "X", {RB}},
        render_case{"MalformedHexShownAsText", "^xZ1A\n", "^xZ1A", {T, T, T, T, T}},
        render_case{"HexWithOneDigitShownAsText", "^b^x1\n", "^x1", {B, B, B}},
        render_case{"HexAtTheEndOfALineWithoutLineEnd", "a^x", "a^x ", {T, T, T, T}},
        render_case{"CaretAtTheEndOfALineWithoutLineEnd", "a^", "a  ", {T, T, T}},
        render_case{"CaretBeforeTheLineEnd", "a^\n", "a  ", {T, T, T}},
        render_case{"ControlBytesAreGlyphs", std::string("a\x1b\x01\x07\xb3z\n"), "a\x1b\x01\x07\xb3z",
                    {T, T, T, T, T, T}}),
    [](const auto& tp) { return std::string(tp.param.name); });

// The pen carries its row from one line to the next, but the colour state does not. The second
// line, on row 1, is plain.
TEST_F(HelpRender, EachLineStartsWithPlainColours) {
    help_pen pen;
    render_help_line(con.layer, h, "^b^rA\n", pen, 10);
    render_help_line(con.layer, h, "B\n", pen, 10);
    EXPECT_EQ(at(0, 0).attr, RB);
    EXPECT_EQ(at(1, 0).ch, 'B');
    EXPECT_EQ(at(1, 0).attr, T);
}

// A TAB moves the pen to the next multiple of four: column 0 goes to 4 (A at 4, pen at 5), 5 to 8,
// 4 to 8 (even when already on a stop), and 1 to 4.
TEST_F(HelpRender, TabMovesOnToTheNextMultipleOfFour) {
    EXPECT_EQ(render("\tA").col, 5);
    EXPECT_EQ(at(0, 4).ch, 'A');
    help_pen pen{1, 5};
    render_help_line(con.layer, h, "\tB", pen, 10);
    EXPECT_EQ(at(1, 8).ch, 'B');
    help_pen pen2{2, 4};
    render_help_line(con.layer, h, "\tC", pen2, 10);
    EXPECT_EQ(at(2, 8).ch, 'C');
    help_pen pen3{3, 1};
    render_help_line(con.layer, h, "\tD", pen3, 10);
    EXPECT_EQ(at(3, 4).ch, 'D');
    // Nothing is drawn in the cells a TAB passes.
    EXPECT_EQ(text(0, 4), "    ");
}

// A line end moves to row 1, column 0. A CR returns to column 0 of the same row, so Q overwrites
// x.
TEST_F(HelpRender, LineEndGoesToTheNextRowAndCarriageReturnToColumnZero) {
    const help_pen pen = render("abc\n");
    EXPECT_EQ(pen.row, 1);
    EXPECT_EQ(pen.col, 0);
    render("xyz\rQ");
    EXPECT_EQ(text(0, 3), "Qyz");
}

TEST_F(HelpRender, WideLinesWrapAndStopAtTheLastTextRow) {
    // Three rows' worth of text with room for two: the third is dropped.
    const std::string line = std::string(77, 'a') + std::string(77, 'b') + std::string(10, 'c') + "\n";
    // Starting at row 8 with ten text rows, the a's fill row 8 and the b's fill row 9. The c's
    // would land on row 10, the prompt row, and are dropped. The line end then leaves the pen at
    // row 11.
    help_pen pen{8, 0};
    render_help_line(con.layer, h, line, pen, 10);
    EXPECT_EQ(text(8, 77), std::string(77, 'a'));
    EXPECT_EQ(text(9, 77), std::string(77, 'b'));
    EXPECT_EQ(text(10, 77), std::string(77, ' '));  // the prompt row stays clear
    EXPECT_EQ(text(0, 77), std::string(77, ' '));   // no wrap back to the top
    EXPECT_EQ(pen.row, 11);
}

}  // namespace
}  // namespace plv
