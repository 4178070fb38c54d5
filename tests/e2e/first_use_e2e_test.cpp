// What a new user meets first, on the real binary: the loading message on
// the wire, the grow effect's frames (and none when keys were typed ahead),
// a fatal error that explains itself below the picture without letting the
// bytes of a hostile path through, and no usable terminal with its reason.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/e2e_support.h"

namespace plv::e2e {
namespace {

namespace fs = std::filesystem;

class FirstUse : public plvset_fixture {
protected:
    // How often a text occurs in the output from a byte on.
    std::size_t count_from(std::size_t from, std::string_view what) {
        const std::string& out = s().output();
        std::size_t n = 0;
        for (std::size_t at = out.find(what, from); at != std::string::npos; at = out.find(what, at + 1)) ++n;
        return n;
    }
};

constexpr const char* bottom_right = "\u2518";  // the grow effect's frame corner

TEST_F(FirstUse, LoadingMessageIsSentBeforeTheOpeningScreen) {
    ASSERT_TRUE(start()) << dump();
    const std::string& out = s().output();
    const std::size_t loading = out.find("Please wait while PLVSET is loading");
    ASSERT_NE(loading, std::string::npos) << "the loading message never reached the terminal";
    EXPECT_LT(loading, out.find(text::opening));
}

TEST_F(FirstUse, GrowEffectFramesReachTheTerminalUnlessKeysAreWaiting) {
    ASSERT_TRUE(start()) << dump();
    ASSERT_TRUE(to_menus()) << dump();
    ASSERT_TRUE(press_for(key::enter, "General Data")) << dump();

    // General Data grows in 16 frames, each with its own corner, and takes
    // a visible moment.
    std::size_t from = s().output().size();
    const auto began = std::chrono::steady_clock::now();
    ASSERT_TRUE(press(key::enter, [&] { return s().screen_contains(text::general_data) && s().cursor().visible; }))
        << dump();
    const auto took = std::chrono::steady_clock::now() - began;
    EXPECT_GE(count_from(from, bottom_right), 16u);
    EXPECT_GE(took, std::chrono::milliseconds(60));
    // And shrinks back the same way.
    from = s().output().size();
    ASSERT_TRUE(press_away(key::esc, text::general_data)) << dump();
    EXPECT_GE(count_from(from, bottom_right), 16u);

    // Enter with a digit typed straight after it: the form appears at once,
    // without frames, and the digit lands in the field.
    from = s().output().size();
    ASSERT_TRUE(press(std::string(key::enter) + "7", [&] { return s().screen_contains(text::general_data) &&
                                                                  s().cursor().visible && s().screen_contains("7"); }))
        << dump();
    EXPECT_LE(count_from(from, bottom_right), 1u) << "frames were sent with a key waiting";
    ASSERT_TRUE(press_away(std::string(key::ctrl_enter), text::general_data)) << dump();
    ASSERT_TRUE(press_away(key::esc, "Swap File")) << dump();
    EXPECT_EQ(quit(), 0);
}

// NO_COLOR with a value: the monochrome rendering on a colour terminal, no
// colour selected at all, highlights in reverse video.
TEST_F(FirstUse, NoColorGivesTheMonochromeRendering) {
    session_options o = options("xterm-256color");
    o.program = "/usr/bin/env";
    o.args = {"NO_COLOR=1", PLV_BINARY};
    ASSERT_TRUE(start(o)) << dump();
    ASSERT_TRUE(to_menus()) << dump();
    for (int r = 0; r < s().rows(); ++r) {
        for (int c = 0; c < s().cols(); ++c) {
            const screen_cell cell = s().cell(r, c);
            ASSERT_EQ(cell.fg, -1) << r << "," << c << dump();
            ASSERT_EQ(cell.bg, -1) << r << "," << c;
        }
    }
    EXPECT_TRUE(s().cell(1, 1).reverse) << "the bar highlight" << dump();
    EXPECT_EQ(quit(), 0);
}

// A help file that even root cannot read: a sysctl file without read
// permission, reached through a link in a directory whose name is made of
// terminal controls (OSC title and clipboard, CSI, C1).
TEST_F(FirstUse, FatalPathExplainsItselfBelowThePictureWithHostileBytesEscaped) {
    const std::string unreadable = "/proc/sys/vm/drop_caches";
    if (FILE* f = std::fopen(unreadable.c_str(), "r")) {
        std::fclose(f);
        GTEST_SKIP() << unreadable << " is readable here";
    }
    struct stat st {};
    if (::stat(unreadable.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) GTEST_SKIP() << "no " << unreadable;

    const std::string hostile = dir_.sub("x").string() + "/\x1b]0;PWNED\x07\x1b]52;c;SGVsbG8=\x07\x1b[2J\xc2\x9b" "31m\x9b" "7m";
    ASSERT_TRUE(fs::create_directory(hostile));
    fs::create_symlink(unreadable, hostile + "/plovik.hlp");
    fs::remove(work_ + "/plovik.hlp");

    session_options o = options();
    o.path = hostile + ":/usr/bin:/bin";
    launch(o);
    ASSERT_TRUE(s().started());
    EXPECT_EQ(s().wait_exit(), 1) << dump();
    s().wait_quiet(50, 500);

    const std::string& out = s().output();
    EXPECT_EQ(out.find("\x1b]"), std::string::npos) << "an OSC reached the terminal";
    // The program clears the screen once at start; the path's clear never
    // goes out.
    const std::size_t message_at = out.find("Cant open file '");
    ASSERT_NE(message_at, std::string::npos) << out;
    EXPECT_EQ(out.find("\x1b[2J", message_at), std::string::npos);
    EXPECT_EQ(out.find("\xc2\x9b"), std::string::npos);
    EXPECT_EQ(out.find('\x9b'), std::string::npos);
    EXPECT_FALSE(s().title().has_value()) << *s().title();
    EXPECT_EQ(out.find("(null)"), std::string::npos);

    // The two messages in order, each on rows of its own starting at column
    // 0, at the foot of the screen, with the row for the shell left blank
    // under them and the cursor on it.
    int cant = -1, error = -1;
    for (int r = 0; r < s().rows(); ++r) {
        const std::string row = s().row_text(r);
        if (row.starts_with("Cant open file '")) cant = r;
        if (row.starts_with("TERMINAL ERROR: Unable to read ")) error = r;
    }
    ASSERT_GE(cant, 0) << dump();
    ASSERT_GT(error, cant) << dump();
    EXPECT_NE(s().row_text(cant).find("\\x1B]0;PWNED\\x07"), std::string::npos) << dump();
    EXPECT_NE(dump().find("Permission denied"), std::string::npos) << dump();
    EXPECT_EQ(s().row_text(error - 1).find_first_not_of(' '), std::string::npos) << dump();
    EXPECT_EQ(s().row_text(s().rows() - 1).find_first_not_of(' '), std::string::npos) << dump();
    EXPECT_EQ(s().cursor().row, s().rows() - 1);
    EXPECT_EQ(s().cursor().col, 0);
    EXPECT_EQ(dump().find("loading"), std::string::npos) << "old text merged with a message" << dump();
    EXPECT_EQ(mode_faults(s()), "");
}

// No usable terminal: the message, one line saying why, status 1, and not
// a byte of terminal control.
TEST_F(FirstUse, NoUsableTerminalSaysWhyAndLeavesTheTerminalAlone) {
    struct no_terminal_case {
        const char* name;
        std::string term;
        std::vector<std::string> wrap;  // a command around the program
        std::string stdout_text;        // what the terminal sees of standard output
        std::string reason;
    };
    const std::string message = "\r\nTERMINAL ERROR: Unknown Video Adapter Card.\r\n";
    const std::string out_file = dir_.sub("out").string() + "/stdout.txt";
    const no_terminal_case cases[] = {
        {"unset", "xterm", {"/usr/bin/env", "-u", "TERM"}, message, "plvset: TERM is not set\r\n"},
        {"unknown", "no-such-terminal-type", {}, message,
         "plvset: TERM=no-such-terminal-type is unknown to terminfo\r\n"},
        {"dumb", "dumb", {}, message, "plvset: TERM=dumb has no cursor addressing\r\n"},
        {"stdout", "xterm", {"/bin/sh", "-c", std::string("exec \"$0\" >'") + out_file + "'"}, "",
         "plvset: standard output is not a terminal\r\n"},
    };
    for (const no_terminal_case& c : cases) {
        SCOPED_TRACE(c.name);
        session_options o = options(c.term);
        if (!c.wrap.empty()) {
            o.program = c.wrap.front();
            o.args.assign(c.wrap.begin() + 1, c.wrap.end());
            o.args.push_back(PLV_BINARY);
        }
        launch(o);
        ASSERT_TRUE(s().started());
        EXPECT_EQ(s().wait_exit(), 1);
        s().wait_quiet(30, 300);
        EXPECT_EQ(s().output(), c.stdout_text + c.reason);
        EXPECT_EQ(mode_faults(s()), "");
    }
    EXPECT_EQ(read_file(out_file), "\nTERMINAL ERROR: Unknown Video Adapter Card.\n");
}

}  // namespace
}  // namespace plv::e2e
