// The console on a headless terminal: the grow effect's frames as sent, the
// move outline after help, the cursor of a window sized below its content,
// the fatal path's text, no usable terminal, and the rows of a 24-row
// terminal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/console.h"
#include "screen/headless_port.h"
#include "screen/key_codes.h"
#include "screen/row_fold.h"
#include "screen/terminal_text.h"
#include "support/test_env.h"
#include "console_fixture.h"
#include "window_layer_test.h"

namespace plv::test {
namespace {

using namespace plv::keys;

using Console = ConsoleTest;

// ---- grow and shrink effect ----

TEST_F(Console, GrowAndShrinkFramesAreSentInOrderWithinTheTimeBudget) {
    const int h = open_general_form(con.layer);  // (4, 10) to (20, 70), k = 17
    // Growing sends 16 frames. In each, the top-left corner stays at (4, 10) and frame i's
    // bottom-right corner is at (4 + i, 10 + 2i), one row and two columns further per step.
    ASSERT_EQ(port.frames().size(), 16u);
    for (int i = 1; i <= 16; ++i) {
        const cell_grid& f = port.frames()[static_cast<std::size_t>(i - 1)];
        SCOPED_TRACE(i);
        EXPECT_EQ(f.at(4, 10).ch, 218);
        EXPECT_EQ(f.at(4 + i, 10 + 2 * i).ch, 217);  // this frame's corner
        if (i < 16) {
            // One step further on is not yet drawn, so each frame shows its own size only.
            EXPECT_NE(f.at(4 + i + 1, 10 + 2 * i + 2).ch, 217);  // the next not yet
        }
    }
    // The grow effect pauses, but for 120 ms at most.
    EXPECT_GT(port.paused_ms(), 0);
    EXPECT_LE(port.paused_ms(), 120);

    con.layer.close_window(h);
    // Closing sends 16 more frames, largest first, from (19, 68) down to the last at (4, 38).
    ASSERT_EQ(port.frames().size(), 32u);
    // Shrinking: the first frame is the largest.
    EXPECT_EQ(port.frames()[16].at(19, 68).ch, 217);
    EXPECT_EQ(port.frames()[31].at(4, 38).ch, 217);  // (4, 10) to (4, 38)
    // paused_ms keeps counting across both effects, so 240 bounds grow and shrink together.
    EXPECT_LE(port.paused_ms(), 240);
}

TEST_F(Console, NoFrameIsSentWhenAKeyIsAlreadyWaiting) {
    // With a key already waiting, both effects are skipped entirely; the window still opens and
    // closes, and the key is still read afterwards.
    port.feed({'x'});
    const int h = open_general_form(con.layer);
    con.layer.close_window(h);
    EXPECT_TRUE(port.frames().empty());
    EXPECT_EQ(port.paused_ms(), 0);
    // The window itself is there all the same.
    EXPECT_EQ(con.keys.read_key(), 'x');
}

TEST_F(Console, PushedBackKeysAlsoSkipTheEffect) {
    // A pushed-back key counts as waiting too.
    ASSERT_TRUE(con.keys.push_back_key('y'));
    open_general_form(con.layer);
    EXPECT_TRUE(port.frames().empty());
}

// ---- move outline and help ----

TEST_F(Console, HelpDuringTheWindowMoveGivesTheOutlineBack) {
    const int h = con.layer.open_window({.area = {5, 5, 10, 30}, .title = "box", .options = win_border | win_shown | win_cursor, .scheme = 0});
    ASSERT_GT(h, 0);
    // A help key is set, so F1 goes to help_handler instead of the caller.
    con.keys.current_help_key = "";
    con.keys.help_hot_key = f1;
    con.keys.help_handler = [&] {
        // A help window over the outline, closed again.
        const int w = con.layer.open_window({.area = {3, 0, 21, 79}, .title = "Help", .options = win_border | win_shown, .scheme = 2});
        con.layer.close_window(w);
    };
    // F2 starts the move, down takes the outline one row lower, and F1 runs help over the outline
    // mid-move.
    port.feed({f2, down, f1});
    port.then([&] {
        // The outline one row down, whole again after the help closed.
        EXPECT_EQ(port.screen().at(6, 5).ch, 218);
        EXPECT_EQ(port.screen().at(6, 30).ch, 191);
        EXPECT_EQ(port.screen().at(11, 5).ch, 192);
        EXPECT_EQ(port.screen().at(8, 30).ch, 179);
    });
    // Enter ends the move and puts the window where the outline was, top 6.
    port.feed({enter, 'z'});
    EXPECT_EQ(con.keys.read_key(), 'z');
    EXPECT_EQ(con.layer.find(h)->area.top, 6);
}

// ---- cursor of a narrow window ----

TEST_F(Console, CursorIsHiddenRatherThanOutsideANarrowWindow) {
    // Three interior columns over a content area of 20.
    const int h = con.layer.open_window({.area = {5, 5, 7, 9}, .options = win_border | win_shown | win_cursor, .rows = 1, .cols = 20, .scheme = 0});
    ASSERT_GT(h, 0);
    // Interior columns are 6 to 8 on row 6, one inside the border at (5, 5). Each of the 20
    // content columns must put the cursor either there or nowhere.
    for (int col = 0; col < 20; ++col) {
        SCOPED_TRACE(col);
        con.layer.set_cursor(0, col);
        const screen_cursor k = con.layer.cursor();
        if (k.shape == cursor_shape::hidden) continue;
        EXPECT_EQ(k.row, 6);
        EXPECT_GE(k.col, 6);
        EXPECT_LE(k.col, 8);
    }
}

// ---- fatal path ----

TEST_F(Console, FatalLinesAreEscapedAndNeverNull) {
    // Plain path parts mixed with escape sequences, C1 bytes raw and UTF-8 encoded, DEL and valid
    // UTF-8.
    const std::string hostile = "/tmp/\x1b]0;title\x07/\x1b]52;c;SGk=\x1b\\/\x1b[2J/\xc2\x9b" "31m/\x9b/\x7f/ok\xc3\xa9";
    try {
        con.fatal_error({"Cant open file '" + hostile + "'"}, "Unable to read " + hostile);
        FAIL();
    } catch (const program_exit& e) {
        EXPECT_EQ(e.status, 1);
    }
    // The terminal is restored before the two lines are printed.
    EXPECT_TRUE(port.restored());
    ASSERT_EQ(port.lines_after_restore().size(), 2u);
    EXPECT_TRUE(port.lines_after_restore()[1].starts_with("TERMINAL ERROR: Unable to read /tmp/"));
    // Every byte of the output is LF or printable ASCII, so none of the string's control bytes
    // reach the terminal.
    for (std::size_t i = 0; i < env.out.size(); ++i) {
        const auto b = static_cast<unsigned char>(env.out[i]);
        ASSERT_TRUE(b == '\n' || (b >= 0x20 && b < 0x7F)) << "byte " << i << " of " << env.out;
    }
    // Escaped bytes appear as \x with two upper-case hex digits.
    EXPECT_NE(env.out.find("\\x1B]0;title\\x07"), std::string::npos) << env.out;
    EXPECT_EQ(env.out.find("(null)"), std::string::npos);
}

TEST(TerminalText, ControlBytesAreEscapedAndPrintableTextKept) {
    struct escape_case {
        const char* in;
        bool utf8;
        const char* out;
    };
    // In UTF-8 mode, well-formed UTF-8 other than C1 is kept. Cut-short, overlong and surrogate
    // sequences and UTF-8-encoded C1 are escaped byte by byte. Without UTF-8, every byte from 0x80
    // up is escaped.
    const escape_case cases[] = {
        {"plain /path", true, "plain /path"},
        {"a\x1b[31mb", true, "a\\x1B[31mb"},
        {"\x07\x0a\x0d\x7f", true, "\\x07\\x0A\\x0D\\x7F"},
        {"\xc2\x9b", true, "\\xC2\\x9B"},        // C1 CSI encoded in UTF-8
        {"\x9b", true, "\\x9B"},                 // raw C1
        {"\xc3\xa9t\xc3\xa9", true, "\xc3\xa9t\xc3\xa9"},
        {"\xc3\xa9", false, "\\xC3\\xA9"},       // outside UTF-8 every high byte
        {"\xe2\x94", true, "\\xE2\\x94"},        // cut short
        {"\xc0\xaf", true, "\\xC0\\xAF"},        // overlong
        {"\xed\xa0\x80", true, "\\xED\\xA0\\x80"},  // surrogate
        {"\xf0\x9f\x98\x80", true, "\xf0\x9f\x98\x80"},
    };
    for (const escape_case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(escape_control_bytes(c.in, c.utf8), c.out);
    }
    // "ét" is three bytes but two columns.
    EXPECT_EQ(text_columns("\xc3\xa9t"), 2);
}

TEST(ConsoleUnusable, NoTerminalNamesTheReasonOnStandardErrorAndLeavesTheTerminal) {
    headless_port port;
    test_env env;
    std::string err;
    env.env.write_stderr = [&](std::string_view s) { err.append(s); };
    // The port refuses the terminal, giving a reason that holds escape bytes.
    port.set_usable(false);
    port.set_unusable_reason("TERM=\x1b]0;x\x07 is unknown to terminfo");
    console con{port, env.env};
    try {
        con.init_screen();
        FAIL();
    } catch (const program_exit& e) {
        EXPECT_EQ(e.status, 1);
    }
    // Standard output gets a fixed adapter message. The reason goes, escaped and prefixed "plvset:
    // ", to standard error. Nothing is restored or presented, since the screen was never taken.
    EXPECT_EQ(env.out, "\nTERMINAL ERROR: Unknown Video Adapter Card.\n");
    EXPECT_EQ(err, "plvset: TERM=\\x1B]0;x\\x07 is unknown to terminfo\n");
    EXPECT_FALSE(port.restored());
    EXPECT_EQ(port.presents(), 0);
}

// ---- 24-row terminals ----

TEST(RowFold, ABlankRow0OrElseRow23IsLeftOutOn24RowsOnly) {
    cell_grid screen(25, 80);
    // Column 1 of row r holds 'A' + r, so each row can be traced after folding.
    for (int r = 0; r < 25; ++r) screen.at(r, 1).ch = static_cast<std::uint8_t>('A' + r);
    screen.at(0, 1).ch = ' ';
    // On 24 rows a blank row 0 is the one dropped, so the folded grid starts at 'B' and ends at
    // 'Y'.
    EXPECT_EQ(folded_row(screen, 24), 0);
    const cell_grid start = fold_rows(screen, 0);
    ASSERT_EQ(start.rows(), 24);
    EXPECT_EQ(start.at(0, 1).ch, 'B');
    EXPECT_EQ(start.at(23, 1).ch, 'Y');

    screen.at(0, 1).ch = 'A';
    // Row 0 not blank drops row 23 instead; row 24 moves up onto it, so 'Y' stays on the bottom
    // row.
    EXPECT_EQ(folded_row(screen, 24), 23);
    const cell_grid menus = fold_rows(screen, 23);
    EXPECT_EQ(menus.at(22, 1).ch, 'W');
    EXPECT_EQ(menus.at(23, 1).ch, 'Y');  // the sort mode row
    // With fold 23, row 24 maps to 23, rows above stay, and row 23 also maps to 23. With fold 0,
    // every row moves up one: 5 becomes 4.
    EXPECT_EQ(fold_row(24, 23), 23);
    EXPECT_EQ(fold_row(22, 23), 22);
    EXPECT_EQ(fold_row(23, 23), 23);
    EXPECT_EQ(fold_row(5, 0), 4);

    // Any row count but 24 folds nothing, and fold_rows with -1 returns the screen unchanged.
    for (int rows : {25, 30, 23, 10}) {
        SCOPED_TRACE(rows);
        EXPECT_EQ(folded_row(screen, rows), -1);
        EXPECT_EQ(fold_rows(screen, -1), screen);
    }
}

}  // namespace
}  // namespace plv::test
