// The Disc Parameters form as the Edit menu opens it. Its window stands one
// column further left than the other forms': content column c is screen
// column 10 + c.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "form_fixture.h"
#include "forms/forms.h"

namespace plv::test {
namespace {

namespace k = plv::keys;

// Maps a content column of this form to a screen column; the first field's column 42 gives screen
// column 52, where the cursor is expected when the form opens.
constexpr int disc_col(int col) { return 10 + col; }

class DiscParameters : public FormFixture {
protected:
    // True only when the form returned before the key script ran out; the form's own return value
    // must also be 0.
    bool open_form() {
        return run([&] { EXPECT_EQ(disc_parameters_form(con, settings), 0); });
    }
    // Reads a setting back after the form has ended, to see what accepting or abandoning stored.
    std::string value(setting_id id) const { return settings.value(id); }
    // Only the column differs from the other forms: the row still goes through the fixture's
    // screen_row, so content row 0, column 42 is screen row 5, column 52.
    void expect_cursor_on(int row, int col) {
        EXPECT_EQ(port.cursor().row, screen_row(row));
        EXPECT_EQ(port.cursor().col, disc_col(col));
    }
};

// The queued check runs while the form waits for its first key, so it sees the first drawing with
// the cursor on the first field and that field's help line on row 22.
TEST_F(DiscParameters, OpensWithLabelsAndValues) {
    // Set with trailing blanks so that the zip program field row can be compared over its full
    // eight characters.
    settings.set(setting_id::zip_program_name, "PKZIP   ");
    port.then([&] {
        EXPECT_EQ(port.screen().at(4, 9).ch, 201);
        EXPECT_EQ(port.screen().at(20, 71).ch, 188);
        EXPECT_NE(port.row_text(4, 9, 63).find("PLOVIK Disc I/O Parameters"), std::string::npos);
        EXPECT_EQ(port.row_text(5, 10, 53), "Default Output File Name..................PLOVIK.OUT ");
        EXPECT_EQ(port.row_text(6, 10, 45), "Rename Output file to Input file name.Y/N.YES");
        EXPECT_EQ(port.row_text(8, 10, 58), "If you use data compression programs to shrink the size of");
        EXPECT_EQ(port.row_text(11, 10, 58), "compression program.  Please refer to the manual for full ");
        EXPECT_EQ(port.row_text(12, 10, 37), "details as to how to use this option.");
        EXPECT_EQ(port.row_text(15, 10, 51), "Add Output File to Compressed file........Y/N.. NO ");
        EXPECT_EQ(port.row_text(16, 10, 56), "Compression File Name (must be pathed in)...... PKZIP   ");
        EXPECT_EQ(port.row_text(17, 10, 49), "Compression File Program parameters............  ");
        EXPECT_EQ(port.row_text(18, 10, 49), "Compression File to add output to..............  ");
        EXPECT_EQ(port.cursor(), (screen_cursor{5, 52, cursor_shape::underline}));
        EXPECT_EQ(port.row_text(22, 0, 61), "Name of default output file.  Defaults set this to PLOVIK.OUT");
    });
    // Ctrl+Enter abandons here, because the form keys are swapped, so nothing typed is stored.
    port.feed({k::ctrl_enter});
    ASSERT_TRUE(open_form());
    // Only the fixture's status window is left open, so the form closed its own window on the way
    // out.
    EXPECT_EQ(con.layer.open_count(), 1);
}

// One typed-name scenario: which field, its starting value, what is typed, which keys follow, and
// what should be stored with how many bells.
struct name_case {
    const char* name;
    int field;  // downs from the first field
    std::string initial;
    std::string typed;
    // Extra keys after typing, such as Enter to leave the field; when empty, the Esc that follows
    // validates and stores the field.
    std::vector<int> keys_after;
    setting_id setting;
    std::string stored;
    // One bell for each typed character the field refuses.
    int bells;
};

// Lets gtest print a failing case by its name instead of the struct's bytes.
void PrintTo(const name_case& c, std::ostream* os) { *os << c.name; }

class DiscName : public DiscParameters, public ::testing::WithParamInterface<name_case> {};

// The initial value is set before the form opens, so the field starts from it; Esc then accepts,
// which validates the current field and stores every field.
TEST_P(DiscName, TypedNameIsStored) {
    const name_case& c = GetParam();
    settings.set(c.setting, c.initial);
    // Each Down moves one field stop; counting from 0, stop 3 is the program name, 4 the program
    // commands and 5 the zip file.
    for (int i = 0; i < c.field; ++i) port.feed({k::down});
    port.type(c.typed);
    port.feed(c.keys_after);
    port.feed({k::esc});
    ASSERT_TRUE(open_form());
    EXPECT_EQ(value(c.setting), c.stored);
    EXPECT_EQ(port.bells(), c.bells);
}

// In ProgramNameRefusesDigitsAndPathCharacters, "p1k.z:i\\p" has four refused characters (1, '.',
// ':' and '\'), hence four bells, and the kept letters become "PKZIP" padded to eight. Each stored
// value is as long as its initial value: "a b .c" over 13 characters gives "AB.C" and nine blanks.
INSTANTIATE_TEST_SUITE_P(
    Names, DiscName,
    ::testing::Values(
        name_case{"OutputFileRaisedToUpperCase", 0, "PLOVIK.OUT ", "out.plt", {k::enter},
                  setting_id::default_output_file, "OUT.PLT    ", 0},
        name_case{"OutputFileInnerBlanksSqueezed", 0, "PLOVIK.OUT   ", "a b .c", {k::enter},
                  setting_id::default_output_file, "AB.C         ", 0},
        name_case{"ZipFileInnerBlanksSqueezed", 5, "        ", "z 1 x", {}, setting_id::zip_file, "Z1X     ", 0},
        name_case{"ProgramNameRefusesDigitsAndPathCharacters", 3, "        ", "p1k.z:i\\p", {},
                  setting_id::zip_program_name, "PKZIP   ", 4},
        name_case{"ProgramCommandsKeepBlanksRaiseCase", 4, "              ", "-a -r", {},
                  setting_id::zip_program_commands, "-A -R         ", 0},
        // Typed afresh over a longer value: nothing of the old one is left,
        // also where the field does not show it.
        name_case{"ProgramCommandsTypedOverHiddenEnd", 4, "-a         xyz", "-ex", {},
                  setting_id::zip_program_commands, "-EX           ", 0},
        name_case{"ProgramCommandsShortenedToA", 4, "-EX -RP C:\\TMP", "-a", {},
                  setting_id::zip_program_commands, "-A            ", 0},
        name_case{"OutputFileTypedOverThirteen", 0, "PLOVIK_OUT.PL", "a.out", {},
                  setting_id::default_output_file, "A.OUT        ", 0}),
    [](const auto& p) { return std::string(p.param.name); });

// The value has 13 characters but only 12 are shown; Enter validates and squeezes out the inner
// blank, so the hidden Z moves into the twelfth visible position and a blank takes the thirteenth.
TEST_F(DiscParameters, HiddenThirteenthCharacterMovesIntoView) {
    settings.set(setting_id::default_output_file, "AB CDEFGHIJKZ");
    port.then([&] { EXPECT_EQ(port.row_text(5, 52, 13), "AB CDEFGHIJK "); });
    port.feed({k::enter});
    port.then([&] { EXPECT_EQ(port.row_text(5, 52, 13), "ABCDEFGHIJKZ "); });
    port.feed({k::esc});
    ASSERT_TRUE(open_form());
    EXPECT_EQ(value(setting_id::default_output_file), "ABCDEFGHIJKZ ");
}

// One cursor-movement scenario over the default output file field, which stops at the last
// character of the loaded value.
struct length_case {
    const char* name;
    std::string initial;
    // Number of Right presses from the first position.
    int rights;
    int position;  // edit position reached
    // One bell for each Right pressed when already on the last edit position.
    int bells;
};

void PrintTo(const length_case& c, std::ostream* os) { *os << c.name; }

class DiscLength : public DiscParameters, public ::testing::WithParamInterface<length_case> {};

// The cursor column is 42 plus the edit position; with "PLOVIK.OUT " (11 characters) ten Rights
// reach position 10 and an eleventh only rings the bell.
TEST_P(DiscLength, OutputFileEditPositions) {
    const length_case& c = GetParam();
    settings.set(setting_id::default_output_file, c.initial);
    for (int i = 0; i < c.rights; ++i) port.feed({k::right});
    port.then([&] {
        expect_cursor_on(0, 42 + c.position);
        EXPECT_EQ(port.bells(), c.bells);
    });
    port.feed({k::ctrl_enter});
    ASSERT_TRUE(open_form());
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, DiscLength,
    ::testing::Values(
        // Start-up defaults: eleven characters, so eleven edit positions.
        length_case{"DefaultReachesEleventh", "PLOVIK.OUT ", 10, 10, 0},
        length_case{"DefaultStopsAtEleventh", "PLOVIK.OUT ", 11, 10, 1},
        // A loaded file holds thirteen: twelve shown and editable.
        length_case{"LoadedReachesTwelfth", "PLOVIK.OUT   ", 11, 11, 0},
        length_case{"LoadedStopsAtTwelfth", "PLOVIK.OUT   ", 12, 11, 1}),
    [](const auto& p) { return std::string(p.param.name); });

// Eleven characters fill every position of the eleven-character default, so auto-advance moves to
// the rename field at row 1, column 42; Esc then stores the name with no blank left over.
TEST_F(DiscParameters, ElevenCharactersFillTheDefaultFieldAndMoveOn) {
    port.type("ABCDEFGHIJK");
    port.then([&] { expect_cursor_on(1, 42); });
    port.feed({k::esc});
    ASSERT_TRUE(open_form());
    EXPECT_EQ(value(setting_id::default_output_file), "ABCDEFGHIJK");
}

// Two Downs reach the add-to-zip field, where "Y" is stored as "YES"; three more reach the zip
// file field, whose eight positions "plots" and "abc" fill, and filling the last field ends the
// form without Esc. The rename field is passed through by Down but keeps its value.
TEST_F(DiscParameters, LastFieldFullClosesAndStoresAll) {
    const std::string rename = value(setting_id::rename_output_to_input);
    port.feed({k::down, k::down});
    port.type("Y");
    port.feed({k::down, k::down, k::down});
    port.type("plots");
    port.type("abc");
    ASSERT_TRUE(open_form());
    EXPECT_EQ(value(setting_id::add_output_to_zip), "YES");
    EXPECT_EQ(value(setting_id::zip_file), "PLOTSABC");
    EXPECT_EQ(value(setting_id::rename_output_to_input), rename);
}

}  // namespace
}  // namespace plv::test
