// Mouse events on their way to the program: keys-only reads never see them,
// a drag of a window's top frame row moves it within the screen, and the
// row of a click on a 24-row terminal is the logical row it shows.
#include <gtest/gtest.h>

#include "screen/console.h"
#include "screen/headless_port.h"
#include "screen/key_codes.h"
#include "screen/row_fold.h"
#include "support/test_env.h"
#include "console_fixture.h"
#include "window_layer_test.h"

namespace plv::test {
namespace {

using namespace plv::keys;

struct MouseInput : ConsoleTest {
    int open_framed(const rect& area, int options = 0) {
        return con.layer.open_window({.area = area, .title = "W", .options = win_border | win_shown | win_cursor | options});
    }
    static mouse_event at(mouse_action kind, int row, int col) { return {mouse_button::left, kind, row, col}; }
};

TEST_F(MouseInput, KeyReadsPassMouseEventsOverAndInputReadsGiveThemInOrder) {
    port.click(3, 4);
    port.feed({'a'});
    port.wheel(true, 0, 0);
    port.feed({f1, 'b'});
    EXPECT_EQ(con.keys.read_key(), 'a');
    EXPECT_EQ(con.keys.read_key(), f1);
    EXPECT_EQ(port.mouse_events_read(), 3);
    EXPECT_EQ(con.keys.read_input(), (terminal_input{'b', {}}));

    port.click(5, 6);
    port.feed({'c'});
    const terminal_input first = con.keys.read_input();
    ASSERT_TRUE(first.is_mouse());
    EXPECT_EQ(first.mouse, (mouse_event{mouse_button::left, mouse_action::press, 5, 6}));
    EXPECT_TRUE(con.keys.read_input().is_mouse());  // the release
    EXPECT_EQ(con.keys.read_input().key, 'c');
}

TEST_F(MouseInput, DragOfTheTopFrameRowMovesTheWindowWithinTheScreen) {
    const int h = open_framed({5, 10, 9, 30});
    port.mouse(at(mouse_action::press, 5, 15));
    port.mouse(at(mouse_action::drag, 7, 20));
    port.then([&] { EXPECT_EQ(con.layer.find(h)->area, (rect{7, 15, 11, 35})); });
    port.mouse(at(mouse_action::drag, 0, 0));  // beyond the top left corner: stops at it
    port.mouse(at(mouse_action::release, 0, 0));
    port.feed({'k'});
    EXPECT_EQ(con.keys.read_key(), 'k');  // the drag is not passed on
    EXPECT_EQ(con.layer.find(h)->area, (rect{0, 0, 4, 20}));
    EXPECT_EQ(port.mouse_events_read(), 4);

    // A key during a drag ends it and is read as usual.
    port.mouse(at(mouse_action::press, 0, 5));
    port.mouse(at(mouse_action::drag, 30, 100));
    port.feed({'x'});
    EXPECT_EQ(con.keys.read_key(), 'x');
    EXPECT_EQ(con.layer.find(h)->area, (rect{20, 59, 24, 79}));
}

TEST_F(MouseInput, PressesThatAreNoWindowDragArePassedOn) {
    struct press_case {
        const char* name;
        int options;
        mouse_event press;
    };
    const press_case cases[] = {
        {"below the top row", 0, at(mouse_action::press, 6, 15)},
        {"beside the window", 0, at(mouse_action::press, 5, 31)},
        {"right button", 0, {mouse_button::right, mouse_action::press, 5, 15}},
        {"fixed window", win_fixed, at(mouse_action::press, 5, 15)},
    };
    for (const press_case& c : cases) {
        SCOPED_TRACE(c.name);
        const int h = open_framed({5, 10, 9, 30}, c.options);
        port.mouse(c.press);
        port.mouse(at(mouse_action::drag, 8, 20));
        const terminal_input in = con.keys.read_input();
        ASSERT_TRUE(in.is_mouse());
        EXPECT_EQ(in.mouse, c.press);
        EXPECT_EQ(con.keys.read_input().mouse.kind, mouse_action::drag);
        EXPECT_EQ(con.layer.find(h)->area, (rect{5, 10, 9, 30}));
        con.layer.close_window(h);
    }
}

TEST(RowFold, UnfoldIsTheInverseOfTheFold) {
    for (int left_out : {-1, 0, 23}) {
        SCOPED_TRACE(left_out);
        for (int row = 0; row < 25; ++row) {
            if (row == left_out) continue;  // not shown: no click lands on it
            EXPECT_EQ(unfold_row(fold_row(row, left_out), left_out), row) << row;
        }
    }
    // On 24 rows with row 23 left out, the last terminal row shows row 24
    // (the sort mode line); with row 0 left out, terminal row 0 shows row 1.
    EXPECT_EQ(unfold_row(23, 23), 24);
    EXPECT_EQ(unfold_row(0, 0), 1);
    EXPECT_EQ(unfold_row(22, 23), 22);
}

}  // namespace
}  // namespace plv::test
