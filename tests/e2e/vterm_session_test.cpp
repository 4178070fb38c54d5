// Checks of the pseudo-terminal harness itself, with the shell as program,
// so that a failing end-to-end test points at the program and not at the
// harness.
#include "support/vterm_session.h"

#include <gtest/gtest.h>

#include <csignal>

namespace plv::e2e {
namespace {

// Wraps a script in /bin/sh -c, so each harness test drives a known byte stream or shell behaviour
// through the pseudo-terminal.
session_options shell(const std::string& script) {
    session_options o;
    o.program = "/bin/sh";
    o.args = {"-c", script};
    return o;
}

TEST(VtermSession, ReadsTextColoursAndAttributes) {
    // The sequence is plain "ab", then red on blue for C, bold and reverse for D, bright yellow
    // after a reset for E, then the UTF-8 bytes of U+2500; the sleep keeps the shell alive while
    // the screen is read. Default colours read back as -1, and the bright colour 93 as 11.
    vterm_session s(shell("printf 'ab\\033[31;44mC\\033[1;7mD\\033[0;93mE\\033[m\\342\\224\\200'; sleep 2"));
    ASSERT_TRUE(s.started());
    ASSERT_TRUE(s.wait_for_text("abCDE"));
    const screen_cell plain = s.cell(0, 0);
    EXPECT_EQ(plain.ch, U'a');
    EXPECT_EQ(plain.fg, -1);
    EXPECT_EQ(plain.bg, -1);
    const screen_cell red_on_blue = s.cell(0, 2);
    EXPECT_EQ(red_on_blue.fg, 1);
    EXPECT_EQ(red_on_blue.bg, 4);
    EXPECT_FALSE(red_on_blue.bold);
    const screen_cell bold_reverse = s.cell(0, 3);
    EXPECT_TRUE(bold_reverse.bold);
    EXPECT_TRUE(bold_reverse.reverse);
    EXPECT_EQ(s.cell(0, 4).fg, 11);
    EXPECT_EQ(s.cell(0, 5).ch, U'\u2500');
    EXPECT_EQ(s.row_text(0).substr(0, 5), "abCDE");
}

// curses repeats a character with REP; the character after a repeat that
// ends next to the margin must not get lost.
TEST(VtermSession, WritesOutRepeatedCharacters) {
    // "a" repeated 78 more times fills 79 columns, so X lands on the last column and must still be
    // written. On the next line the box character repeated twice gives three, and the line-drawing
    // set's q repeated once gives two more before the corner k.
    vterm_session s(shell("printf 'a\\033[78bX\\n\\342\\224\\200\\033[2bY\\033(0q\\033[bk\\033(B'; sleep 2"));
    ASSERT_TRUE(s.wait_for_text("Y"));
    EXPECT_EQ(s.row_text(0), std::string(79, 'a') + "X");
    EXPECT_EQ(s.row_text(1).substr(0, 19), "\u2500\u2500\u2500Y\u2500\u2500\u2510");
}

TEST(VtermSession, FollowsCursorAndAlternateScreen) {
    // Row 5, column 10 in the escape are 1-based, so the harness reports 4 and 9; the alternate
    // screen comes only after the pause, so the first check still sees the main screen.
    vterm_session s(shell("printf '\\033[5;10H\\033[?25l\\033[4 q'; sleep 0.3; printf '\\033[?1049hX'; sleep 2"));
    ASSERT_TRUE(s.wait_until([&] { return !s.cursor().visible; }));
    EXPECT_EQ(s.cursor().row, 4);
    EXPECT_EQ(s.cursor().col, 9);
    EXPECT_EQ(s.cursor().shape, 2);  // underline
    EXPECT_FALSE(s.alternate_screen());
    ASSERT_TRUE(s.wait_until([&] { return s.alternate_screen(); }));
}

TEST(VtermSession, SendsKeysAndReportsExitStatus) {
    // The carriage return ends the line that read waits for; exit 3 must come back as the status.
    vterm_session s(shell("read x; printf 'got:%s' \"$x\"; exit 3"));
    s.send("hi\r");
    ASSERT_TRUE(s.wait_for_text("got:hi"));
    EXPECT_EQ(s.wait_exit(), 3);
}

TEST(VtermSession, SeesTheModesTheProgramLeaves) {
    // The modes set by stty stay on the terminal after the shell exits, and the harness reads them
    // from there; a shell that changes nothing leaves ECHO and ICANON on.
    vterm_session raw(shell("stty -echo -icanon; exit 0"));
    ASSERT_EQ(raw.wait_exit(), 0);
    EXPECT_EQ(raw.modes().c_lflag & (ECHO | ICANON), 0u);

    vterm_session cooked(shell("exit 0"));
    ASSERT_EQ(cooked.wait_exit(), 0);
    EXPECT_EQ(cooked.modes().c_lflag & (ECHO | ICANON), tcflag_t{ECHO | ICANON});
}

TEST(VtermSession, ResizesTheTerminal) {
    // The pause lets the resize land before stty reports the size as rows then columns.
    vterm_session s(shell("sleep 0.3; stty size; sleep 2"));
    s.resize(30, 100);
    ASSERT_TRUE(s.wait_for_text("30 100"));
    EXPECT_EQ(s.rows(), 30);
}

TEST(VtermSession, SignalsTheProgram) {
    // exec makes sleep itself receive the signal; death by SIGTERM is reported as 128 plus the
    // signal number.
    vterm_session s(shell("exec sleep 5"));
    s.wait_quiet(100);
    s.signal(SIGTERM);
    EXPECT_EQ(s.wait_exit(), 128 + SIGTERM);
}

}  // namespace
}  // namespace plv::e2e
