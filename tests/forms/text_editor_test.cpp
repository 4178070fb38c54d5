// The editing keys of a text field, through the headless terminal: each
// case types keys into one field, looks where the cursor stands, then
// accepts the form with ESC and reads the stored text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "form_fixture.h"

namespace plv::test {
namespace {

namespace k = plv::keys;

// A setting whose value holds n characters, for fields of that length.
setting_id setting_of_length(std::size_t n) {
    // Each case finds its setting from the length of its initial text, so that the setting keeps
    // that text at its full length. A length not listed here falls to the 14-character setting.
    switch (n) {
    case 1: return setting_id::polygon_swap_drive;
    case 2: return setting_id::label_buffer_space;
    case 3: return setting_id::vector_resync_count;
    case 4: return setting_id::max_number_lables;
    case 5: return setting_id::nearzeromovedelta;
    case 13: return setting_id::default_output_file;
    default: return setting_id::zip_program_commands;  // 14
    }
}

// standard clears the field on its first counted key and moves on past the last position; overtype
// only moves on.
constexpr unsigned standard = auto_advance | clear_on_first_key;
constexpr unsigned overtype = auto_advance;
// The edit positions of a field start at 0, so -1 cannot be taken for a position.
constexpr int next_field = -1;  // the cursor has moved on to the next field

// Picture characters, as the cases use them: 9 takes a digit; A takes a letter and raises its
// case; a takes a letter and keeps its case; X takes any character and raises its case; x takes
// any character and keeps it. Any other character is a literal. insert sets the program-wide
// insert mode before the field opens.
struct edit_case {
    const char* name;
    const char* picture;
    std::string initial;
    unsigned flags;
    bool insert;
    std::vector<int> keys;
    std::string stored;
    int cursor;  // edit position after the keys, or next_field
    int bells;
};

void PrintTo(const edit_case& c, std::ostream* os) { *os << c.name; }

class TextEditor : public FormFixture, public ::testing::WithParamInterface<edit_case> {};

TEST_P(TextEditor, KeysGiveTextAndCursor) {
    const edit_case& c = GetParam();
    const setting_id id = setting_of_length(c.initial.size());
    settings.set(id, c.initial);
    // This fails early if the setting does not keep the initial text exactly, blanks and length
    // included, so that any later mismatch comes from the editor.
    ASSERT_EQ(settings.value(id), c.initial);
    // The second field's value is checked at the end, to show that keys for the first field never
    // reach it, even when the cursor has moved on.
    settings.set(setting_id::sort_mode, "abc");
    con.layer.set_insert_mode(c.insert);

    const int w = open_form_window();
    form_builder form(con, settings);
    form.define_form_field(w, 1, 28, id, c.picture, {}, "first", "first_key", c.flags);
    form.define_form_field(w, 2, 28, setting_id::sort_mode, "xxx", {}, "second", "second_key", overtype);

    port.feed(c.keys);
    port.then([&] {
        // Moving on puts the cursor on the second field's first position, at window column 28 of
        // row 2.
        if (c.cursor == next_field) {
            EXPECT_EQ(port.cursor().row, screen_row(2));
            EXPECT_EQ(port.cursor().col, screen_col(28));
        } else {
            EXPECT_EQ(port.cursor().row, screen_row(1));
            EXPECT_EQ(port.cursor().col, screen_col(28 + c.cursor));
        }
        EXPECT_EQ(port.bells(), c.bells);
        // The field shows what the working text holds.
        if (c.cursor != next_field) {
            // The field shows the shorter of the text and the picture. With picture 999 and
            // "12345", three characters show ("23 " after Del), while the stored text keeps its
            // hidden tail "45".
            const std::size_t shown = std::min(c.initial.size(), std::string(c.picture).size());
            EXPECT_EQ(port.row_text(screen_row(1), screen_col(28), static_cast<int>(shown)),
                      c.stored.substr(0, shown));
        }
    });
    // ESC accepts the form: read_form returns the key, and the working text of the field is stored
    // into the setting.
    port.feed({k::esc});
    int ended = 0;
    ASSERT_TRUE(run([&] { ended = form.read_form(); }));
    EXPECT_EQ(ended, k::esc);
    EXPECT_EQ(settings.value(id), c.stored);
    EXPECT_EQ(settings.value(setting_id::sort_mode), "abc");
}

// cursor counts edit positions from the field's start, literals included. In 9.999 the dot is
// position 1, so Right from 0 lands on 2. bells counts every refused key, including beep-only keys
// such as Home, End and Tab.
const edit_case edit_cases[] = {
    // Cursor movement.
    {"RightSkipsLiteral", "9.999", "1.234", overtype, false, {k::right}, "1.234", 2, 0},
    {"RightOnLastBeeps", "999", "123", overtype, false, {k::right, k::right, k::right}, "123", 2, 1},
    {"LeftOnFirstBeeps", "999", "123", overtype, false, {k::left}, "123", 0, 1},
    {"LeftSkipsLiteral", "9.999", "1.234", overtype, false, {k::right, k::right, k::left, k::left}, "1.234", 0, 0},
    {"HomeEndTabBeep", "999", "123", standard, false, {k::home, k::end, k::tab}, "123", 0, 3},
    {"FunctionKeyBeeps", "999", "123", overtype, false, {k::f5, k::ctrl_left}, "123", 0, 2},
    // Del works within the run of equal picture characters.
    {"DelFirst", "999", "123", overtype, false, {k::del}, "23 ", 0, 0},
    {"DelMiddle", "99999", "12345", overtype, false, {k::right, k::del}, "1345 ", 1, 0},
    {"DelBeforeLiteralBlanksOnlyThatPosition", "9.999", "1.234", overtype, false, {k::del}, " .234", 0, 0},
    {"DelAfterLiteral", "9.999", "1.234", overtype, false, {k::right, k::del}, "1.34 ", 2, 0},
    {"DelRunEndsAtPictureChange", "99AA", "12AB", overtype, false, {k::del}, "2 AB", 0, 0},
    {"DelKeepsCharactersBeyondField", "999", "12345", overtype, false, {k::del}, "23 45", 0, 0},
    // Backspace.
    {"BackspaceOnFirstBeeps", "999", "123", overtype, false, {k::backspace}, "123", 0, 1},
    {"BackspaceOnLastNonBlank", "999", "123", overtype, false, {k::right, k::right, k::backspace}, "12 ", 2, 0},
    {"BackspaceOnLastBlank", "999", "12 ", overtype, false, {k::right, k::right, k::backspace}, "1  ", 1, 0},
    {"BackspaceMiddle", "99999", "12345", overtype, false, {k::right, k::right, k::backspace}, "1345 ", 1, 0},
    {"BackspaceOverLiteral", "9.999", "1.234", overtype, false, {k::right, k::backspace}, " .234", 0, 0},
    // Characters in overwrite mode.
    {"OverwriteAdvances", "999", "123", overtype, false, {'4'}, "423", 1, 0},
    {"OvertypeYReplacesOnlyN", "AAA", "NO ", overtype, false, {'Y'}, "YO ", 1, 0},
    {"UpperPictureRaisesCase", "AAA", "NO ", overtype, false, {'y'}, "YO ", 1, 0},
    {"LowerPictureKeepsCase", "aaa", "NO ", overtype, false, {'y'}, "yO ", 1, 0},
    {"XAdmitsAnythingRaisesCase", "XXX", "abc", overtype, false, {'d', '.'}, "D.c", 2, 0},
    {"xKeepsCase", "xxx", "ABC", overtype, false, {'d', ' '}, "d C", 2, 0},
    {"NineRefusesLetter", "999", "123", overtype, false, {'a'}, "123", 0, 1},
    {"ALetterRefusesDigit", "AAA", "NO ", overtype, false, {'1'}, "NO ", 0, 1},
    {"TypingSkipsLiteral", "9.999", "1.234", overtype, false, {'5'}, "5.234", 2, 0},
    // Characters in insert mode.
    {"InsertShiftsRun", "99999", "12345", overtype, true, {'9'}, "91234", 1, 0},
    {"InsertInLastRunLosesItsEnd", "999", "123", overtype, true, {'9'}, "912", 1, 0},
    {"InsertRunEndsAtCursor", "9.999", "1.234", overtype, true, {'5'}, "5.234", 2, 0},
    {"InsertAfterLiteral", "9.999", "1.234", overtype, true, {k::right, '9'}, "1.923", 3, 0},
    {"InsertStopsAtPictureChange", "99AA", "12AB", overtype, true, {'7'}, "71AB", 1, 0},
    // clear_on_first_key.
    {"StandardClearsOnFirstLetter", "AAA", "NO ", standard, false, {'Y'}, "Y  ", 1, 0},
    {"StandardClearKeepsLiteral", "9.999", "1.234", standard, false, {'5'}, "5.   ", 2, 0},
    {"RefusedFirstKeyStillClears", "999", "123", standard, false, {' '}, "   ", 0, 1},
    {"BeepOnlyKeyDoesNotCount", "999", "123", standard, false, {k::home, '4'}, "4  ", 1, 1},
    {"RightCountsAsFirstKey", "999", "123", standard, false, {k::right, '4'}, "143", 2, 0},
    {"DelCountsAsFirstKey", "999", "123", standard, false, {k::del, '4'}, "43 ", 1, 0},
    {"InsCountsAsFirstKey", "999", "123", standard, true, {k::ins, '4'}, "423", 1, 0},
    {"OnlyTheFirstKeyClears", "999", "123", standard, false, {'4', '5'}, "45 ", 2, 0},
    {"ClearBlanksCharactersBeyondField", "xxx", "ABCDE", standard, false, {'z'}, "z    ", 1, 0},
    {"ClearBlanksAHiddenTailAlone", "xxx", "   DE", standard, false, {'z'}, "z    ", 1, 0},
    {"EditWithoutClearKeepsBeyondField", "xxx", "ABCDE", overtype, false, {'z'}, "zBCDE", 1, 0},
    {"BlankFieldIsNotCleared", "9.999", " .   ", standard, false, {'5'}, "5.   ", 2, 0},
    // auto_advance.
    {"CharacterOnLastPositionMovesOn", "999", "123", overtype, false, {k::right, k::right, '9'}, "129", next_field, 0},
    {"InsertOnLastPositionMovesOn", "999", "123", overtype, true, {k::right, k::right, '9'}, "129", next_field, 0},
    {"OnePositionFieldMovesOn", "a", " ", standard, false, {'q'}, "q", next_field, 0},
    {"PictureLongerThanSetting", "99", "1", standard, false, {'2'}, "2", next_field, 0},
    {"RefusedCharacterOnLastStays", "999", "123", overtype, false, {k::right, k::right, 'x'}, "123", 2, 1},
    {"NoAutoAdvanceStaysOnLast", "999", "123", 0, false, {k::right, k::right, '9', '8'}, "128", 2, 0},
};

INSTANTIATE_TEST_SUITE_P(Keys, TextEditor, ::testing::ValuesIn(edit_cases),
                         [](const auto& p) { return std::string(p.param.name); });

// Ins switches insert mode for the whole program: the cursor becomes a
// block, and the mode holds in the next field and the next form.
TEST_F(FormFixture, InsertModeLastsAcrossFieldsAndForms) {
    settings.set(setting_id::vector_resync_count, "123");
    settings.set(setting_id::polygon_swap_threshold, "456");
    int w = open_form_window();
    {
        form_builder form(con, settings);
        // Only auto_advance is set, so neither field clears on its first key, and the digit typed
        // below is inserted rather than replacing the text.
        form.define_form_field(w, 1, 28, setting_id::vector_resync_count, "999", {}, "", "a", auto_advance);
        form.define_form_field(w, 2, 28, setting_id::polygon_swap_threshold, "999", {}, "", "b", auto_advance);
        port.then([&] { EXPECT_EQ(port.cursor().shape, cursor_shape::underline); });
        port.feed({k::ins});
        port.then([&] { EXPECT_EQ(port.cursor().shape, cursor_shape::block); });
        // In insert mode, 9 typed on the second field shifts "456" right and loses its last digit,
        // which gives "945".
        port.feed({k::down, '9', k::esc});
        ASSERT_TRUE(run([&] { form.read_form(); }));
    }
    // Insert mode outlives the form in con.layer, and the next form starts in it with a block
    // cursor.
    EXPECT_TRUE(con.layer.insert_mode());
    EXPECT_EQ(settings.value(setting_id::polygon_swap_threshold), "945");
    con.layer.close_window(w);
    con.keys.swap_form_keys();

    w = open_form_window();
    form_builder next(con, settings);
    next.define_form_field(w, 1, 28, setting_id::vector_resync_count, "999", {}, "", "a", auto_advance);
    port.then([&] { EXPECT_EQ(port.cursor().shape, cursor_shape::block); });
    // 7 is inserted into "123", giving "712". Ins then turns insert mode off, and the cursor shape
    // goes back to underline.
    port.feed({'7', k::ins});
    port.then([&] { EXPECT_EQ(port.cursor().shape, cursor_shape::underline); });
    // In overwrite mode, 8 replaces position 1, so "712" becomes "782".
    port.feed({'8', k::esc});
    ASSERT_TRUE(run([&] { next.read_form(); }));
    EXPECT_FALSE(con.layer.insert_mode());
    EXPECT_EQ(settings.value(setting_id::vector_resync_count), "782");
}

// A field whose text has no edit position takes no characters.
TEST_F(FormFixture, FieldWithoutEditPositionsOnlyBeeps) {
    settings.set(setting_id::vector_resync_count, "123");
    const int w = open_form_window();
    form_builder form(con, settings);
    form.define_form_field(w, 1, 28, setting_id::vector_resync_count, "...", {}, "", "a", auto_advance);
    port.feed({'1', k::del, k::backspace, k::left, k::esc});
    ASSERT_TRUE(run([&] { form.read_form(); }));
    EXPECT_EQ(port.bells(), 4);
    EXPECT_EQ(settings.value(setting_id::vector_resync_count), "...");
}

}  // namespace
}  // namespace plv::test
