// A whole value taken into a field gives what typing it into the form's
// field and leaving it gives: the same pictures, literals and validators.
#include <gtest/gtest.h>

#include <string>

#include "form_fixture.h"
#include "forms/field_input.h"
#include "forms/forms.h"

namespace plv::test {
namespace {

// Compares take_field_input, which works on text alone, with the value stored by actually typing
// into a form.
class FieldInput : public FormFixture {};

TEST_F(FieldInput, SameTextAsTypingIntoTheForm) {
    // Each case names a form, a field reached by Down presses, what is typed, and the outcome
    // take_field_input should report.
    const struct {
        form_routine form;
        int downs;  // fields before it in the form
        setting_id id;
        const char* typed;
        // bounded marks input that is accepted but moved to a limit, such as 5000 in a field whose
        // help gives 2,000 as the maximum; the stored text must still match the form's.
        field_input::outcome how;
    } cases[] = {
        {general_data_form, 0, setting_id::nearzeromovedelta, "5", field_input::taken},
        {general_data_form, 0, setting_id::nearzeromovedelta, "0125", field_input::taken},
        {general_data_form, 0, setting_id::nearzeromovedelta, "0001", field_input::bounded},
        {general_data_form, 2, setting_id::short_near_vector_lengh, "0525", field_input::taken},
        {general_data_form, 3, setting_id::vector_resync_count, "7", field_input::taken},
        {general_data_form, 5, setting_id::max_rel_move, "123", field_input::taken},
        {general_data_form, 7, setting_id::ignore_IP_cmd, "n", field_input::taken},
        {swap_file_form, 2, setting_id::polygon_swap_drive, "d", field_input::taken},
        {lables_form, 6, setting_id::max_number_lables, "5000", field_input::bounded},
        {lables_form, 5, setting_id::label_resync_count, "7", field_input::taken},
        {disc_parameters_form, 0, setting_id::default_output_file, "a b.c", field_input::taken},
        {disc_parameters_form, 3, setting_id::zip_program_name, "pkzip", field_input::taken},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(info(c.id).name + std::string(" ") + c.typed);
        // Defaults are restored for each case because the previous case's form run stored its
        // value into settings.
        settings.apply_startup_defaults();
        const std::string before = settings.value(c.id);
        // The rule is given the same starting text the form would load, so both start from the
        // same value.
        const field_input taken = take_field_input(*field_rule_for(c.id), before, c.typed);
        EXPECT_EQ(taken.how, c.how);

        for (int i = 0; i < c.downs; ++i) port.feed({keys::down});
        port.type(c.typed);
        port.feed({keys::esc});  // accepts the form (checking the field it is in); no case fills a last field
        ASSERT_TRUE(run([&] { c.form(con, settings); }));
        // take_field_input's text must equal what the form stored for the same keystrokes.
        EXPECT_EQ(settings.value(c.id), taken.text);
    }
}

// Refusals are told apart by kind: a character or length the picture rejects, a validator check,
// or a value outside a choice list.
TEST_F(FieldInput, RefusalsByPictureListAndCheck) {
    const struct {
        setting_id id;
        const char* typed;
        field_input::outcome how;
    } cases[] = {
        {setting_id::max_rel_move, "12a", field_input::refused_picture},
        {setting_id::max_rel_move, "123456", field_input::refused_picture},
        {setting_id::max_rel_move, "", field_input::refused_check},
        {setting_id::serial_io_stop_bits, "3", field_input::refused_check},
        {setting_id::serial_io_baud, "9601", field_input::refused_choice},
        {setting_id::serial_io_parity, "odd", field_input::taken},
        {setting_id::ignore_IP_cmd, "x", field_input::refused_check},
    };
    // Set once only, since take_field_input stores nothing and each case reads its default
    // unchanged.
    settings.apply_startup_defaults();
    for (const auto& c : cases) {
        SCOPED_TRACE(info(c.id).name + std::string(" ") + c.typed);
        EXPECT_EQ(take_field_input(*field_rule_for(c.id), settings.value(c.id), c.typed).how, c.how);
    }
    // A list item fills the field from its start, blanks after it.
    EXPECT_EQ(take_field_input(*field_rule_for(setting_id::serial_io_parity), "NONE", "odd").text, "ODD ");
}

}  // namespace
}  // namespace plv::test
