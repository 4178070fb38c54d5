// F1 from the key reader: the help window, "No Help Found", the keys that
// end help and what becomes of them, the cursor afterwards; and the
// start-up stages: loading, registering and the opening screen.
#include <gtest/gtest.h>

#include <string>

#include "help_screen_fixture.h"
#include "help_test_support.h"

namespace plv {
namespace {

using test::HelpScreenTest;
using test::scratch_file;

// The message window's text; 14 characters, three blanks and "End..." make 23. Read from content
// column 0 it shows one blank on each side (25 columns), and read from column 1 it shows the bare
// 23.
const std::string no_help = "No Help Found.   End...";

// Each test starts with the status line open and help loaded and registered on paging.hlp, so F1
// opens help only once a help key is set.
class HelpShow : public HelpScreenTest {
protected:
    void SetUp() override {
        HelpScreenTest::SetUp();
        start(test::help_fixture("paging.hlp"));
    }
};

// Help content rows 10 to 20 and columns 2 to 78, one cell of frame around them, give the frame
// its rows 9 to 21 and columns 1 to 79.
TEST_F(HelpShow, HelpWindowIsFramedAndTitled) {
    press_f1_for("ten");
    // The callback runs when the key script reaches it, while help is still reading keys, so it
    // sees two windows: the status line and help.
    port.then([&] {
        EXPECT_EQ(con.layer.open_count(), 2);
        // Rows 9 to 21, columns 1 to 79, frame style 2 in scheme 2's colours.
        EXPECT_EQ(port.screen().at(9, 1), (cell{213, 7}));
        EXPECT_EQ(port.screen().at(21, 79), (cell{190, 7}));
        // The cells just left of and above the frame stay blank, so nothing is drawn outside the
        // window's area.
        EXPECT_EQ(port.screen().at(9, 0).ch, ' ');
        EXPECT_EQ(port.screen().at(8, 1).ch, ' ');
        EXPECT_EQ(port.row_text(9, 35, 11), "Help Screen");
        // The title and the blank fill at the last content cell share attribute 15.
        EXPECT_EQ(port.attr_at(9, 35), 15);
        EXPECT_EQ(port.attr_at(20, 78), 15);  // blank fill
    });
    // Help takes Esc itself; the next key check shows Esc never reached the caller, and the count
    // back at 1 shows the window closed.
    port.feed({keys::esc});
    expect_next_key_after_help();
    EXPECT_EQ(con.layer.open_count(), 1);
}

TEST_F(HelpShow, F1InsideHelpClosesItWithoutOpeningAnother) {
    press_f1_for("ten");
    // Help reads this second F1 itself; in_help keeps the key reader from running a nested help.
    port.feed({keys::f1});
    port.then([&] {
        // Back to the status line alone: no second help window was opened.
        EXPECT_EQ(con.layer.open_count(), 1);
        EXPECT_FALSE(con.keys.in_help);
        // The start of help's first content row is blank again, so help's text went with the
        // window.
        EXPECT_EQ(port.row_text(10, 2, 10), std::string(10, ' '));
    });
    expect_next_key_after_help();
}

TEST_F(HelpShow, ScreenUnderHelpComesBackAndTheCursorReturns) {
    // The form lies under the help frame; row 14 is inside both the form (rows 4 to 20) and help
    // (rows 9 to 21), so it is a row help covers and must give back.
    const int form = con.layer.open_window({.area = {4, 10, 20, 70}, .title = "Form", .options = win_border | win_shown | win_cursor, .scheme = 0});
    ASSERT_GT(form, 0);
    con.layer.print_at(3, 5, "value");
    con.layer.set_cursor(3, 7);
    std::string before;
    screen_cursor cursor_before;
    // Queued before F1, so the screen row and cursor are recorded as they are before help opens.
    port.then([&] {
        before = port.row_text(14);
        cursor_before = port.cursor();
    });
    press_f1_for("eleven");
    // PgDn turns help's page before Esc, so the restore also follows a redraw inside help.
    port.feed({keys::pgdn, keys::esc});
    port.then([&] {
        EXPECT_EQ(port.row_text(14), before);
        EXPECT_EQ(port.cursor(), cursor_before);
        // After help the form, not the status line, is again the current window.
        EXPECT_EQ(con.layer.current_window(), form);
    });
    expect_next_key_after_help();
    // The form's stored cursor is still (3, 7), not whatever help set while it ran.
    const window* w = con.layer.find(form);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->cur_row, 3);
    EXPECT_EQ(w->cur_col, 7);
}

TEST_F(HelpShow, NoHelpFoundIgnoresF1AndClosesOnEsc) {
    press_f1_for("no_such_topic");
    port.then([&] {
        EXPECT_EQ(help_row(0, 0, 25), " " + no_help + " ");
        EXPECT_EQ(port.attr_at(10, 3), 14);  // the window's text colour
    });
    // F1, PgDn, Enter and 'x' are all taken by the message window; it stays open with the same
    // text, and none of them reaches the caller.
    port.feed({keys::f1, keys::pgdn, keys::enter, 'x'});
    port.then([&] {
        EXPECT_EQ(con.layer.open_count(), 2);
        EXPECT_EQ(help_row(0, 1, 23), no_help);
    });
    port.feed({keys::esc});
    expect_next_key_after_help();
    EXPECT_EQ(con.layer.open_count(), 1);
    // The ignored keys sound no bell.
    EXPECT_EQ(port.bells(), 0);
}

TEST_F(HelpShow, WithoutTheTopicFileEveryRequestFindsNothing) {
    // Only the index is loaded here; unlike load_help, nothing opens the topic file, so "ten",
    // which paging.hlp does have, still shows the message.
    help_system other(con);
    ASSERT_GT(other.load_help_index(test::help_fixture("paging.hlp")), 0);
    // F1 is then served by other, as the message check proves.
    register_help(con, other);
    press_f1_for("ten");
    port.then([&] { EXPECT_EQ(help_row(0, 1, 23), no_help); });
    port.feed({keys::esc});
    expect_next_key_after_help();
}

TEST_F(HelpShow, WhenTheHelpWindowCannotOpenF1DoesNothing) {
    help.help_window.window.area.bottom = 25;  // off the screen: the open fails
    std::string row10;
    // Recorded before F1, so the later check shows help left row 10 untouched; F1 is still
    // consumed, since 'z' is the next key.
    port.then([&] { row10 = port.row_text(10); });
    press_f1_for("ten");
    port.then([&] {
        EXPECT_EQ(con.layer.open_count(), 1);
        EXPECT_EQ(port.row_text(10), row10);
    });
    expect_next_key_after_help();
}

TEST_F(HelpShow, EachF1FindsItsTopicAfresh) {
    press_f1_for("eleven");
    port.feed({keys::pgdn, keys::esc});
    // Done in the script between the two help sessions, so the second F1 uses "ten" while the
    // first used "eleven".
    port.then([&] { con.keys.current_help_key = "ten"; });
    port.feed({keys::f1});
    // The second session shows "ten" from its first line, so no page from the first session
    // carries over.
    port.then([&] { EXPECT_EQ(help_page(), lines("ten", 1, 10)); });
    port.feed({keys::esc});
    expect_next_key_after_help();
}

TEST_F(HelpShow, FindLeavesThePositionWhenNotFound) {
    ASSERT_TRUE(help.find_help_topic("ten"));
    const long at = help.topic_file().tell();
    EXPECT_FALSE(help.find_help_topic("nothing"));
    EXPECT_EQ(help.topic_file().tell(), at);
    std::string line;
    ASSERT_TRUE(help.topic_file().read_line(line, 159));
    EXPECT_EQ(line, "ten line 1\n");
}

// ---- start-up ----

class HelpStartup : public HelpScreenTest {};

TEST_F(HelpStartup, UnopenableHelpFileEndsTheProgram) {
    const std::string path = "/nonexistent/dir/plovik.hlp";
    // load_help must not return on a missing file: it ends through the fatal path with status 1.
    try {
        load_help(con, help, path);
        FAIL() << "load_help returned";
    } catch (const test::program_exit& e) {
        EXPECT_EQ(e.status, 1);
    }
    // Two messages: a "Cant open file" line, then the TERMINAL ERROR line with the system's reason
    // for the failed read.
    EXPECT_EQ(env.out, "\nCant open file '" + path + "'\n\nTERMINAL ERROR: Unable to read " + path +
                           ": No such file or directory\n");
}

TEST_F(HelpStartup, LoadingKeepsTheFileOpenAtItsBeginning) {
    // Loading indexes paging.hlp's 7 topics and leaves the topic file open at offset 0.
    load_help(con, help, test::help_fixture("paging.hlp"));
    EXPECT_EQ(help.index().topic_count(), 7);
    EXPECT_TRUE(help.topic_file().is_open());
    EXPECT_EQ(help.topic_file().tell(), 0);
}

// Opening window: no frame, content (0, 0) at screen (1, 1), 22 text rows
// of 79 columns, the prompt on screen row 23.
TEST_F(HelpStartup, OpeningScreenShowsOpenMenuUntilEsc) {
    // The file has a preamble, a topic "other" and then OPEN_MENU. "^b" around "to" shows it
    // bright and the markers take no columns, so row 2 reads "to the program".
    scratch_file f(test::crlf("preamble\n@@other\nno\n@@OPEN_MENU\nWelcome\n^bto^b the program\n"));
    start(f.path());
    // PgDn and 'a' do not end the opening screen; the callback after them still finds it open.
    port.feed({keys::pgdn, 'a'});
    port.then([&] {
        EXPECT_EQ(con.layer.open_count(), 2);
        EXPECT_EQ(port.row_text(1, 1, 10), "Welcome   ");
        EXPECT_EQ(port.row_text(2, 1, 16), "to the program  ");
        EXPECT_EQ(port.row_text(23, 65, 3), "End");
        // On the prompt row only "End" is shown, at column 65; columns 1 to 64 stay blank.
        EXPECT_EQ(port.row_text(23, 1, 64), std::string(64, ' '));
        EXPECT_EQ(port.attr_at(1, 1), 56);        // scheme 0 text
        EXPECT_EQ(port.attr_at(2, 1), 56 | 8);    // bright
        EXPECT_EQ(port.attr_at(23, 65), 56);      // scheme 0 border
    });
    port.feed({keys::esc});
    // Called after the script is queued, it reads the whole script and returns on Esc; script_done
    // shows every key was used.
    show_opening_screen(con, help);
    EXPECT_EQ(con.layer.open_count(), 1);
    EXPECT_TRUE(port.script_done());
}

TEST_F(HelpStartup, OpeningScreenEndsOnF1WhenNoHelpKeyIsSet) {
    start(test::help_fixture("paging.hlp"));
    // With no help key set, the hot key does not take F1, so F1 reaches the opening screen and
    // ends it.
    port.feed({keys::f1});
    show_opening_screen(con, help);
    EXPECT_EQ(con.layer.open_count(), 1);
    EXPECT_TRUE(port.script_done());
}

TEST_F(HelpStartup, OpeningScreenWithoutOpenMenuShowsThePreamble) {
    start(test::help_fixture("paging.hlp"));
    port.then([&] {
        // paging.hlp has no OPEN_MENU topic, so the text before its first header is shown, one
        // line long, as the blank row 2 shows.
        EXPECT_EQ(port.row_text(1, 1, 31), "Preamble of the paging fixture ");
        EXPECT_EQ(port.row_text(2, 1, 10), std::string(10, ' '));
        EXPECT_EQ(port.row_text(23, 65, 3), "End");
    });
    port.feed({keys::esc});
    show_opening_screen(con, help);
    EXPECT_TRUE(port.script_done());
}

TEST_F(HelpStartup, OpeningScreenOfAFileStartingWithAHeaderIsEmpty) {
    // A header on the first line leaves no preamble; the screen still opens with a blank page and
    // "End", and waits for Esc.
    scratch_file f(test::crlf("@@a\ntext\n"));
    start(f.path());
    port.then([&] {
        EXPECT_EQ(port.row_text(1, 1, 79), std::string(79, ' '));
        EXPECT_EQ(port.row_text(23, 65, 3), "End");
    });
    port.feed({keys::esc});
    show_opening_screen(con, help);
    EXPECT_TRUE(port.script_done());
}

TEST_F(HelpStartup, OpeningScreenShowsTheShippedOpenMenuTopic) {
    // The shipped file's OPEN_MENU text names PLVSET on its first row.
    start(std::string(PLV_SOURCE_DIR) + "/data/plovik.hlp");
    port.then([&] {
        EXPECT_NE(port.row_text(1).find("PLVSET"), std::string::npos);
        EXPECT_EQ(port.row_text(23, 65, 3), "End");
    });
    port.feed({keys::esc});
    show_opening_screen(con, help);
    EXPECT_TRUE(port.script_done());
}

}  // namespace
}  // namespace plv
