// The same short session on every kind of terminal the program is likely to
// meet, with and without UTF-8: the opening screen, both pull-downs, a form
// edited and accepted, a help topic paged, Save and Quit. Each run checks
// that the frames are drawn, that highlights and the active field stand out,
// that the file is right and that the terminal gets its modes back.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <tuple>

#include "e2e/e2e_support.h"

namespace plv::e2e {
namespace {

// The keys a terminal of the kind sends while the program has its keypad in
// application mode.
struct terminal_kind {
    const char* term;
    const char* right;
    const char* left;
    const char* down;
    const char* f1;
    const char* pgdn;
};

const terminal_kind kinds[] = {
    {"xterm-256color", "\x1bOC", "\x1bOD", "\x1bOB", "\x1bOP", "\x1b[6~"},
    {"xterm", "\x1bOC", "\x1bOD", "\x1bOB", "\x1bOP", "\x1b[6~"},
    {"screen", "\x1bOC", "\x1bOD", "\x1bOB", "\x1bOP", "\x1b[6~"},
    {"linux", "\x1b[C", "\x1b[D", "\x1b[B", "\x1b[[A", "\x1b[6~"},
    // A vt100 has no paging keys; the ones of today's terminals stand in.
    {"vt100", "\x1bOC", "\x1bOD", "\x1bOB", "\x1bOP", "\x1b[6~"},
};

void PrintTo(const terminal_kind& k, std::ostream* os) { *os << k.term; }

using matrix_case = std::tuple<terminal_kind, const char*>;

class TerminalMatrix : public plvset_fixture, public ::testing::WithParamInterface<matrix_case> {
protected:
    const terminal_kind& kind() const { return std::get<0>(GetParam()); }
    std::string lang() const { return std::get<1>(GetParam()); }
    bool utf8_locale() const { return lang() == "C.UTF-8"; }

    // The four corners and two sides of a single-line frame.
    void expect_single_frame(int top, int left, int bottom, int right) {
        SCOPED_TRACE("frame " + std::to_string(top) + "," + std::to_string(left));
        EXPECT_EQ(s().cell(top, left).ch, U'\u250C') << dump();
        EXPECT_EQ(s().cell(top, right).ch, U'\u2510');
        EXPECT_EQ(s().cell(bottom, left).ch, U'\u2514');
        EXPECT_EQ(s().cell(bottom, right).ch, U'\u2518');
        EXPECT_EQ(s().cell(top + 1, left).ch, U'\u2502');
        EXPECT_EQ(s().cell(bottom, left + 1).ch, U'\u2500');
    }
};

TEST_P(TerminalMatrix, ShortSessionLooksRightAndEndsClean) {
    ASSERT_TRUE(start(options(kind().term, lang()))) << dump();

    // The opening screen: the help text over the whole window, the prompt
    // on the last row.
    EXPECT_TRUE(s().row_text(24).starts_with(text::opening)) << dump();
    EXPECT_TRUE(s().screen_contains("PLVSET  -  the PLOVIK Configuration Utility")) << dump();

    ASSERT_TRUE(to_menus()) << dump();
    expect_single_frame(0, 0, 2, 79);
    // A terminal that cannot hide the cursor has it parked on the blank row
    // 23 while a menu is current, not in the middle of a text.
    if (std::string_view(kind().term) == "vt100") {
        EXPECT_EQ(s().cursor().row, 23) << dump();
        EXPECT_EQ(s().cursor().col, 0);
    }
    // Edit, the current bar item, against Default.
    EXPECT_FALSE(same_look(s().cell(1, 1), s().cell(1, 7))) << "bar highlight not visible" << dump();

    // The Edit pull-down: its own frame below the bar, the first item lit.
    ASSERT_TRUE(press_for(key::enter, "Swap File")) << dump();
    expect_single_frame(2, 0, 8, 16);
    EXPECT_FALSE(same_look(s().cell(3, 1), s().cell(4, 1))) << "pull-down highlight not visible" << dump();
    EXPECT_TRUE(same_look(s().cell(4, 1), s().cell(5, 1)));
    ASSERT_TRUE(press_away(key::esc, "Swap File")) << dump();

    // The Default pull-down, with its separator joined to the frame.
    ASSERT_TRUE(press(kind().right, [&] { return bar_item_highlighted(7); })) << dump();
    EXPECT_TRUE(same_look(s().cell(1, 1), s().cell(1, 45))) << "Edit still lit";
    ASSERT_TRUE(press_for(key::enter, "AutoCad")) << dump();
    expect_single_frame(2, 7, 10, 33);
    EXPECT_EQ(s().cell(7, 7).ch, U'\u251C') << dump();
    EXPECT_EQ(s().cell(7, 20).ch, U'\u2500');
    EXPECT_EQ(s().cell(7, 33).ch, U'\u2524');
    EXPECT_FALSE(same_look(s().cell(3, 8), s().cell(4, 8))) << dump();
    ASSERT_TRUE(press_away(key::esc, "AutoCad")) << dump();
    ASSERT_TRUE(press(kind().left, [&] { return bar_item_highlighted(1); })) << dump();

    // General Data: its double frame (single lines where the terminal's
    // line-drawing set has no double ones), the active field standing out.
    ASSERT_TRUE(open_form(0, text::general_data)) << dump();
    const char32_t corner = s().cell(4, 10).ch;
    EXPECT_TRUE(corner == U'\u2554' || corner == U'\u250C') << dump();
    EXPECT_EQ(s().cell(4, 70).ch, corner == U'\u2554' ? U'\u2557' : U'\u2510');
    EXPECT_FALSE(same_look(s().cell(6, 39), s().cell(7, 39))) << "active field not visible" << dump();
    EXPECT_TRUE(same_look(s().cell(7, 39), s().cell(8, 39)));
    ASSERT_TRUE(press_to("1234", 7, 39)) << dump();
    EXPECT_TRUE(shows_at(6, 39, "1.234")) << dump();
    // The active field moved with the cursor.
    EXPECT_FALSE(same_look(s().cell(7, 39), s().cell(6, 39))) << dump();
    ASSERT_TRUE(press_to(kind().down, 8, 39)) << dump();
    ASSERT_TRUE(press_away(key::esc, text::general_data)) << dump();
    ASSERT_TRUE(press_away(key::esc, "Swap File")) << dump();

    // A help topic of several pages, paged once.
    ASSERT_TRUE(press(kind().f1, [&] { return shows_at(20, 64, "More PgDn"); })) << dump();
    ASSERT_TRUE(press(kind().pgdn, [&] { return shows_at(20, 69, "PgUp/PgDn"); })) << dump();
    ASSERT_TRUE(press_away(key::esc, text::help_title)) << dump();

    ASSERT_TRUE(save_from_bar()) << dump();
    const std::string cfg = work_ + "/PLOVIK.CFG";
    const std::string expected = cfg_with(default_cfg(), {{3, "1.234"}});
    EXPECT_TRUE(wait_for_file(cfg, expected)) << read_file(cfg);

    EXPECT_EQ(quit(), 0) << dump();
    EXPECT_EQ(mode_faults(s()), "");
    EXPECT_EQ(s().cursor().row, 23);
    EXPECT_EQ(s().bells(), 0);

    const std::string& out = s().output();
    if (!utf8_locale()) {
        for (std::size_t i = 0; i < out.size(); ++i) {
            ASSERT_LT(static_cast<unsigned char>(out[i]), 0x80u) << "byte " << i << " reached a terminal without UTF-8";
        }
    }
}

// F2 as the terminal of the kind sends it.
const char* f2_of(const terminal_kind& k) { return std::string_view(k.term) == "linux" ? "\x1b[[B" : "\x1bOQ"; }

// On 24 rows every prompt of the program is seen: the opening screen
// without its blank top row, then the menus without the status line's blank
// row 23.
TEST_P(TerminalMatrix, EveryPromptIsSeenOn80x24) {
    session_options o = options(kind().term, lang());
    o.rows = 24;
    launch(o);
    ASSERT_TRUE(s().started());
    ASSERT_TRUE(s().wait_for_text(text::opening)) << dump();
    // The topic is written once the opening window has grown; a slow build
    // can pause longer than a quiet spell between the effect's frames.
    ASSERT_TRUE(s().wait_for_text("PLVSET  -  the PLOVIK Configuration Utility")) << dump();
    ASSERT_TRUE(s().wait_quiet(30));

    // The opening screen: its prompt on the last row, its topic, and the
    // page prompt of the help display on its own last row.
    EXPECT_TRUE(s().row_text(23).starts_with(text::opening)) << dump();
    EXPECT_TRUE(s().screen_contains("PLVSET  -  the PLOVIK Configuration Utility")) << dump();
    EXPECT_TRUE(s().row_text(22).find("More") != std::string::npos ||
                s().row_text(22).find("End") != std::string::npos)
        << dump();

    // The menus: the bar at the top, the description line and the sort
    // mode at the foot.
    ASSERT_TRUE(press(key::esc, [&] {
        return s().screen_contains(text::bar_title) && s().row_text(23).starts_with(text::sort_mode);
    })) << dump();
    expect_single_frame(0, 0, 2, 79);
    EXPECT_NE(s().row_text(22).find_first_not_of(' '), std::string::npos) << "no description line" << dump();

    // A help window with its page prompt.
    ASSERT_TRUE(press(kind().f1, [&] {
        return s().screen_contains(text::help_title) &&
               (s().row_text(20).find("More") != std::string::npos || s().row_text(20).find("End") != std::string::npos);
    })) << dump();
    ASSERT_TRUE(press_away(key::esc, text::help_title)) << dump();

    // A notice.
    ASSERT_TRUE(press(kind().right, [&] { return bar_item_highlighted(7); })) << dump();
    ASSERT_TRUE(press_for(key::enter, "AutoCad")) << dump();
    ASSERT_TRUE(press_for(key::enter, "Press ENTER to Continue")) << dump();
    EXPECT_TRUE(s().screen_contains("Default AutoCad Parameters Set")) << dump();
    ASSERT_TRUE(press_away(key::enter, "Press ENTER to Continue")) << dump();
    ASSERT_TRUE(press_away(key::esc, "AutoCad")) << dump();
    ASSERT_TRUE(press(kind().left, [&] { return bar_item_highlighted(1); })) << dump();

    // The window-move prompt on the last row.
    ASSERT_TRUE(open_form(0, text::general_data)) << dump();
    ASSERT_TRUE(press(f2_of(kind()), [&] { return s().row_text(23).find("Use Arrows to Move Window") != std::string::npos; }))
        << dump();
    ASSERT_TRUE(press(key::enter, [&] { return s().row_text(23).starts_with(text::sort_mode); })) << dump();
    ASSERT_TRUE(press_away(key::esc, text::general_data)) << dump();
    ASSERT_TRUE(press_away(key::esc, "Swap File")) << dump();

    // The leaving question (AutoCad's set was applied, not saved): N leaves.
    ASSERT_TRUE(press("Q", [&] { return bar_item_highlighted(38); })) << dump();
    ASSERT_TRUE(press_for(key::enter, "Save them before leaving?")) << dump();
    EXPECT_TRUE(s().screen_contains("N  Leave without saving")) << dump();
    s().send("n");
    // After Quit the shell's row is a blank one below the sort mode line.
    EXPECT_EQ(s().wait_exit(), 0) << dump();
    EXPECT_EQ(mode_faults(s()), "");
    EXPECT_EQ(s().cursor().row, 23);
    EXPECT_TRUE(s().row_text(22).starts_with(text::sort_mode)) << dump();
    EXPECT_EQ(s().row_text(23).find_first_not_of(' '), std::string::npos) << dump();
}

std::string case_name(const ::testing::TestParamInfo<matrix_case>& info) {
    std::string name = std::get<0>(info.param).term;
    name += std::string("_") + std::get<1>(info.param);
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(TermsAndLocales, TerminalMatrix,
                         ::testing::Combine(::testing::ValuesIn(kinds), ::testing::Values("C.UTF-8", "C")),
                         case_name);

}  // namespace
}  // namespace plv::e2e
