// plvset in a real (pseudo) terminal: what the user sees through the
// ncurses terminal, how keys reach it, and the state it leaves the terminal
// in. Each test runs the binary in a fresh empty directory with the help
// file found along PATH.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <sys/wait.h>

#include "support/output_checks.h"
#include "support/scratch_dir.h"
#include "support/vterm_session.h"

namespace plv::e2e {
namespace {

namespace fs = std::filesystem;
using test::last_sent_after;

const char* const opening_text = "Press either ESC or F1 keys to exit to menus.";
const char* const sort_text = "Sort and Compress Output";
const char* const bar_title = "PLOVIK Configuration Menu";
const char* const esc = "\x1b";

class PlvsetTerminal : public ::testing::Test {
protected:
    void TearDown() override { session_.reset(); }

    session_options options(const std::string& term = "xterm-256color", const std::string& lang = "C.UTF-8") const {
        session_options o;
        o.program = PLV_BINARY;
        o.term = term;
        o.lang = lang;
        o.cwd = dir_;
        o.path = std::string(PLV_SOURCE_DIR) + "/data:/usr/bin:/bin";
        return o;
    }

    // Starts plvset; false when it does not reach its opening screen.
    bool start(const session_options& o) {
        session_ = std::make_unique<vterm_session>(o);
        return session_->started() && session_->wait_for_text(opening_text, 5000) && session_->wait_quiet(50);
    }

    // From the opening screen to the bar menu.
    bool to_menus() {
        s().send(esc);
        return s().wait_for_text(bar_title) && s().wait_for_text(sort_text) && s().wait_quiet(50);
    }

    vterm_session& s() { return *session_; }

    std::string dump() const { return session_ ? session_->dump() : "(not started)"; }

    test::scratch_dir scratch_{"plvset-e2e"};
    const std::string dir_ = scratch_.path().string();
    std::unique_ptr<vterm_session> session_;
};

#define START_OR_SKIP(opts)                                                            \
    do {                                                                               \
        if (!start(opts)) FAIL() << "plvset does not show its opening screen"          \
                                 << dump();                                            \
    } while (false)

TEST_F(PlvsetTerminal, StatusLineInItsColoursAfterTheOpeningScreen) {
    START_OR_SKIP(options());
    ASSERT_TRUE(to_menus()) << dump();
    EXPECT_EQ(s().row_text(24).substr(0, 24), sort_text) << dump();
    for (int c = 0; c < 24; ++c) {
        const screen_cell cell = s().cell(24, c);
        EXPECT_EQ(cell.fg, 11) << "column " << c;  // yellow
        EXPECT_EQ(cell.bg, 0) << "column " << c;   // black
        EXPECT_FALSE(cell.reverse);
    }
    // The menu bar: light cyan on blue items under a light grey on blue frame.
    EXPECT_EQ(s().cell(1, 8).fg, 14);
    EXPECT_EQ(s().cell(1, 8).bg, 4);
    EXPECT_EQ(s().cell(0, 0).fg, 7);
    EXPECT_EQ(s().cell(0, 0).bg, 4);
    EXPECT_FALSE(s().alternate_screen());
}

TEST_F(PlvsetTerminal, FramesShowAsUnicodeInUtf8) {
    START_OR_SKIP(options("xterm-256color", "C.UTF-8"));
    ASSERT_TRUE(to_menus()) << dump();
    EXPECT_EQ(s().cell(0, 0).ch, U'\u250C') << dump();
    EXPECT_EQ(s().cell(0, 79).ch, U'\u2510');
    EXPECT_EQ(s().cell(2, 0).ch, U'\u2514');
    EXPECT_EQ(s().cell(1, 0).ch, U'\u2502');
    EXPECT_EQ(s().cell(0, 1).ch, U'\u2500');
    EXPECT_EQ(s().output().find("\x1b(0"), std::string::npos) << "no line-drawing set in UTF-8";
}

TEST_F(PlvsetTerminal, FramesUseLineDrawingWithoutUtf8) {
    START_OR_SKIP(options("xterm-256color", "C"));
    ASSERT_TRUE(to_menus()) << dump();
    // libvterm shows the line-drawing set's characters as their Unicode
    // equivalents.
    EXPECT_EQ(s().cell(0, 0).ch, U'\u250C') << dump();
    EXPECT_EQ(s().cell(2, 79).ch, U'\u2518');
    EXPECT_EQ(s().cell(0, 1).ch, U'\u2500');
    EXPECT_EQ(s().cell(1, 0).ch, U'\u2502');
    EXPECT_NE(s().output().find("\x1b(0"), std::string::npos);
    for (unsigned char c : s().output()) {
        ASSERT_LT(c, 0x80) << "a byte that is no ASCII reached a terminal without UTF-8";
    }
}

// The time from a lone ESC to the program's answer. The best of a few tries
// counts, so that a busy test machine does not decide the result; every
// try must still be well under a second.
TEST_F(PlvsetTerminal, LoneEscIsAnsweredWithin50ms) {
    START_OR_SKIP(options());
    auto answer_ms = [&] {
        const auto sent = std::chrono::steady_clock::now();
        s().send(esc);
        if (!s().pump(1000)) return 1000L;
        return static_cast<long>(
            std::chrono::duration_cast<std::chrono::milliseconds>(s().last_output() - sent).count());
    };
    long best = answer_ms();  // leaves the opening screen
    EXPECT_LT(best, 500);
    ASSERT_TRUE(s().wait_for_text(sort_text)) << dump();
    for (int i = 0; i < 3; ++i) {
        s().wait_quiet(50);
        s().send("\r");  // open the Edit menu, then close it with ESC
        ASSERT_TRUE(s().wait_for_text("General Data")) << dump();
        s().wait_quiet(50);
        const long ms = answer_ms();
        EXPECT_LT(ms, 500);
        best = std::min(best, ms);
        ASSERT_TRUE(s().wait_until([&] { return !s().screen_contains("General Data"); })) << dump();
    }
    EXPECT_LT(best, 50) << "ESC took " << best << " ms at best";
    EXPECT_FALSE(s().wait_exit(100).has_value()) << "the ESC that closed a menu ended the program";
}

TEST_F(PlvsetTerminal, QuitLeavesThePictureAndTheTerminalAsItWas) {
    START_OR_SKIP(options());
    ASSERT_TRUE(to_menus()) << dump();
    s().send("Q");  // to Quit on the bar
    s().wait_quiet(50);
    s().send("\r");
    const std::optional<int> status = s().wait_exit();
    ASSERT_TRUE(status.has_value()) << dump();
    EXPECT_EQ(*status, 0);
    const termios modes = s().modes();
    EXPECT_NE(modes.c_lflag & ECHO, 0u);
    EXPECT_NE(modes.c_lflag & ICANON, 0u);
    EXPECT_NE(modes.c_lflag & ISIG, 0u);
    EXPECT_NE(modes.c_iflag & ICRNL, 0u);
    EXPECT_FALSE(s().alternate_screen());
    EXPECT_TRUE(s().cursor().visible);
    EXPECT_EQ(s().cursor().row, 23);
    EXPECT_EQ(s().cursor().col, 0);
    EXPECT_TRUE(s().screen_contains(bar_title)) << dump();
    EXPECT_EQ(s().row_text(24).substr(0, 24), sort_text) << dump();
    // Keypad and cursor keys back in normal mode, the cursor shape reset.
    const std::string& out = s().output();
    EXPECT_TRUE(last_sent_after(out, "\x1b[?1l", "\x1b[?1h"));
    EXPECT_TRUE(last_sent_after(out, "\x1b[>4m", "\x1b[>4;1m"));  // modified-key reports off again
    EXPECT_EQ(s().cursor().shape, 1);  // DECSCUSR reset: xterm's default block
}

// Moving the highlight on the bar changes a few cells; only those are sent.
TEST_F(PlvsetTerminal, SmallChangeSendsOnlyTheChangedCells) {
    START_OR_SKIP(options());
    ASSERT_TRUE(to_menus()) << dump();
    const std::size_t before = s().output().size();
    s().send("\x1b[C");  // Right: from Edit to Default
    ASSERT_TRUE(s().wait_until([&] { return s().cell(1, 7).reverse || s().cell(1, 7).bg == 7; })) << dump();
    s().wait_quiet(50);
    const std::size_t sent = s().output().size() - before;
    EXPECT_LT(sent, 300u) << "a repaint of the whole screen for a moved highlight";
    EXPECT_EQ(s().cell(1, 1).bg, 4);  // Edit back in the normal colour
}

// ESC on the bar closes it and ends the program like Quit.
TEST_F(PlvsetTerminal, EscOnTheBarEndsWithTheTerminalRestored) {
    START_OR_SKIP(options());
    ASSERT_TRUE(to_menus()) << dump();
    s().send(esc);
    EXPECT_EQ(s().wait_exit(), 0);
    EXPECT_NE(s().modes().c_lflag & ECHO, 0u);
    EXPECT_TRUE(s().cursor().visible);
    EXPECT_EQ(s().cursor().row, 23);
    EXPECT_EQ(s().row_text(24).substr(0, 24), sort_text) << dump();
}

TEST_F(PlvsetTerminal, CtrlCAndCtrlZAreOnlyKeys) {
    START_OR_SKIP(options());
    s().send("\x03\x1a\x13\x1c");
    EXPECT_FALSE(s().wait_exit(300).has_value()) << "the program ended on a control key";
    EXPECT_TRUE(s().screen_contains(opening_text));
    EXPECT_TRUE(to_menus()) << dump();
}

// kill, a closed terminal window, Ctrl+\\ from another shell: the program
// ends as the signal ends it, leaving the picture and a usable terminal.
TEST_F(PlvsetTerminal, EndSignalsRestoreTheTerminal) {
    for (int sig : {SIGTERM, SIGHUP, SIGQUIT, SIGINT}) {
        SCOPED_TRACE(sig);
        START_OR_SKIP(options());
        ASSERT_TRUE(to_menus()) << dump();
        s().signal(sig);
        const std::optional<int> status = s().wait_exit();
        ASSERT_TRUE(status.has_value());
        EXPECT_EQ(*status, 128 + sig);
        const termios modes = s().modes();
        EXPECT_NE(modes.c_lflag & ECHO, 0u);
        EXPECT_NE(modes.c_lflag & ICANON, 0u);
        EXPECT_TRUE(s().cursor().visible);
        EXPECT_EQ(s().cursor().row, 23);
        EXPECT_TRUE(s().screen_contains(bar_title)) << dump();
        EXPECT_TRUE(last_sent_after(s().output(), "\x1b[?1l", "\x1b[?1h"));
    }
}

TEST_F(PlvsetTerminal, ResizeRepaintsAndIsNoKey) {
    START_OR_SKIP(options());
    s().resize(20, 60);
    s().wait_quiet(100);
    EXPECT_TRUE(s().screen_contains("PLVSET")) << dump();
    s().resize(25, 80);
    s().wait_quiet(100);
    // Still the opening screen: the resize reached the program as no key.
    EXPECT_EQ(s().row_text(24).substr(0, 45), opening_text) << dump();
    EXPECT_TRUE(to_menus()) << dump();
    s().resize(30, 100);
    s().wait_quiet(100);
    EXPECT_EQ(s().cell(0, 79).ch, U'\u2510') << dump();
    EXPECT_EQ(s().row_text(24).substr(0, 24), sort_text);
    EXPECT_EQ(s().cell(0, 80).ch, U' ');
}

// A terminal too small for the screen shows its top left part; once it is
// large enough, the whole screen.
TEST_F(PlvsetTerminal, SmallTerminalShowsWhatFitsUntilEnlarged) {
    session_options o = options();
    o.rows = 20;
    o.cols = 70;
    session_ = std::make_unique<vterm_session>(o);
    ASSERT_TRUE(s().started());
    if (!s().wait_for_text("PLVSET") || !s().wait_quiet(100)) FAIL() << "no opening screen" << dump();
    EXPECT_FALSE(s().screen_contains("Press either"));
    s().resize(25, 80);
    EXPECT_TRUE(s().wait_for_text(opening_text)) << dump();
    EXPECT_TRUE(to_menus()) << dump();
}

// A fatal error after the screen is up: the message goes below the picture
// and the terminal gets its modes back.
TEST_F(PlvsetTerminal, FatalErrorRestoresTheTerminal) {
    session_options o = options();
    o.path = "/usr/bin:/bin";  // no help file anywhere
    session_ = std::make_unique<vterm_session>(o);
    ASSERT_TRUE(s().started());
    EXPECT_EQ(s().wait_exit(), 1);
    EXPECT_TRUE(s().screen_contains("TERMINAL ERROR: Unable to find PLOVIK.HLP")) << dump();
    const termios modes = s().modes();
    EXPECT_NE(modes.c_lflag & ECHO, 0u);
    EXPECT_NE(modes.c_lflag & ICANON, 0u);
    EXPECT_NE(modes.c_oflag & ONLCR, 0u);
    EXPECT_TRUE(s().cursor().visible);
    EXPECT_FALSE(s().alternate_screen());
}

TEST_F(PlvsetTerminal, StartClearsWhatTheShellLeftOnTheScreen) {
    session_options o = options("screen");
    o.program = "/bin/sh";
    o.args = {"-c", "i=0; while [ $i -lt 40 ]; do echo shell-line-$i; i=$((i+1)); done; exec " +
                        std::string(PLV_BINARY)};
    ASSERT_TRUE(start(o)) << dump();
    EXPECT_FALSE(s().screen_contains("shell-line")) << dump();
    ASSERT_TRUE(to_menus()) << dump();
    EXPECT_FALSE(s().screen_contains("shell-line")) << dump();
}

TEST_F(PlvsetTerminal, EightColourTerminalShowsBrightAsBold) {
    START_OR_SKIP(options("xterm"));
    ASSERT_TRUE(to_menus()) << dump();
    const screen_cell status = s().cell(24, 0);
    EXPECT_EQ(status.fg, 3);  // brown, made bright by bold
    EXPECT_EQ(status.bg, 0);
    EXPECT_TRUE(status.bold);
}

TEST_F(PlvsetTerminal, MonochromeTerminalShowsHighlightInReverse) {
    START_OR_SKIP(options("vt100"));
    ASSERT_TRUE(to_menus()) << dump();
    // Edit, the current bar item (blue on light grey), against Default.
    EXPECT_TRUE(s().cell(1, 1).reverse) << dump();
    EXPECT_FALSE(s().cell(1, 7).reverse);
    EXPECT_TRUE(s().cell(24, 0).bold);  // yellow: bright
}

TEST_F(PlvsetTerminal, FormCursorIsUnderlineOrBlock) {
    START_OR_SKIP(options());
    ASSERT_TRUE(to_menus()) << dump();
    EXPECT_FALSE(s().cursor().visible) << "the cursor is hidden on the menus";
    s().send("\r");  // Edit
    s().wait_quiet(100);
    s().send("\r");  // General Data
    if (!s().wait_for_text("PLOVIK Vector Parameter Setting") || !s().wait_quiet(100)) {
        FAIL() << "the General Data form does not open" << dump();
    }
    EXPECT_TRUE(s().cursor().visible) << dump();
    EXPECT_EQ(s().cursor().shape, 2);  // underline
    s().send("\x1b[2~");               // Ins
    s().wait_quiet(100);
    EXPECT_TRUE(s().cursor().visible);
    EXPECT_EQ(s().cursor().shape, 1);  // block
    // Ctrl+Enter, as xterm reports it with modifyOtherKeys, abandons the form.
    s().send("\x1b[27;5;13~");
    s().wait_quiet(150);
    EXPECT_FALSE(s().screen_contains("PLOVIK Vector Parameter Setting")) << dump();
}

// A help file is text from outside: its control bytes must show as glyphs
// and never act on the terminal (no colour change, no bell, no title).
TEST_F(PlvsetTerminal, ControlBytesFromAFileShowAsGlyphs) {
    struct glyph_case {
        const char* lang;
        std::u32string shown;
    };
    const glyph_case cases[] = {
        {"C.UTF-8", U"A\u263AB\u2190[31mC\u2022D\u2302E\u2190]0;x\u2022F"},
        {"C", U"AoB<[31mC*D^E<]0;x*F"},
    };
    {
        std::FILE* f = std::fopen((dir_ + "/plovik.hlp").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("@@open_menu\nA\001B\033[31mC\007D\177E\033]0;x\007F\n", f);
        std::fclose(f);
    }
    for (const glyph_case& c : cases) {
        SCOPED_TRACE(c.lang);
        session_options o = options("xterm-256color", c.lang);
        o.path = "/usr/bin:/bin";  // the help file of the current directory
        START_OR_SKIP(o);
        const int row = 1, col = 1;  // the opening window's first cell
        for (std::size_t i = 0; i < c.shown.size(); ++i) {
            const screen_cell cell = s().cell(row, col + static_cast<int>(i));
            EXPECT_EQ(cell.ch, c.shown[i]) << "column " << col + i << dump();
            EXPECT_EQ(cell.fg, s().cell(row, col).fg) << "column " << col + i;
        }
        EXPECT_EQ(s().bells(), 0);
    }
}

// F1 as different terminals send it, read through the terminal's own
// description and the common sequences: it opens the help of a bar item.
TEST_F(PlvsetTerminal, FunctionKeyOfEachTerminalOpensHelp) {
    struct f1_case {
        const char* term;
        const char* f1;
    };
    const f1_case cases[] = {
        {"xterm-256color", "\x1bOP"}, {"linux", "\x1b[[A"}, {"rxvt", "\x1b[11~"}, {"screen", "\x1bOP"},
    };
    for (const f1_case& c : cases) {
        SCOPED_TRACE(c.term);
        START_OR_SKIP(options(c.term));
        ASSERT_TRUE(to_menus()) << dump();
        s().send("S");  // Sort, which has a help topic
        s().wait_quiet(50);
        s().send(c.f1);
        EXPECT_TRUE(s().wait_for_text("Help Screen", 2000)) << dump();
        s().send(esc);
        EXPECT_TRUE(s().wait_until([&] { return !s().screen_contains("Help Screen"); }, 2000)) << dump();
        EXPECT_FALSE(s().wait_exit(100).has_value()) << "the program ended";
    }
}

TEST_F(PlvsetTerminal, UnknownTerminalIsAFatalError) {
    session_ = std::make_unique<vterm_session>(options("no-such-terminal-type"));
    ASSERT_TRUE(s().started());
    EXPECT_EQ(s().wait_exit(), 1);
    EXPECT_NE(s().output().find("TERMINAL ERROR: Unknown Video Adapter Card."), std::string::npos) << s().output();
    EXPECT_NE(s().modes().c_lflag & ECHO, 0u);
}

TEST_F(PlvsetTerminal, NoTerminalIsAFatalError) {
    const std::string command = "cd '" + dir_ + "' && PATH='" + PLV_SOURCE_DIR + "/data:/usr/bin:/bin' '" +
                                PLV_BINARY + "' </dev/null 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buffer[256];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    const int status = ::pclose(pipe);
    EXPECT_EQ(out, "\nTERMINAL ERROR: Unknown Video Adapter Card.\nplvset: standard input is not a terminal\n");
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
}

}  // namespace
}  // namespace plv::e2e
