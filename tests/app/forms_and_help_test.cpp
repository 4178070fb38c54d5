// The forms and the help window reached from the menus.
#include <string>

#include "app_fixture.h"
#include "screen/key_codes.h"

namespace plv::test {
namespace {

using namespace plv::keys;

class FormsAndHelp : public AppTest {};

TEST_F(FormsAndHelp, GeneralDataEditReturnsToItsMenuItemAndSaves) {
    port.feed({esc, enter, enter});  // Edit, General Data
    port.then([&] {
        EXPECT_EQ(row(4, 25, 31), "PLOVIK Vector Parameter Setting");
        EXPECT_EQ(port.cursor(), (screen_cursor{6, 39, cursor_shape::underline}));
        EXPECT_EQ(row(22, 0, 20), "Defines how close 2 ");
    });
    port.type("5");
    port.feed({enter});  // near zero move delta: "5.   "
    port.type("1");
    port.feed({esc});  // pen width: "1.   ", accept the form
    port.then([&] {
        EXPECT_EQ(prog->settings.value(setting_id::nearzeromovedelta), "5.   ");
        EXPECT_EQ(prog->settings.value(setting_id::pen_width_move_delta), "1.   ");
        EXPECT_EQ(port.attr_at(3, 1), 113);  // Edit menu back on General Data
        EXPECT_EQ(row(22), "General Data used overall by program" + std::string(44, ' '));
        EXPECT_EQ(port.cursor().shape, cursor_shape::hidden);
    });
    port.feed({esc, 's', 's', enter, esc});
    EXPECT_EQ(run(), 0);
    const std::string file = read_file(dir / "PLOVIK.CFG");
    EXPECT_NE(file.find("\r\n5.             \r\n1.             \r\n"), std::string::npos);
}

TEST_F(FormsAndHelp, CtrlEnterDiscardsAForm) {
    port.feed({esc, enter, enter});
    port.type("5");
    port.feed({ctrl_enter});
    port.then([&] {
        EXPECT_EQ(prog->settings.value(setting_id::nearzeromovedelta), "0.010");
        EXPECT_EQ(port.attr_at(3, 1), 113);
    });
    port.feed({esc});  // back on the bar: ESC backs out again, keys are swapped back
    port.then([&] { EXPECT_EQ(port.attr_at(1, 1), 113); });
    EXPECT_EQ(run(), -1);
}

TEST_F(FormsAndHelp, F1ShowsTheHighlightedItemsTopicAndTheClosingKeyIsConsumed) {
    port.feed({esc, 's', f1});
    port.then([&] {
        EXPECT_EQ(row(9, 35, 11), "Help Screen");
        EXPECT_NE(row(10).find("Sort and Compress"), std::string::npos);
        EXPECT_EQ(port.cursor().shape, cursor_shape::hidden);
    });
    port.feed({esc});
    port.then([&] {
        EXPECT_EQ(row(9, 35, 11), std::string(11, ' '));
        EXPECT_EQ(port.attr_at(1, 16), 113);  // still on Sort, ESC did not reach the menu
    });
    port.feed({'s', f1});  // Save: the empty key finds the menus topic
    port.then([&] { EXPECT_EQ(row(9, 35, 11), "Help Screen"); });
    port.feed({f1});  // F1 closes help too
    port.then([&] { EXPECT_EQ(port.attr_at(1, 32), 113); });
    EXPECT_EQ(run(), -1);
}

TEST_F(FormsAndHelp, F1InAFieldShowsItsTopicAndReturnsToTheField) {
    port.feed({esc, enter, enter, down, f1});
    port.then([&] {
        EXPECT_EQ(row(9, 35, 11), "Help Screen");
        EXPECT_NE(row(10).find("Pen"), std::string::npos) << row(10);
    });
    port.feed({esc});
    port.then([&] { EXPECT_EQ(port.cursor(), (screen_cursor{7, 39, cursor_shape::underline})); });
    port.feed({ctrl_enter, f1});  // in the menu again: the menu's topic
    port.then([&] { EXPECT_EQ(row(9, 35, 11), "Help Screen"); });
    EXPECT_EQ(run(), -1);
}

TEST_F(FormsAndHelp, EveryEditItemOpensItsForm) {
    const struct {
        int downs;
        int title_row;
        const char* title;
    } cases[] = {{1, 4, "Vector Buffering to Disc"},
                 {2, 4, "PLOVIK Label Parameters"},
                 {3, 4, "PLOVIK Serial Port Parameters"},
                 {4, 4, "PLOVIK Disc I/O Parameters"}};
    port.feed({esc, enter});
    for (const auto& c : cases) {
        for (int i = 0; i < c.downs; ++i) port.feed({down});
        port.feed({enter});
        port.then([&, title = std::string(c.title), r = c.title_row] {
            EXPECT_NE(row(r).find(title), std::string::npos) << title;
        });
        port.feed({ctrl_enter, esc, enter});
    }
    EXPECT_EQ(run(), -1);
}

}  // namespace
}  // namespace plv::test
