// The General Data form as the Edit menu opens it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "form_fixture.h"
#include "forms/forms.h"

namespace plv::test {
namespace {

namespace k = plv::keys;

// Fixture for the General Data form. Form rows and columns count from inside the frame of the
// window at screen (4,10), so form row 1, column 28 is screen (6,39). The F2 test checks the same
// offsets against the moved window.
class GeneralData : public FormFixture {
protected:
    // Runs the form until it returns; false when the script ran out.
    bool open_form() {
        // The EXPECT inside the lambda checks that the form returns 0, however it ends: by ESC, by
        // Ctrl+Enter or by filling the last field.
        return run([&] { EXPECT_EQ(general_data_form(con, settings), 0); });
    }
    // Column 28 is where every value field starts, so a row alone is enough for the usual check.
    void expect_cursor_on(int row, int col = 28) {
        EXPECT_EQ(port.cursor().row, screen_row(row));
        EXPECT_EQ(port.cursor().col, screen_col(col));
    }
    std::string value(setting_id id) const { return settings.value(id); }
};

// While the form runs, ESC is the accept key. After it returns the accept key is Ctrl+Enter again,
// and one window remains open, so the form closed its own window.
TEST_F(GeneralData, OpensWithLabelsValuesAndFirstHelpLine) {
    port.then([&] {
        // Window frame and title.
        EXPECT_EQ(port.screen().at(4, 10).ch, 201);
        // 201 and 188 are the frame corner codes that the serial test names top_left and
        // bottom_right.
        EXPECT_EQ(port.screen().at(20, 70).ch, 188);
        EXPECT_NE(port.row_text(4, 10, 61).find("PLOVIK Vector Parameter Setting"), std::string::npos);
        // Labels, the units after the distance fields, and the values.
        EXPECT_EQ(port.row_text(6, 11, 35), "Near Zero Move Delta......  0.010mm");
        EXPECT_EQ(port.row_text(7, 11, 35), "Pen Width Move Delta......  0.030mm");
        EXPECT_EQ(port.row_text(8, 11, 35), "Short Near Zero Lengh.....   5.00mm");
        EXPECT_EQ(port.row_text(9, 11, 35), "Max. Numb Relative Moves.     5    ");
        EXPECT_EQ(port.row_text(10, 11, 35), "Circle Check Radius.......  5.000mm");
        EXPECT_EQ(port.row_text(11, 11, 35), "Max. Relative Move.......   16000  ");
        EXPECT_EQ(port.row_text(12, 13, 55), "The following two lines are primarily for persons using");
        EXPECT_EQ(port.row_text(13, 13, 48), "ORCAD.  This has to do with how dashed lines are");
        EXPECT_EQ(port.row_text(14, 13, 54), "implemented.  Refer to the manual for proper settings.");
        EXPECT_EQ(port.row_text(16, 11, 35), "Line Type Divider.........  1.000  ");
        EXPECT_EQ(port.row_text(17, 11, 35), "Ignore IP Commands..Y/N...  NO     ");
        // The first field is active, the others in the field colour.
        for (int c = 39; c < 44; ++c) EXPECT_EQ(port.attr_at(6, c), active_attr);
        for (int r : {7, 8, 10, 16})
            for (int c = 39; c < 44; ++c) EXPECT_EQ(port.attr_at(r, c), field_attr) << r << "," << c;
        // The underline cursor starts on the first position of the first field.
        EXPECT_EQ(port.cursor(), (screen_cursor{6, 39, cursor_shape::underline}));
        EXPECT_EQ(port.row_text(22, 0, 74),
                  "Defines how close 2 positions are to be called identical (1/10 pen width) ");
        EXPECT_EQ(con.keys.accept_key, k::esc);
    });
    port.feed({k::ctrl_enter});
    ASSERT_TRUE(open_form());
    EXPECT_EQ(con.keys.accept_key, k::ctrl_enter);
    EXPECT_EQ(con.layer.open_count(), 1);
}

// There are eight fields, so seven Enters end on form row 12, the Ignore IP field. A value set
// before the form opens ("  7") is kept.
TEST_F(GeneralData, EnterThroughAllFieldsStoresEveryValue) {
    settings.set(setting_id::vector_resync_count, "  7");
    port.feed({k::enter, k::enter, k::enter, k::enter, k::enter, k::enter, k::enter});
    port.then([&] { expect_cursor_on(12); });
    // The change is made while the form is open. The stored 16000 shows that the form writes back
    // its own copy of every field when it closes.
    port.then([&] { settings.set(setting_id::max_rel_move, "99999"); });  // overwritten by the form's copy
    // Enter on the last field ends the form and stores. No bell means no field refused its value.
    port.feed({k::enter});
    ASSERT_TRUE(open_form());
    EXPECT_EQ(value(setting_id::nearzeromovedelta), "0.010");
    EXPECT_EQ(value(setting_id::short_near_vector_lengh), " 5.00");
    EXPECT_EQ(value(setting_id::vector_resync_count), "  7");
    EXPECT_EQ(value(setting_id::max_rel_move), "16000");
    EXPECT_EQ(value(setting_id::ignore_IP_cmd), "NO ");
    EXPECT_EQ(port.bells(), 0);
}

// The first typed digit clears the field and shows the digit before the fixed point.
TEST_F(GeneralData, DigitTypedIntoDistanceField) {
    struct typed {
        int key;
        const char* stored;
    };
    // '5' stays "5.   ". A lone '0' becomes "0.010" on Enter, the value the first test shows when
    // the form opens.
    for (const typed t : {typed{'5', "5.   "}, typed{'0', "0.010"}}) {
        SCOPED_TRACE(t.stored);
        // Each round starts from the defaults again, because the previous round stored its value.
        settings.apply_startup_defaults();
        port.feed({t.key});
        port.then([&] { EXPECT_EQ(port.row_text(6, 39, 5), std::string(1, static_cast<char>(t.key)) + ".   "); });
        port.feed({k::enter});
        port.then([&] {
            // Enter moves to form row 2, the second field.
            expect_cursor_on(2);
            EXPECT_EQ(port.row_text(6, 39, 5), t.stored);
        });
        port.feed({k::esc});
        ASSERT_TRUE(open_form());
        EXPECT_EQ(value(setting_id::nearzeromovedelta), t.stored);
    }
}

TEST_F(GeneralData, ShortLengthKeepsItsPicture) {
    // Two Downs reach the short length field. Its fourth digit fills the last position, which
    // moves the cursor on, and the leading zero shows as a blank.
    port.feed({k::down, k::down, '0', '0', '0', '0'});  // "00.00": the last position moves on
    port.then([&] {
        expect_cursor_on(4);
        EXPECT_EQ(port.row_text(8, 39, 5), " 0.01");
    });
    port.feed({k::esc});
    ASSERT_TRUE(open_form());
    EXPECT_EQ(value(setting_id::short_near_vector_lengh), " 0.01");
}

// 0.010 written with its point in the second column, as the "9.999"
// fields have it, is shown and kept as the same distance under "99.99":
// never with two points.
TEST_F(GeneralData, ShortLengthFromAFileIsRealignedToItsPoint) {
    settings.set(setting_id::short_near_vector_lengh, "0.010");
    port.then([&] { EXPECT_EQ(port.row_text(8, 39, 5), " 0.01"); });
    // Eight Enters pass all eight fields, and the last one ends the form with a store.
    port.feed(std::vector<int>(8, k::enter));
    ASSERT_TRUE(open_form());
    EXPECT_EQ(value(setting_id::short_near_vector_lengh), " 0.01");

    // Opened again: nothing moves any more.
    port.feed({k::esc});
    ASSERT_TRUE(open_form());
    EXPECT_EQ(value(setting_id::short_near_vector_lengh), " 0.01");
}

// Three Downs reach form row 4, the relative move count. Five Downs reach form row 6, the maximum
// relative move.
TEST_F(GeneralData, EmptiedCountFieldOnlyLeftByAbortKey) {
    for (int down : {3, 5}) {
        SCOPED_TRACE(down);
        settings.apply_startup_defaults();
        const int row = down == 3 ? 4 : 6;
        for (int i = 0; i < down; ++i) port.feed({k::down});
        // Five DELs empty the field. Enter, Down, Up and ESC all leave the cursor on it without a
        // bell.
        port.feed({k::del, k::del, k::del, k::del, k::del, k::enter, k::down, k::up, k::esc});
        port.then([&] {
            expect_cursor_on(row);
            EXPECT_EQ(port.bells(), 0);
        });
        // Ctrl+Enter does leave. The old "  5" and "16000" remain, so nothing was stored.
        port.feed({k::ctrl_enter});
        ASSERT_TRUE(open_form());
        EXPECT_EQ(value(setting_id::vector_resync_count), "  5");
        EXPECT_EQ(value(setting_id::max_rel_move), "16000");
    }
}

TEST_F(GeneralData, LetterOnLastPositionOfLastFieldClosesAndStores) {
    // Six Downs from the second field reach the last one.
    port.feed({k::down, '7'});  // pen width, cleared then 7
    for (int i = 0; i < 6; ++i) port.feed({k::down});
    // Lowercase "yes" fills all three positions and is stored as "YES". Filling the last position
    // closes the form with no key left in the script.
    port.feed({'y', 'e', 's'});
    ASSERT_TRUE(open_form());
    EXPECT_TRUE(port.script_done());
    EXPECT_EQ(value(setting_id::ignore_IP_cmd), "YES");
    EXPECT_EQ(value(setting_id::pen_width_move_delta), "7.   ");
}

TEST_F(GeneralData, F2MovesTheFormAndEditingGoesOn) {
    // The Down before F2 puts the cursor on form row 2. Right and Down move the window one column
    // and one row. ESC is ignored in move mode, and Enter ends it.
    port.feed({k::down, k::f2, k::right, k::down, k::esc});
    port.then([&] {
        // ESC does not end the mode inside a form: the outline is still out.
        EXPECT_EQ(port.row_text(24, 3, 26), " Use Arrows to Move Window");
    });
    port.feed({k::enter});
    port.then([&] {
        const window* w = con.layer.find(con.layer.current_window());
        ASSERT_NE(w, nullptr);
        // The window moved from (4,10) to (5,11).
        EXPECT_EQ(w->area.top, 5);
        EXPECT_EQ(w->area.left, 11);
        // The cursor keeps its form position: frame offset 1 plus form row 2 and form column 28.
        EXPECT_EQ(port.cursor().row, 5 + 1 + 2);
        EXPECT_EQ(port.cursor().col, 11 + 1 + 28);
        EXPECT_EQ(port.row_text(7 + 1, 40, 5), "0.030");
    });
    port.feed({'9'});
    // After '9' the cursor is at form column 30, because the digit and the fixed point are passed.
    port.then([&] { EXPECT_EQ(port.cursor().col, 11 + 1 + 30); });
    port.feed({k::esc});
    ASSERT_TRUE(open_form());
    EXPECT_EQ(value(setting_id::pen_width_move_delta), "9.   ");
    EXPECT_EQ(con.layer.open_count(), 1);
}

TEST_F(GeneralData, F1ShowsTheTopicOfTheFieldAndComesBack) {
    std::vector<std::string> asked;
    con.keys.help_hot_key = k::f1;
    con.keys.help_exit_key = k::esc;
    // Each F1 records the topic asked for and opens and closes a help window.
    con.keys.help_handler = [&] {
        asked.push_back(con.keys.current_help_key.value_or("(none)"));
        const int h = con.layer.open_window({.area = {2, 2, 10, 40}, .title = "Help", .options = win_border | win_shown | win_cursor, .scheme = 0});
        con.layer.close_window(h);
    };
    con.keys.current_help_key = "general_data";
    port.feed({k::right, k::right, k::f1});
    // In "0.010", the first Right skips the point at column 40 and the second lands on the next
    // digit, so the cursor is at form column 31.
    port.then([&] { expect_cursor_on(1, 28 + 3); });
    port.feed({k::down, k::down, k::down, k::f1, k::ctrl_enter});
    ASSERT_TRUE(open_form());
    // The topic follows the field: three Downs reach the relative move count. The form's topic key
    // is back afterwards.
    EXPECT_EQ(asked, (std::vector<std::string>{"nearzeromovedelta", "vector_resync_count"}));
    EXPECT_EQ(con.keys.current_help_key, "general_data");
}

}  // namespace
}  // namespace plv::test
