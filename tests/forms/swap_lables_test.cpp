// The Swap File and Lables forms as the Edit menu opens them.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "form_fixture.h"
#include "forms/forms.h"

namespace plv::test {
namespace {

namespace k = plv::keys;

class FormTest : public FormFixture {
protected:
    // Runs a form until it returns; false when the script ran out first.
    bool open_form(form_routine form) {
        // The form's return value is checked inside the run, so a form that returns nonzero fails
        // the test even when the script ends it in the usual way.
        return run([&] { EXPECT_EQ(form(con, settings), 0); });
    }
    // Row and column are counted inside the form window and turned into screen coordinates by
    // screen_row and screen_col; the drive field at screen (11,46), for example, is (6,35) here.
    void expect_cursor_on(int row, int col) {
        EXPECT_EQ(port.cursor().row, screen_row(row)) << "row " << row;
        EXPECT_EQ(port.cursor().col, screen_col(col)) << "col " << col;
    }
    std::string value(setting_id id) const { return settings.value(id); }
};

// ---- Swap File ----

using SwapFile = FormTest;

// The checks are queued before Ctrl+Enter, so they see the form as first drawn, waiting on its
// first field; the values shown are those the fixture's settings start with.
TEST_F(SwapFile, OpensWithLabelsValuesAndFirstHelpLine) {
    port.then([&] {
        EXPECT_EQ(port.screen().at(4, 10).ch, 201);
        EXPECT_EQ(port.screen().at(17, 70).ch, 188);
        EXPECT_NE(port.row_text(4, 10, 61).find("Vector Buffering to Disc"), std::string::npos);
        EXPECT_EQ(port.row_text(6, 11, 46), "Swap Polylines to Disc................Y/N. YES");
        EXPECT_EQ(port.row_text(8, 11, 46), "Collapse Rectangles to Single Command.Y/N. NO ");
        EXPECT_EQ(port.row_text(10, 18, 45), "-----------  Swapping Options  --------------");
        EXPECT_EQ(port.row_text(11, 11, 36), "Drive to swap to.................   ");
        EXPECT_EQ(port.row_text(12, 11, 38), "Swapping Threshold...............  005");
        EXPECT_EQ(port.row_text(13, 11, 38), "Print Swapping Statistics....Y/N.  NO ");
        // The drive value is a single blank, so only the field attribute shows that the field is
        // there.
        EXPECT_EQ(port.attr_at(11, 46), field_attr);  // the blank drive field
        // The cursor starts on the first position of the first field, with the underline shape
        // that overwrite mode gives.
        EXPECT_EQ(port.cursor(), (screen_cursor{6, 54, cursor_shape::underline}));
        EXPECT_EQ(port.row_text(22, 0, 58), "Swap Connected line segments to disc.  Increases capacity.");
    });
    port.feed({k::ctrl_enter});
    ASSERT_TRUE(open_form(swap_file_form));
    // After the form returns, one window is left open: the form has closed its own.
    EXPECT_EQ(con.layer.open_count(), 1);
    // The key that ended the form is kept in con.keys.accept_key.
    EXPECT_EQ(con.keys.accept_key, k::ctrl_enter);
}

// One drive-field case: the stored drive value, the keys typed into the field, the value stored
// after ESC, whether the cursor went on to the threshold field, and the expected bell count.
struct drive_case {
    const char* name;
    std::string initial;
    std::vector<int> keys;
    std::string stored;
    bool moved_on;
    int bells;
};

void PrintTo(const drive_case& c, std::ostream* os) { *os << c.name; }

class SwapDrive : public FormTest, public ::testing::WithParamInterface<drive_case> {};

// Two Enters pass the two Y/N fields and reach the drive field, the third field; the case's keys
// go there, and ESC then ends the form.
TEST_P(SwapDrive, OnePositionDriveField) {
    const drive_case& c = GetParam();
    settings.set(setting_id::polygon_swap_drive, c.initial);
    port.feed({k::enter, k::enter});
    port.feed(c.keys);
    port.then([&] {
        expect_cursor_on(c.moved_on ? 7 : 6, 35);
        EXPECT_EQ(port.bells(), c.bells);
    });
    port.feed({k::esc});
    ASSERT_TRUE(open_form(swap_file_form));
    EXPECT_EQ(value(setting_id::polygon_swap_drive), c.stored);
}

// A letter is kept in the case it was typed in and, filling the one position, moves the cursor on;
// a digit is refused with one bell, but the first key has already cleared the field, so a blank is
// stored; Del blanks it without a bell.
INSTANTIATE_TEST_SUITE_P(
    Drive, SwapDrive,
    ::testing::Values(drive_case{"LowerCaseKeptAndMovesOn", " ", {'d'}, "d", true, 0},
                      drive_case{"UpperCaseKeptAndMovesOn", "c", {'E'}, "E", true, 0},
                      drive_case{"DigitBlanksThenBeeps", "C", {'5'}, " ", false, 1},
                      drive_case{"DelBlanksForCurrentDrive", "C", {k::del}, " ", false, 0}),
    [](const auto& p) { return std::string(p.param.name); });

// Four Downs reach the fifth and last field, Print Swapping Statistics. Y over "NO " shows "YO "
// with the cursor on the second position, so this field does not clear on the first key; Enter
// then stores YES.
TEST_F(SwapFile, OvertypeYOverNoGivesYesAndEndsForm) {
    settings.set(setting_id::collapse_rectangles, "YES");
    port.feed({k::down, k::down, k::down, k::down});
    port.type("Y");
    port.then([&] {
        EXPECT_EQ(port.row_text(13, 46, 3), "YO ");
        expect_cursor_on(8, 36);
    });
    port.feed({k::enter});
    ASSERT_TRUE(open_form(swap_file_form));
    EXPECT_EQ(value(setting_id::print_poly_swap_stats), "YES");
    // Enter on the last field stores every field.
    EXPECT_EQ(value(setting_id::collapse_rectangles), "YES");
    // Collapse Rectangles was set to YES and the threshold left at 005, so both show that storing
    // every field leaves unedited values as they were.
    EXPECT_EQ(value(setting_id::polygon_swap_threshold), "005");
}

// Three letters fill the last field, and moving on past the last field ends the form without any
// Enter or ESC.
TEST_F(SwapFile, ThirdLetterInLastFieldClosesAndStores) {
    port.feed({k::down, k::down, k::down, k::down});
    port.type("YES");
    ASSERT_TRUE(open_form(swap_file_form));
    EXPECT_EQ(value(setting_id::print_poly_swap_stats), "YES");
}

// The x typed into the drive field is discarded: after Ctrl+Enter the whole settings block equals
// the copy taken before.
TEST_F(SwapFile, CtrlEnterStoresNothing) {
    const settings_block before = settings;
    port.feed({k::enter, k::enter, 'x', k::ctrl_enter});
    ASSERT_TRUE(open_form(swap_file_form));
    EXPECT_EQ(settings, before);
}

// ---- Lables ----

using Lables = FormTest;

TEST_F(Lables, OpensWithLabelsAndValues) {
    port.then([&] {
        EXPECT_EQ(port.screen().at(4, 10).ch, 201);
        EXPECT_EQ(port.screen().at(20, 70).ch, 188);
        EXPECT_NE(port.row_text(4, 10, 61).find("PLOVIK Label Parameters"), std::string::npos);
        EXPECT_EQ(port.row_text(6, 11, 41), "Label Commands Processed.....Y/N..... NO ");
        EXPECT_EQ(port.row_text(7, 11, 41), "Ignore Single Space Lables...Y/N..... YES");
        EXPECT_EQ(port.row_text(8, 11, 41), "Print Lables Stats...........Y/N..... NO ");
        EXPECT_EQ(port.row_text(9, 11, 41), "Map Font 0 to Font 99........Y/N..... YES");
        EXPECT_EQ(port.row_text(11, 15, 43), "--- Relative Label Positioning Commands ---");
        EXPECT_EQ(port.row_text(12, 11, 43), "Position Lables in Relative Mode..Y/N.  YES");
        EXPECT_EQ(port.row_text(13, 11, 43), "Max Number Relative Moves.............  20 ");
        EXPECT_EQ(port.row_text(15, 26, 35), "------- Label Buffer Sizes --------");
        EXPECT_EQ(port.row_text(16, 11, 49), "Max Number Lables in Memory at one time..... 1000");
        EXPECT_EQ(port.row_text(17, 11, 47), "Max kb to store lables...................... 32");
        EXPECT_EQ(port.row_text(22, 0, 54), "Process any Label Commands.  See help for more details");
    });
    port.feed({k::ctrl_enter});
    ASSERT_TRUE(open_form(lables_form));
    EXPECT_EQ(con.layer.open_count(), 1);
}

// Three Enters reach the fourth Y/N field. Down and Up both step over the divider rows, from
// (4,38) to (7,40) and back, and the help line follows the field. Enter passes through the
// relative-move fields to the buffer counts at (11,45) and (12,45), with no bell along the way.
TEST_F(Lables, MovesPastTheLabelRowsInOrder) {
    port.feed({k::enter, k::enter, k::enter});
    port.then([&] { expect_cursor_on(4, 38); });
    port.feed({k::down});
    port.then([&] {
        expect_cursor_on(7, 40);
        EXPECT_EQ(port.row_text(22, 0, 63), "Use Relative Positioning for lables.  Reduces output file size.");
    });
    port.feed({k::enter});
    port.then([&] { expect_cursor_on(8, 40); });
    port.feed({k::enter});
    port.then([&] {
        expect_cursor_on(11, 45);
        EXPECT_EQ(port.row_text(22, 0, 76),
                  "Number of individual label commands to buffer before outputing (10 to 2,000)");
    });
    port.feed({k::down});
    port.then([&] {
        expect_cursor_on(12, 45);
        EXPECT_EQ(port.row_text(22, 0, 78),
                  "Amount of memory to allocate to label text buffer in kilobytes (range 3 to 64)");
    });
    port.feed({k::up, k::up, k::up});
    port.then([&] { expect_cursor_on(7, 40); });
    port.feed({k::up});
    port.then([&] { expect_cursor_on(4, 38); });
    port.feed({k::ctrl_enter});
    ASSERT_TRUE(open_form(lables_form));
    EXPECT_EQ(port.bells(), 0);
}

// The count field takes 10 to 2000 and the buffer field 3 to 64. A value out of range is clamped
// and written left-aligned: 5 becomes "10  " and 2500 becomes "2000", while "02" becomes "3 ".
// Each pass runs the form again on the settings the last pass stored.
TEST_F(Lables, BufferSizesKeptInRangeElseClamped) {
    const struct {
        const char* count;
        const char* count_stored;
        const char* space;
        const char* space_stored;
    } cases[] = {
        {"500", "500 ", "25", "25"},
        {"5", "10  ", "99", "64"},
        {"2", "10  ", "02", "3 "},
        {"2500", "2000", "7", "7 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        // Six Enters go from the first field to the count field, the seventh of eight.
        port.feed({k::enter, k::enter, k::enter, k::enter, k::enter, k::enter});
        port.type(c.count);
        // A four-digit count fills the field and moves on by itself; a shorter one needs Enter.
        if (std::string_view(c.count).size() < 4) port.feed({k::enter});
        port.then([&] {
            // The count field already shows the checked value once the cursor has left it, before
            // the form ends.
            EXPECT_EQ(port.row_text(16, 56, 4), c.count_stored);
            expect_cursor_on(12, 45);
        });
        // The buffer field is the last field, so two digits end the form; one digit needs Enter.
        port.type(c.space);  // filling the last field ends the form
        if (std::string_view(c.space).size() < 2) port.feed({k::enter});
        ASSERT_TRUE(open_form(lables_form));
        EXPECT_EQ(value(setting_id::max_number_lables), c.count_stored);
        EXPECT_EQ(value(setting_id::label_buffer_space), c.space_stored);
    }
}

// Five Downs reach the sixth field. Two Dels empty its text, and Enter on the empty field is
// refused with no bell, so the cursor stays there. The 7 typed afterwards is stored left-aligned
// as "7  ".
TEST_F(Lables, EmptiedResyncCountKeepsTheCursorSilently) {
    port.feed({k::down, k::down, k::down, k::down, k::down});
    port.feed({k::del, k::del, k::enter});
    port.then([&] {
        expect_cursor_on(8, 40);
        EXPECT_EQ(port.bells(), 0);
    });
    port.type("7");
    port.feed({k::esc});
    ASSERT_TRUE(open_form(lables_form));
    EXPECT_EQ(value(setting_id::label_resync_count), "7  ");
}

}  // namespace
}  // namespace plv::test
