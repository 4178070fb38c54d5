// Moving between fields, validation on leaving, and how a form ends: what
// is stored, what the screen shows, and what the keyboard is left with.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "form_fixture.h"
#include "forms/validators.h"

namespace plv::test {
namespace {

namespace k = plv::keys;

// Two fields: a label buffer size ("03", in range, so kept as loaded) and a
// count that may not be left blank.
class TwoFieldForm : public FormFixture {
protected:
    // Values are set before the fields are defined, because define_form_field loads each field's
    // working text from settings at that moment.
    void SetUp() override {
        settings.set(setting_id::label_buffer_space, "03");
        settings.set(setting_id::vector_resync_count, "  5");
        // open_form_window also swaps the form keys, so Esc accepts and Ctrl+Enter abandons in
        // every test below.
        w = open_form_window();
        // auto_advance moves to the next field once the last position is filled;
        // clear_on_first_key blanks the field when the first character is typed into it.
        form.define_form_field(w, 1, 28, setting_id::label_buffer_space, "99", range_3_64_validator,
                               "Buffer help line", "label_buffer_space", auto_advance | clear_on_first_key);
        form.define_form_field(w, 3, 28, setting_id::vector_resync_count, "999", not_blank_validator,
                               "Count help line", "vector_resync_count", auto_advance | clear_on_first_key);
    }

    // Returns the key that ended the form, or -1 with a failed expectation when the key script
    // runs out first.
    int read() {
        int key = -1;
        EXPECT_TRUE(run([&] { key = form.read_form(); }));
        return key;
    }

    // With the fixture window at top 4 and left 10, content row 1, column 28 is screen row 6,
    // column 39.
    void expect_cursor(int row, int col) {
        EXPECT_EQ(port.cursor().row, screen_row(row));
        EXPECT_EQ(port.cursor().col, screen_col(col));
    }

    // Handle of the form window, needed by each define_form_field call.
    int w = 0;
    // Fields are read in the order they are defined: Down goes from the first to the second.
    form_builder form{con, settings};
};

// Defining a field draws its value at once, before read_form runs.
TEST_F(TwoFieldForm, DefiningDrawsValuesInFieldColour) {
    EXPECT_EQ(con.layer.screen().at(screen_row(1), screen_col(28)).ch, '0');
    EXPECT_EQ(con.layer.screen().at(screen_row(1), screen_col(29)).ch, '3');
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(con.layer.screen().at(screen_row(3), screen_col(28 + c)).attr, field_attr);
        EXPECT_EQ(con.layer.screen().at(screen_row(3), screen_col(28 + c)).ch, "  5"[c]);
    }
    // fields() holds the working copies; the first still has the text as loaded.
    EXPECT_EQ(form.fields().size(), 2u);
    EXPECT_EQ(form.fields()[0].text, "03");
}

// The help key set before the form is saved and restored; while reading, it follows the active
// field, and when the form ends, the help line on row 22 is blanked.
TEST_F(TwoFieldForm, ActiveFieldHelpLineAndHelpKey) {
    con.keys.current_help_key = "outer";
    port.then([&] {
        expect_cursor(1, 28);
        EXPECT_EQ(port.attr_at(screen_row(1), screen_col(28)), active_attr);
        EXPECT_EQ(port.attr_at(screen_row(3), screen_col(28)), field_attr);
        // Reading 20 columns also checks that the rest of the help row is blank.
        EXPECT_EQ(port.row_text(22, 0, 20), "Buffer help line    ");
        EXPECT_EQ(con.keys.current_help_key, "label_buffer_space");
    });
    port.feed({k::down});
    port.then([&] {
        expect_cursor(3, 28);
        EXPECT_EQ(port.attr_at(screen_row(1), screen_col(28)), field_attr);
        EXPECT_EQ(port.attr_at(screen_row(3), screen_col(28)), active_attr);
        EXPECT_EQ(port.row_text(22, 0, 20), "Count help line     ");
        EXPECT_EQ(con.keys.current_help_key, "vector_resync_count");
    });
    port.feed({k::esc});
    read();
    EXPECT_EQ(con.keys.current_help_key, "outer");
    EXPECT_EQ(con.layer.screen().at(22, 0).ch, ' ');
    EXPECT_EQ(con.layer.screen().at(22, 1).ch, ' ');
}

// Down validates the first field ("03" is in range, so it is kept); '7' clears the second field to
// "7  "; Esc validates that field and then stores both.
TEST_F(TwoFieldForm, AcceptKeyValidatesCurrentFieldAndStoresAll) {
    port.feed({k::down, '7', k::esc});
    EXPECT_EQ(read(), k::esc);
    EXPECT_EQ(settings.value(setting_id::label_buffer_space), "03");  // in range: as loaded
    EXPECT_EQ(settings.value(setting_id::vector_resync_count), "7  ");
    // read_form leaves its field list empty once the form ends.
    EXPECT_TRUE(form.fields().empty());
}

TEST_F(TwoFieldForm, AcceptKeyStoresUnchangedFieldsToo) {
    settings.set(setting_id::label_buffer_space, "10");  // changed behind the form's back
    port.feed({k::esc});
    read();
    // The working text goes over the setting.
    EXPECT_EQ(settings.value(setting_id::label_buffer_space), "03");
    EXPECT_EQ(settings.value(setting_id::vector_resync_count), "  5");
}

// Ctrl+Enter ends at once without running the current field's validator and without storing the
// edits made to either field.
TEST_F(TwoFieldForm, AbortKeyStoresNothingAndSkipsTheValidator) {
    port.feed({k::down, '7', k::up, '9', k::ctrl_enter});
    EXPECT_EQ(read(), k::ctrl_enter);
    EXPECT_EQ(settings.value(setting_id::label_buffer_space), "03");
    EXPECT_EQ(settings.value(setting_id::vector_resync_count), "  5");
}

// Three deletes blank the count; the validator then refuses Enter, Esc, Down and Up in turn, so
// the cursor stays on that field until Ctrl+Enter leaves with the stored value untouched.
TEST_F(TwoFieldForm, AbortKeyLeavesARefusedField) {
    port.feed({k::down, k::del, k::del, k::del, k::enter, k::esc, k::down, k::up});
    port.then([&] { expect_cursor(3, 28); });
    port.feed({k::ctrl_enter});
    EXPECT_EQ(read(), k::ctrl_enter);
    EXPECT_EQ(port.bells(), 0);  // refused silently
    EXPECT_EQ(settings.value(setting_id::vector_resync_count), "  5");
}

// "99" fills the buffer field's two positions and auto-advances; leaving it validates and lowers
// 99 to the bound 64. "12" then clears the count, and Enter on the last field validates it and
// ends the form.
TEST_F(TwoFieldForm, EnterOnLastFieldEndsAndStores) {
    port.feed({'9', '9', '1', '2', k::enter});
    EXPECT_EQ(read(), k::enter);
    EXPECT_EQ(settings.value(setting_id::label_buffer_space), "64");  // lowered to the bound
    EXPECT_EQ(settings.value(setting_id::vector_resync_count), "12 ");
}

// Filling the last position of the last field ends the form, and read_form reports Enter, as if
// Enter had been pressed.
TEST_F(TwoFieldForm, AutoAdvanceFromLastFieldEndsTheForm) {
    port.feed({k::down, '1', '2', '3'});
    EXPECT_EQ(read(), k::enter);
    EXPECT_EQ(settings.value(setting_id::vector_resync_count), "123");
    EXPECT_EQ(settings.value(setting_id::label_buffer_space), "03");
}

// Up on the first field revalidates it without moving; the second Down on the last field stays
// without a bell.
TEST_F(TwoFieldForm, UpOnFirstAndDownOnLastStaySilently) {
    port.feed({k::up});
    port.then([&] {
        expect_cursor(1, 28);
        EXPECT_EQ(form.fields()[0].text, "03");  // validated on the way, in range
    });
    port.feed({k::down, k::down});
    port.then([&] { expect_cursor(3, 28); });
    port.feed({k::esc});
    read();
    EXPECT_EQ(port.bells(), 0);
}

// PgDn and PgUp each ring once and move nowhere, so two bells in total.
TEST_F(TwoFieldForm, PageKeysBeepAndStay) {
    port.feed({k::pgdn});
    port.then([&] { expect_cursor(1, 28); });
    port.feed({k::down, k::pgup});
    port.then([&] { expect_cursor(3, 28); });
    port.feed({k::esc});
    read();
    EXPECT_EQ(port.bells(), 2);
}

// Right, Right and three deletes blank all three positions; the refusal puts the cursor back on
// the first position with clearing armed again, so '8' gives "8  " rather than typing over the
// blanks.
TEST_F(TwoFieldForm, RefusedValueRestartsOnFirstPositionAndClearsAgain) {
    port.feed({k::down, k::right, k::right, k::del, k::left, k::del, k::left, k::del});
    port.feed({k::enter});
    port.then([&] {
        expect_cursor(3, 28);
        EXPECT_EQ(port.attr_at(screen_row(3), screen_col(28)), active_attr);
    });
    port.feed({'8', k::enter});
    EXPECT_EQ(read(), k::enter);
    EXPECT_EQ(settings.value(setting_id::vector_resync_count), "8  ");
}

// The second window is current before reading; read_form makes the form window current while it
// reads and gives currency back to the other window afterwards.
TEST_F(TwoFieldForm, PreviousWindowIsCurrentAgain) {
    const int other = con.layer.open_window({.area = {0, 0, 2, 20}, .options = win_border | win_shown, .scheme = 0});
    port.then([&] { EXPECT_EQ(con.layer.current_window(), w); });
    port.feed({k::esc});
    read();
    EXPECT_EQ(con.layer.current_window(), other);
}

// Validators that refuse with a position put the cursor back there.
TEST_F(FormFixture, RefusalResultChoosesTheRestartPosition) {
    // The picture 9.999 has its point at position 1, so the edit positions are 0, 2, 3 and 4.
    settings.set(setting_id::nearzeromovedelta, "1.234");
    int calls = 0;
    // Returning 0 accepts; a nonzero result n refuses and restarts the cursor at position n - 1,
    // so 4 restarts on position 3.
    const field_validator refuse_twice = [&calls](std::string&, const validator_context&) {
        ++calls;
        if (calls == 1) return 4;  // position 3
        if (calls == 2) return 2;  // position 1 is the point: the first position
        return 0;
    };
    const int w = open_form_window();
    form_builder form(con, settings);
    form.define_form_field(w, 1, 28, setting_id::nearzeromovedelta, "9.999", refuse_twice, "", "a", auto_advance);
    port.feed({k::enter});
    // Restart position 3 is screen column 28 + 3.
    port.then([&] { EXPECT_EQ(port.cursor().col, screen_col(28 + 3)); });
    port.feed({k::enter});
    port.then([&] { EXPECT_EQ(port.cursor().col, screen_col(28)); });
    port.feed({k::enter});
    ASSERT_TRUE(run([&] { form.read_form(); }));
    // The single field is also the last one, so each Enter runs the validator once: two refusals,
    // then an accept that ends the form.
    EXPECT_EQ(calls, 3);
}

// Typing '5' clears the field to "5   "; the range validator raises it to "10  " and the field is
// redrawn in the field attribute, not the active one. The second field makes Enter advance instead
// of ending the form.
TEST_F(FormFixture, ValidatorRewriteShowsInFieldColour) {
    settings.set(setting_id::max_number_lables, "10  ");
    const int w = open_form_window();
    form_builder form(con, settings);
    form.define_form_field(w, 1, 28, setting_id::max_number_lables, "9999", range_10_2000_validator, "", "a",
                           auto_advance | clear_on_first_key);
    form.define_form_field(w, 2, 28, setting_id::vector_resync_count, "999", {}, "", "b", auto_advance);
    port.feed({'5', k::enter});
    port.then([&] {
        EXPECT_EQ(port.row_text(screen_row(1), screen_col(28), 4), "10  ");
        EXPECT_EQ(port.attr_at(screen_row(1), screen_col(28)), field_attr);
    });
    port.feed({k::esc});
    ASSERT_TRUE(run([&] { form.read_form(); }));
    EXPECT_EQ(settings.value(setting_id::max_number_lables), "10  ");
}

// Unlike the not-blank refusal, the yes/no refusal rings once and returns the cursor to the first
// position; the next key clears the field again, and "y" is stored as "YES".
TEST_F(FormFixture, YesNoRefusalSoundsTheBellAndStays) {
    settings.set(setting_id::ignore_IP_cmd, "NO ");
    const int w = open_form_window();
    form_builder form(con, settings);
    form.define_form_field(w, 12, 28, setting_id::ignore_IP_cmd, "AAA", yes_no_validator, "", "ignore_IP_cmd",
                           auto_advance | clear_on_first_key);
    port.feed({'Q', k::enter});
    port.then([&] {
        EXPECT_EQ(port.bells(), 1);
        EXPECT_EQ(port.cursor().col, screen_col(28));
    });
    port.feed({'y', k::enter});
    ASSERT_TRUE(run([&] { form.read_form(); }));
    EXPECT_EQ(settings.value(setting_id::ignore_IP_cmd), "YES");
}

// A setting with a digit where the picture has its point shows the point,
// and accepting stores it.
TEST_F(FormFixture, LiteralReplacesSettingCharacter) {
    // With "12345" under the picture 9.999, position 1 takes the literal point, giving "1.345".
    settings.set(setting_id::nearzeromovedelta, "12345");
    const int w = open_form_window();
    form_builder form(con, settings);
    form.define_form_field(w, 1, 28, setting_id::nearzeromovedelta, "9.999", {}, "", "a", auto_advance);
    port.then([&] { EXPECT_EQ(port.row_text(screen_row(1), screen_col(28), 5), "1.345"); });
    port.feed({k::esc});
    ASSERT_TRUE(run([&] { form.read_form(); }));
    EXPECT_EQ(settings.value(setting_id::nearzeromovedelta), "1.345");
}

// A decimal value whose point stands elsewhere than the picture's is moved
// to the picture's point as the same number when the field is defined, so
// that the literal never makes a second point. What cannot fit is cut to the
// picture's places, or becomes its largest number; no number at all leaves
// the point alone.
TEST_F(FormFixture, DecimalValueIsRealignedToThePicturesPoint) {
    const struct {
        setting_id id;
        const char* picture;
        const char* value;
        const char* shown;
    } cases[] = {
        {setting_id::short_near_vector_lengh, "99.99", "0.010", " 0.01"},
        {setting_id::short_near_vector_lengh, "99.99", "5.000", " 5.00"},
        {setting_id::short_near_vector_lengh, "99.99", "0.1  ", " 0.10"},
        {setting_id::short_near_vector_lengh, "99.99", ".5   ", " 0.50"},
        {setting_id::short_near_vector_lengh, "99.99", " 5.00", " 5.00"},   // in place: untouched
        {setting_id::short_near_vector_lengh, "99.99", "5 .  ", "5 .  "},
        {setting_id::short_near_vector_lengh, "99.99", "0.015", " 0.01"},   // cut, not rounded
        {setting_id::short_near_vector_lengh, "99.99", "123.4", "99.99"},   // too large
        {setting_id::short_near_vector_lengh, "99.99", "0..10", "  .  "},   // no number
        {setting_id::short_near_vector_lengh, "99.99", "1.A  ", "  .  "},
        {setting_id::short_near_vector_lengh, "99.99", "10.1.", "  .  "},  // a second point
        {setting_id::nearzeromovedelta, "9.999", " 0.01", "0.010"},
        {setting_id::nearzeromovedelta, "9.999", "00.50", "0.500"},
        {setting_id::nearzeromovedelta, "9.999", "10.00", "9.999"},
        {setting_id::nearzeromovedelta, "9.999", "12345", "1.345"},         // no point: the literal only
    };
    // Each case uses a fresh window and builder, so fields from earlier cases are not read again.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        settings.set(c.id, c.value);
        const int w = open_form_window();
        form_builder form(con, settings);
        form.define_form_field(w, 1, 28, c.id, c.picture, {}, "", "a", auto_advance);
        port.then([&] { EXPECT_EQ(port.row_text(screen_row(1), screen_col(28), 5), c.shown); });
        port.feed({k::esc});
        ASSERT_TRUE(run([&] { form.read_form(); }));
        const std::string stored = settings.value(c.id);
        EXPECT_EQ(stored, c.shown);
        // Whatever the value was, the stored result has at most one point.
        EXPECT_LE(std::count(stored.begin(), stored.end(), '.'), 1);
        con.layer.close_window(w);
        // The keys are swapped back so that the next open_form_window swap leaves Esc as the
        // accept key again.
        con.keys.swap_form_keys();
    }
}

// Characters beyond the picture are neither shown nor edited; clearing the
// field on its first key blanks them too, so no hidden tail of the old value
// is left behind the new one.
TEST_F(FormFixture, CharactersBeyondThePictureStayUnlessCleared) {
    // The same 14-character value under an 11-character picture, with and without clearing on the
    // first key.
    const struct {
        unsigned flags;
        const char* stored;
    } cases[] = {
        {auto_advance, "ZBCDEFGHIJKLMN"},
        {auto_advance | clear_on_first_key, "Z             "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        settings.set(setting_id::zip_program_commands, "ABCDEFGHIJKLMN");
        const int w = open_form_window();
        form_builder form(con, settings);
        form.define_form_field(w, 1, 28, setting_id::zip_program_commands, "XXXXXXXXXXX", {}, "", "a", c.flags);
        // The twelfth column is blank: characters past the picture are not drawn.
        port.then([&] { EXPECT_EQ(port.row_text(screen_row(1), screen_col(28), 12), "ABCDEFGHIJK "); });
        // Without clearing, 'z' replaces only the first character and the hidden tail survives;
        // with clearing, all 14 characters are blanked before the 'z' is written.
        port.feed({'z', k::esc});
        ASSERT_TRUE(run([&] { form.read_form(); }));
        EXPECT_EQ(settings.value(setting_id::zip_program_commands), c.stored);
        con.layer.close_window(w);
        con.keys.swap_form_keys();
    }
}

// Choice fields, with a stand-in list that reports scripted outcomes.
class ChoiceFieldForm : public FormFixture {
protected:
    // Stop bits, then a baud choice field, then a count, so the choice field can be entered from
    // above and from below.
    void SetUp() override {
        settings.set(setting_id::serial_io_baud, "9600 ");
        settings.set(setting_id::serial_io_stop_bits, "1");
        w = open_form_window();
        form.define_form_field(w, 1, 28, setting_id::serial_io_stop_bits, "9", {}, "", "a", auto_advance);
        // The callback counts how often the list is shown, checks that the field is already active
        // and its help key set, and returns the next scripted outcome.
        form.define_form_field(w, 2, 28, setting_id::serial_io_baud, "99999", {}, "", "serial_io_baud",
                               field_flags(field_kind::choice), [this](console& c, std::string_view) {
                                   ++shown;
                                   EXPECT_EQ(c.layer.screen().at(screen_row(2), screen_col(28)).attr, active_attr);
                                   EXPECT_EQ(c.keys.current_help_key, "serial_io_baud");
                                   // Outcomes are used up from the front, so each test supplies at
                                   // least one for every time the list is shown.
                                   choice_outcome out = outcomes.front();
                                   outcomes.erase(outcomes.begin());
                                   // A typed outcome pushes a key back into the keyboard, as a key
                                   // typed over the list would be.
                                   if (out.how == choice_outcome::typed) c.keys.push_back_key('5');
                                   return out;
                               });
        form.define_form_field(w, 3, 28, setting_id::vector_resync_count, "999", {}, "", "c", auto_advance);
    }
    int read() {
        int key = -1;
        EXPECT_TRUE(run([&] { key = form.read_form(); }));
        return key;
    }
    int w = 0;
    int shown = 0;
    std::vector<choice_outcome> outcomes;
    form_builder form{con, settings};
};

// The taken item "110" is padded to the five-character field, drawn in the field attribute, and
// the cursor moves on to the count on row 3.
TEST_F(ChoiceFieldForm, TakenItemFillsTextAndMovesOn) {
    outcomes = {{choice_outcome::taken, 0, "110"}};
    port.feed({k::down});
    port.then([&] {
        EXPECT_EQ(port.cursor().row, screen_row(3));
        EXPECT_EQ(port.row_text(screen_row(2), screen_col(28), 5), "110  ");
        EXPECT_EQ(port.attr_at(screen_row(2), screen_col(28)), field_attr);
    });
    port.feed({k::esc});
    read();
    EXPECT_EQ(settings.value(setting_id::serial_io_baud), "110  ");
}

// taken_accept ends the form as the accept key would, storing the item; read_form returns Esc.
TEST_F(ChoiceFieldForm, TakenWithAcceptKeyEndsAndStores) {
    outcomes = {{choice_outcome::taken_accept, 8, "19200"}};
    port.feed({k::down});
    EXPECT_EQ(read(), k::esc);
    EXPECT_EQ(settings.value(setting_id::serial_io_baud), "19200");
}

// The first showing takes "110"; Up goes back to stop bits, where '2' fills its one position and
// auto-advances onto the choice field again; the second showing aborts, and nothing is stored,
// neither "110" nor "2".
TEST_F(ChoiceFieldForm, AbortedEndsWithoutStoring) {
    outcomes = {{choice_outcome::taken, 0, "110"}, {choice_outcome::aborted, -1, ""}};
    port.feed({k::down, k::up, '2'});
    EXPECT_EQ(read(), k::ctrl_enter);
    EXPECT_EQ(settings.value(setting_id::serial_io_baud), "9600 ");
    EXPECT_EQ(settings.value(setting_id::serial_io_stop_bits), "1");
}

// An up outcome moves to the previous field and a down outcome to the next, and neither changes
// the value.
TEST_F(ChoiceFieldForm, UpAndDownKeepTheValue) {
    outcomes = {{choice_outcome::up, -1, ""}, {choice_outcome::down, -1, ""}};
    port.feed({k::down});
    port.then([&] { EXPECT_EQ(port.cursor().row, screen_row(1)); });
    port.feed({k::down});
    port.then([&] { EXPECT_EQ(port.cursor().row, screen_row(3)); });
    port.feed({k::esc});
    read();
    EXPECT_EQ(settings.value(setting_id::serial_io_baud), "9600 ");
}

// The pushed-back '5' is thrown away instead of reaching the count field, and the list is shown a
// second time, which takes "150".
TEST_F(ChoiceFieldForm, TypedKeysAreThrownAwayAndTheListShownAgain) {
    outcomes = {{choice_outcome::typed, -1, ""}, {choice_outcome::taken, 1, "150"}};
    port.feed({k::down});
    port.then([] {});  // the typed key's arrival is all there is to discard
    port.feed({k::esc});
    EXPECT_EQ(read(), k::esc);
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(settings.value(setting_id::serial_io_baud), "150  ");
    EXPECT_EQ(settings.value(setting_id::vector_resync_count), "  5");
}

// The whole life of a form.
TEST_F(FormFixture, RunFormSwapsKeysOpensAndCloses) {
    // Snapshot of the screen, to check that closing restores what the form covered.
    const cell_grid before = con.layer.screen();
    // Each label is "row col text"; "-" ends the list.
    constexpr std::string_view labels[] = {"1 0 Label", "-"};
    const form_window win{.window = {.area = {4, 10, 20, 70},
                                      .title = "Title",
                                      .options = win_border | win_shown | win_cursor | win_grow,
                                      .rows = 13,
                                      .cols = 64,
                                      .scheme = 0},
                           .fatal_message = "Unable to open test.  Aborting"};
    int window_seen = 0;
    port.then([&] {
        // Inside run_form the form keys are swapped: Esc accepts and Ctrl+Enter abandons.
        EXPECT_EQ(con.keys.accept_key, k::esc);
        EXPECT_EQ(con.keys.abort_key, k::ctrl_enter);
        EXPECT_EQ(port.row_text(screen_row(1), screen_col(0), 5), "Label");
    });
    port.feed({k::esc});
    int result = -1;
    ASSERT_TRUE(run([&] {
        // run_form opens the window and paints the labels before calling the definer with the
        // builder and the window handle, then reads the form.
        result = run_form(con, settings, win, labels, [&](form_builder& form, int window) {
            window_seen = window;
            form.define_form_field(window, 1, 28, setting_id::vector_resync_count, "999", {}, "", "a",
                                   auto_advance);
        });
    }));
    EXPECT_EQ(result, 0);
    EXPECT_EQ(window_seen, 2);
    // Once run_form returns, the keys are swapped back and only the status window is open.
    EXPECT_EQ(con.keys.accept_key, k::ctrl_enter);
    EXPECT_EQ(con.keys.abort_key, k::esc);
    EXPECT_EQ(con.layer.open_count(), 1);
    // What the form covered is back (the status line below keeps the
    // blank that ended the last help line).
    for (int r = 0; r < 22; ++r)
        for (int c = 0; c < 80; ++c) ASSERT_EQ(con.layer.screen().at(r, c), before.at(r, c)) << r << "," << c;
}

// The layer refuses this window, so run_form exits with status 1 and the fatal message before the
// field definer is ever called.
TEST_F(FormFixture, RunFormWindowFailureIsFatal) {
    const form_window win{.window = {.area = {4, 10, 25, 70},
                                      .title = "Title",
                                      .options = win_border | win_shown | win_cursor | win_grow,
                                      .rows = 13,
                                      .cols = 64,
                                      .scheme = 0},
                           .fatal_message = "Unable to open test.  Aborting"};
    bool defined = false;
    try {
        run_form(con, settings, win, {}, [&](form_builder&, int) { defined = true; });
        // Reached only if run_form returned without throwing program_exit.
        FAIL() << "run_form returned";
    } catch (const program_exit& e) {
        EXPECT_EQ(e.status, 1);
    }
    EXPECT_FALSE(defined);
    EXPECT_EQ(tenv.out, "\nTERMINAL ERROR: Unable to open test.  Aborting\n");
}

// Labels are painted in the scheme's text attribute until the "-" entry, so "3 0 never" is not
// painted.
TEST_F(FormFixture, LayoutTextPaintsInTextColourUntilDash) {
    con.layer.colour_scheme_table[0].text = 30;
    const int w = open_form_window();
    ASSERT_GT(w, 0);
    // Entries need not be in row order, and text after the column keeps inner and trailing blanks.
    constexpr std::string_view labels[] = {"7 2 two  blanks kept ", "1 0 First", "12 30 X", "-", "3 0 never"};
    paint_layout_text(con.layer, labels);
    EXPECT_EQ(con.layer.screen().at(screen_row(7), screen_col(2)).ch, 't');
    std::string row7;
    for (int c = 0; c < 21; ++c) row7 += static_cast<char>(con.layer.screen().at(screen_row(7), screen_col(2 + c)).ch);
    // The label's own trailing blank is followed by window blanks, making 21 characters.
    EXPECT_EQ(row7, "two  blanks kept     ");
    EXPECT_EQ(con.layer.screen().at(screen_row(1), screen_col(0)).ch, 'F');
    EXPECT_EQ(con.layer.screen().at(screen_row(1), screen_col(0)).attr, 30);
    EXPECT_EQ(con.layer.screen().at(screen_row(12), screen_col(30)).ch, 'X');
    EXPECT_EQ(con.layer.screen().at(screen_row(3), screen_col(0)).ch, ' ');
}

// The field's length is the shorter of picture and text; the literal '.' is not an edit position,
// so next_edit and previous_edit skip it, and -1 means there is none.
TEST(FormField, GeometryFollowsTheShorterOfValueAndPicture) {
    form_field f;
    f.picture = "9.999";
    f.text = "1.2";
    EXPECT_EQ(f.length(), 3);
    EXPECT_EQ(f.first_edit(), 0);
    EXPECT_EQ(f.last_edit(), 2);
    EXPECT_FALSE(f.is_edit_position(1));
    EXPECT_FALSE(f.is_edit_position(3));
    EXPECT_EQ(f.next_edit(0), 2);
    EXPECT_EQ(f.previous_edit(2), 0);
    EXPECT_EQ(f.next_edit(2), -1);

    f.picture = "99";
    f.text = "1";
    EXPECT_EQ(f.length(), 1);
    EXPECT_EQ(f.first_edit(), 0);
    EXPECT_EQ(f.last_edit(), 0);

    f.text = "";
    // With empty text there are no edit positions, so both ends report -1.
    EXPECT_EQ(f.first_edit(), -1);
    EXPECT_EQ(f.last_edit(), -1);
}

// '9' admits digits only; 'A' and 'a' admit letters but not blanks; 'X' and 'x' admit blanks and
// character 127 but not 31; '.' is not a picture character and admits nothing.
TEST(Picture, WhatEachCharacterAdmits) {
    EXPECT_TRUE(picture_admits('9', '0'));
    EXPECT_FALSE(picture_admits('9', ' '));
    EXPECT_FALSE(picture_admits('9', 'a'));
    EXPECT_TRUE(picture_admits('A', 'z'));
    EXPECT_FALSE(picture_admits('a', '1'));
    EXPECT_FALSE(picture_admits('A', ' '));
    EXPECT_TRUE(picture_admits('X', ' '));
    EXPECT_TRUE(picture_admits('x', 127));
    EXPECT_FALSE(picture_admits('x', 31));
    EXPECT_FALSE(picture_admits('.', '.'));
    EXPECT_FALSE(is_picture_char('.'));
}

}  // namespace
}  // namespace plv::test
