// read_key: the push-back queue, the F1 hot key and the F2 move mode.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/console.h"
#include "screen/headless_port.h"
#include "screen/key_codes.h"
#include "support/test_env.h"
#include "console_fixture.h"
#include "window_layer_test.h"

namespace plv::test {
namespace {

using namespace plv::keys;

struct Keyboard : ConsoleTest {
    // The open window for handle h, read through find.
    const window& win(int h) { return *con.layer.find(h); }
};

TEST_F(Keyboard, PushedBackKeysComeFirstInOrderAndTheQueueHolds99) {
    // The terminal's key 't' is waiting, but pushed-back keys are read first, in the order they
    // were pushed.
    port.feed({'t'});
    EXPECT_TRUE(con.keys.push_back_key('a'));
    EXPECT_TRUE(con.keys.push_back_key(up));
    EXPECT_TRUE(con.keys.key_waiting());
    EXPECT_EQ(con.keys.read_key(), 'a');
    EXPECT_EQ(con.keys.read_key(), up);
    EXPECT_EQ(con.keys.read_key(), 't');
    EXPECT_FALSE(con.keys.key_waiting());
    // The queue takes 99 keys; the 100th push is refused, and the 99 come back in order.
    for (int i = 0; i < 99; ++i) EXPECT_TRUE(con.keys.push_back_key(i + 1));
    EXPECT_FALSE(con.keys.push_back_key(500));
    for (int i = 0; i < 99; ++i) EXPECT_EQ(con.keys.read_key(), i + 1);
}

TEST_F(Keyboard, F1IsAnOrdinaryKeyWithoutAHelpKeyOrInsideHelp) {
    int shown = 0;
    con.keys.help_handler = [&] { ++shown; };
    con.keys.help_hot_key = f1;
    port.feed({f1});
    // With the hot key and handler set but no help key, F1 goes to the caller.
    EXPECT_EQ(con.keys.read_key(), f1);  // no current_help_key yet
    con.keys.current_help_key = "";
    // Once a help key is set but in_help is true, F1 again goes to the caller; the handler never
    // runs in either case.
    con.keys.in_help = true;
    port.feed({f1});
    EXPECT_EQ(con.keys.read_key(), f1);
    EXPECT_EQ(shown, 0);
}

TEST_F(Keyboard, F1RunsHelpAndPutsTheCursorBack) {
    const int h = open_general_form(con.layer);
    con.layer.set_cursor(3, 28);
    con.keys.help_hot_key = f1;
    con.keys.current_help_key = "max_rel_move";
    std::vector<std::string> asked;
    // Inside the handler in_help is set, so its own read_key gets the second F1 as a plain key.
    // Its cursor move must not outlive help.
    con.keys.help_handler = [&] {
        EXPECT_TRUE(con.keys.in_help);
        asked.push_back(*con.keys.current_help_key);
        // Help reads keys itself and moves cursors about.
        EXPECT_EQ(con.keys.read_key(), f1);
        con.layer.set_cursor(0, 0);
    };
    port.feed({f1, f1, 'x'});
    // Both F1s are used by help, so 'x' is next; in_help is cleared and the form's cursor is back
    // at (3, 28).
    EXPECT_EQ(con.keys.read_key(), 'x');
    EXPECT_EQ(asked, std::vector<std::string>{"max_rel_move"});
    EXPECT_FALSE(con.keys.in_help);
    EXPECT_EQ(win(h).cur_row, 3);
    EXPECT_EQ(win(h).cur_col, 28);
    // Screen cursor: top 4 + border 1 + row 3 = 8, left 10 + border 1 + column 28 = 39.
    EXPECT_EQ(con.layer.cursor(), (screen_cursor{4 + 1 + 3, 10 + 1 + 28, cursor_shape::underline}));
}

TEST_F(Keyboard, F2IsConsumedAndDoesNothingOnAFixedWindow) {
    const int h = con.layer.open_window({.area = {4, 10, 17, 70}, .title = "Serial", .options = win_border | win_shown | win_cursor | win_fixed, .rows = 15, .cols = 76, .scheme = 0});
    // On a win_fixed window F2 is swallowed and the move never starts, so right reaches the caller
    // and the window stays.
    port.feed({f2, right, 'x'});
    EXPECT_EQ(con.keys.read_key(), right);
    EXPECT_EQ(win(h).area.left, 10);
    EXPECT_EQ(con.keys.read_key(), 'x');
}

TEST_F(Keyboard, F2MovesAWindowWithinTheScreenSilently) {
    const int h = open_general_form(con.layer);
    port.feed({f2});
    port.then([&] {
        EXPECT_EQ(row_text(con.layer, 24, 3, 72),
                  " Use Arrows to Move Window -- Press End to Change Size -- Return to Quit");
        EXPECT_EQ(ch_at(con.layer, 4, 10), 218);  // the outline over the frame
    });
    // From top 4 only four of the six ups move. The window spans columns 10 to 70, so only nine of
    // the twelve rights move, up to right edge 79.
    for (int i = 0; i < 6; ++i) port.feed({up});  // stops at row 0
    for (int i = 0; i < 12; ++i) port.feed({right});  // stops at column 79
    port.feed({enter, 'x'});
    EXPECT_EQ(con.keys.read_key(), 'x');
    EXPECT_EQ(win(h).area.top, 0);
    // Height is kept: bottom 16 = top 0 + 16.
    EXPECT_EQ(win(h).area.bottom, 16);
    EXPECT_EQ(win(h).area.left, 19);
    EXPECT_EQ(win(h).area.right, 79);
    EXPECT_EQ(port.bells(), 0);
    EXPECT_EQ(con.layer.current_window(), h);
    EXPECT_EQ(ch_at(con.layer, 0, 19), 201);  // drawn at its new place
    // Enter also clears the prompt on row 24.
    EXPECT_EQ(row_text(con.layer, 24, 0, 5), "     ");  // prompt gone
}

TEST_F(Keyboard, F2SizingLimits) {
    // Interior 15 x 59 over a 15 x 64 content area.
    const int h = open_general_form(con.layer);
    // End during a move switches to sizing, as the changed prompt shows.
    port.feed({f2, end});
    port.then([&] {
        EXPECT_EQ(row_text(con.layer, 24, 3, 72),
                  " Use Arrows to Change Size -- Press End to Move Window -- Return to Quit");
    });
    // Sizing stops at an area of 3 rows and 3 columns, whatever the number of presses.
    for (int i = 0; i < 20; ++i) port.feed({up});   // down to 3 rows
    for (int i = 0; i < 70; ++i) port.feed({left}); // down to 3 columns
    port.feed({enter, 'x'});
    EXPECT_EQ(con.keys.read_key(), 'x');
    EXPECT_EQ(win(h).area.bottom - win(h).area.top + 1, 3);
    EXPECT_EQ(win(h).area.right - win(h).area.left + 1, 3);

    port.feed({f2, end});
    // Growing stops at the content size, 15 rows by 64 columns. F2 ends sizing as Enter does, and
    // the top-left corner never moves.
    for (int i = 0; i < 30; ++i) port.feed({down});   // until 15 interior rows
    for (int i = 0; i < 80; ++i) port.feed({right});  // until 64 interior columns or the edge
    port.feed({f2, 'y'});
    EXPECT_EQ(con.keys.read_key(), 'y');
    EXPECT_EQ(win(h).interior_rows(), 15);
    EXPECT_EQ(win(h).interior_cols(), 64);
    EXPECT_EQ(win(h).area.top, 4);
    EXPECT_EQ(win(h).area.left, 10);
}

TEST_F(Keyboard, InsideAFormEscDoesNotEndTheMoveButCtrlEnterDoes) {
    const int h = open_general_form(con.layer);
    // After swap_form_keys Esc is a plain key during the move and Ctrl+Enter ends it; both downs
    // count, so top goes from 4 to 6.
    con.keys.swap_form_keys();
    port.feed({f2, down, esc, down, ctrl_enter, 'x'});
    EXPECT_EQ(con.keys.read_key(), 'x');
    EXPECT_EQ(win(h).area.top, 6);
}

TEST_F(Keyboard, FatalErrorKeepsThePictureAndPrintsAfterRestoring) {
    // Written to the current window, the status line, whose content row the check after the fatal
    // error reads at screen row 22.
    con.layer.print_at(0, 0, "still here");
    try {
        con.fatal_error("Unable to open main_data.  Aborting");
        FAIL();
    } catch (const program_exit& e) {
        EXPECT_EQ(e.status, 1);
    }
    EXPECT_EQ(env.out, "\nTERMINAL ERROR: Unable to open main_data.  Aborting\n");
    EXPECT_TRUE(port.restored());
    // The picture stays on the terminal after restoring.
    EXPECT_EQ(port.row_text(22, 0, 10), "still here");
    try {
        // A null message still exits, printing a fixed fallback line and never "(null)".
        con.fatal_error(nullptr);
    } catch (const program_exit&) {
    }
    EXPECT_EQ(env.out.find("(null)"), std::string::npos) << env.out;
    EXPECT_TRUE(env.out.ends_with("\nTERMINAL ERROR: PLVSET cannot go on\n")) << env.out;
}

}  // namespace
}  // namespace plv::test
