// Which terminals are asked to report the mouse.
#include <gtest/gtest.h>

#include "terminal/mouse_modes.h"

namespace plv::test {
namespace {

TEST(MouseModes, TerminalsThatReportTheMouse) {
    struct term_case {
        const char* term;
        bool kmous;
        bool mouse;
    };
    // Each case gives a TERM name, the kmous flag and the expected answer. Dash- or dot-suffixed
    // variants of a listed family report the mouse, but names that merely start with a family's
    // letters (xtermish, screensaver) do not. A true kmous makes even vt100 report.
    const term_case cases[] = {
        {"xterm", false, true},          {"xterm-256color", false, true}, {"tmux-256color", false, true},
        {"screen", false, true},         {"screen.linux", false, true},   {"rxvt-unicode-256color", false, true},
        {"vt100", false, false},         {"linux", false, false},         {"dumb", false, false},
        {"xtermish", false, false},      {"screensaver", false, false},   {"", false, false},
        {"foot", true, true},            {"vt100", true, true},
    };
    for (const term_case& c : cases)
        EXPECT_EQ(mouse_modes::terminal_has_mouse(c.term, c.kmous), c.mouse) << c.term << " kmous " << c.kmous;
}

TEST(MouseModes, OffUndoesEveryModeOnSets) {
    // For each mode N, on must contain the set sequence ESC[?Nh and off its matching reset
    // ESC[?Nl.
    for (const char* mode : {"1000", "1002", "1006"}) {
        EXPECT_NE(mouse_modes::on.find(std::string("\x1b[?") + mode + "h"), std::string_view::npos) << mode;
        EXPECT_NE(mouse_modes::off.find(std::string("\x1b[?") + mode + "l"), std::string_view::npos) << mode;
    }
}

}  // namespace
}  // namespace plv::test
