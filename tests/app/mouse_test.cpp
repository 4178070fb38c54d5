// Clicks, the wheel and drags through the whole program: each does what the
// key it stands for does.
#include <string>

#include "app_fixture.h"
#include "screen/key_codes.h"

namespace plv::test {
namespace {

using namespace plv::keys;

constexpr text_attribute hl = 113;

// Bar items: Edit at column 1, Default 7, Sort 16, Compress 22, Save 32,
// Quit 38 of row 1. The Edit pull-down lists its items from row 3.
constexpr int bar_row = 1;
constexpr int edit_col = 2, default_col = 9, save_col = 33;

class Mouse : public AppTest {
protected:
    std::string value(setting_id id) const { return prog->settings.value(id); }
    bool edit_open() const { return row(3, 0, 17) == "\xB3General Data   \xB3"; }
    bool default_open() const { return row(3, 8, 7) == "AutoCad"; }
    bool general_data_open() const { return row(4, 25, 31) == "PLOVIK Vector Parameter Setting"; }
};

TEST_F(Mouse, ClickOnABarItemOpensItAsEnter) {
    port.feed({esc});
    port.click(bar_row, edit_col);
    port.then([&] {
        EXPECT_TRUE(edit_open());
        EXPECT_EQ(port.attr_at(3, 1), hl);
    });
    port.feed({esc});  // closed again by its key
    port.click(bar_row, 5);  // between two items: nothing
    port.then([&] {
        EXPECT_EQ(row(3, 0, 17), std::string(17, ' '));
        EXPECT_EQ(port.attr_at(bar_row, 1), hl);
    });
    port.click(bar_row, save_col);  // runs Save, as Enter on it
    port.then([&] {
        EXPECT_TRUE(std::filesystem::exists(dir / "PLOVIK.CFG"));
        EXPECT_EQ(port.attr_at(bar_row, 32), hl);
    });
    EXPECT_EQ(run(), -1);
}

TEST_F(Mouse, ClicksInAnOpenPullDown) {
    port.feed({esc, enter});
    port.click(bar_row, default_col);  // another bar item: that one opens instead
    port.then([&] {
        EXPECT_TRUE(default_open());
        EXPECT_EQ(row(8, 0, 1), " ");  // the Edit pull-down is gone
    });
    port.click(20, 60);  // elsewhere: closed as by ESC
    port.then([&] {
        EXPECT_FALSE(default_open());
        EXPECT_EQ(port.attr_at(bar_row, 7), hl);
    });
    port.feed({left, enter});
    port.click(3, 10);  // General Data: runs it
    port.then([&] { EXPECT_TRUE(general_data_open()); });
    port.feed({esc});
    port.then([&] {
        EXPECT_TRUE(edit_open());
        EXPECT_EQ(port.attr_at(3, 1), hl);
    });
    port.click(bar_row, edit_col);  // its own bar item: closes it
    port.then([&] { EXPECT_FALSE(edit_open()); });
    EXPECT_EQ(run(), -1);
}

// The General Data form: its window at row 4, column 10; field 1 at screen
// row 6, field 2 at row 7, field 4 (a count that may not be empty) at row
// 9, all from column 39.
TEST_F(Mouse, ClickOnAFieldLeavesTheFieldAsDownWould) {
    struct step_case {
        const char* name;
        bool by_click;
    };
    for (const step_case c : {step_case{"down", false}, step_case{"click", true}}) {
        SCOPED_TRACE(c.name);
        port.feed({esc, enter, enter});
        port.type("5");
        if (c.by_click) port.click(7, 41);
        else port.feed({down});
        port.then([&] {
            EXPECT_EQ(port.cursor(), (screen_cursor{7, 39, cursor_shape::underline}));
            EXPECT_EQ(row(6, 39, 5), "5.   ");  // realigned by the validator on leaving
        });
        EXPECT_EQ(run(), -1);
    }
}

TEST_F(Mouse, RefusedValueKeepsTheUserInTheFieldAfterAClick) {
    port.feed({esc, enter, enter, down, down, down});
    port.feed({del, del, del, del, del});
    port.click(6, 40);  // field 1: the empty count is refused
    port.then([&] { EXPECT_EQ(port.cursor().row, 9); });
    port.feed({'7', down});  // once accepted, Down goes on to field 5, not to the clicked one
    port.then([&] { EXPECT_EQ(port.cursor().row, 10); });
    EXPECT_EQ(run(), -1);
}

TEST_F(Mouse, ClickInTheCurrentFieldMovesTheCursorAndOutsideAcceptsTheForm) {
    port.feed({esc, enter, enter, down});
    port.click(7, 41);
    port.then([&] { EXPECT_EQ(port.cursor().col, 41); });  // "0.030": its third character
    port.click(4, 40);  // the frame: nothing
    port.click(1, 70);  // outside the form: accepted as ESC
    port.then([&] {
        EXPECT_FALSE(general_data_open());
        EXPECT_TRUE(edit_open());
    });
    EXPECT_EQ(run(), -1);
}

TEST_F(Mouse, ClickOutsideAcceptsTheFormWithItsEdits) {
    port.feed({esc, enter, enter});
    port.type("5");
    port.click(20, 75);
    port.then([&] {
        EXPECT_EQ(value(setting_id::nearzeromovedelta), "5.   ");
        EXPECT_TRUE(edit_open());
    });
    EXPECT_EQ(run(), -1);
}

TEST_F(Mouse, ANoticeClosesOnAClickAndNotOnTheWheel) {
    port.feed({esc, right, enter, down, enter});  // ORCAD: its notice
    port.then([&] { EXPECT_NE(row(7).find("Default OrCad Parameters Set"), std::string::npos); });
    port.wheel(false, 9, 20);
    port.then([&] { EXPECT_NE(row(7).find("Default OrCad Parameters Set"), std::string::npos); });
    port.click(0, 0);
    port.then([&] {
        EXPECT_EQ(row(7).find("Default OrCad Parameters Set"), std::string::npos);
        EXPECT_EQ(value(setting_id::lt_divider), "3.500");
    });
    EXPECT_EQ(run(), -1);
}

// The leaving question: box 7,10 to 13,70, its answers on row 11: Y from
// column 12, N from 33, ESC from 60.
TEST_F(Mouse, LeavingQuestionAnswersByClick) {
    struct answer_case {
        int col;
        int status;       // -1: still running
        bool saved;
    };
    for (const answer_case c : {answer_case{14, 0, true}, answer_case{40, 0, false}, answer_case{61, -1, false},
                                answer_case{5, -1, false}}) {
        SCOPED_TRACE(c.col);
        std::filesystem::remove(dir / "PLOVIK.CFG");
        port.feed({esc, 'c', enter, enter, esc});
        port.then([&] { EXPECT_EQ(row(11, 12, 17), "Y  Save and leave"); });
        port.click(12, 30);  // a click in the box beside the answers: nothing
        port.click(9, 30);
        port.click(11, 30);
        port.click(11, c.col);
        if (c.status < 0) {
            port.then([&] {
                EXPECT_EQ(row(7).find("Unsaved Changes"), std::string::npos);
                EXPECT_EQ(port.attr_at(bar_row, 22), hl);
            });
        }
        EXPECT_EQ(run(), c.status);
        EXPECT_EQ(std::filesystem::exists(dir / "PLOVIK.CFG"), c.saved);
    }
}

TEST_F(Mouse, HelpTurnsPagesByTheWheelAndClosesOnAClickOutside) {
    const auto page = [&] {
        std::string s;
        for (int r = 10; r < 24; ++r) s += row(r);
        return s;
    };
    std::string first_page;
    port.feed({esc, 's', 's', f1});  // Save: the menus topic, of several pages
    port.then([&] { first_page = page(); });
    port.feed({pgdn});
    std::string second_page;
    port.then([&] { second_page = page(); });
    port.feed({pgup});
    port.wheel(false, 12, 40);
    port.then([&] {
        EXPECT_NE(second_page, first_page);
        EXPECT_EQ(page(), second_page);
    });
    port.wheel(true, 12, 40);
    port.then([&] { EXPECT_EQ(page(), first_page); });
    port.click(12, 40);  // inside: nothing
    port.then([&] { EXPECT_EQ(row(9, 35, 11), "Help Screen"); });
    port.click(0, 0);  // outside: closed as by ESC, which the menu never sees
    port.then([&] {
        EXPECT_EQ(row(9, 35, 11), std::string(11, ' '));
        EXPECT_EQ(port.attr_at(bar_row, 32), hl);
    });
    EXPECT_EQ(run(), -1);
}

TEST_F(Mouse, DraggingTheTopFrameRowMovesAWindowAsF2Would) {
    port.feed({esc, enter, enter, down});
    port.mouse({mouse_button::left, mouse_action::press, 4, 20});
    port.mouse({mouse_button::left, mouse_action::drag, 5, 21});
    port.mouse({mouse_button::left, mouse_action::drag, 6, 22});
    port.mouse({mouse_button::left, mouse_action::release, 6, 22});
    port.then([&] {
        EXPECT_EQ(row(6, 27, 31), "PLOVIK Vector Parameter Setting");
        EXPECT_EQ(port.cursor().row, 4 + 2 + 1 + 2);
        EXPECT_EQ(port.cursor().col, 12 + 1 + 28);
    });
    // Far beyond the screen: kept on it, as the arrows of F2 keep it.
    port.mouse({mouse_button::left, mouse_action::press, 6, 30});
    port.mouse({mouse_button::left, mouse_action::drag, 60, 200});
    port.mouse({mouse_button::left, mouse_action::release, 60, 200});
    port.then([&] {
        EXPECT_EQ(port.cursor().row, 24 - 16 + 1 + 2);  // bottom on row 24
        EXPECT_EQ(port.cursor().col, 79 - 60 + 1 + 28);  // right on column 79
    });
    port.type("9");
    port.feed({esc});
    port.then([&] { EXPECT_EQ(value(setting_id::pen_width_move_delta), "9.   "); });
    // A menu is fixed: a drag of its top row moves nothing.
    port.mouse({mouse_button::left, mouse_action::press, 2, 5});
    port.mouse({mouse_button::left, mouse_action::drag, 6, 9});
    port.mouse({mouse_button::left, mouse_action::release, 6, 9});
    port.then([&] { EXPECT_TRUE(edit_open()); });
    EXPECT_EQ(run(), -1);
}

TEST_F(Mouse, MouseEventsNeverReachKeyReaders) {
    // The opening screen waits for a key: clicks and the wheel do not end it.
    port.click(12, 40);
    port.wheel(true, 12, 40);
    port.then([&] {
        EXPECT_NE(port.attr_at(bar_row, 1), hl);  // the opening screen still stands
        EXPECT_EQ(port.mouse_events_read(), 3);
    });
    port.feed({esc});
    port.then([&] { EXPECT_EQ(port.attr_at(bar_row, 1), hl); });
    EXPECT_EQ(run(), -1);
}

}  // namespace
}  // namespace plv::test
