/*
 * Defines the General Data form: its window, its labels, the units after four distance fields and
 * a table of eight standard fields with their pictures, validators and help lines.
 * general_data_form hands these to run_form, whose define step paints the unit labels and then
 * defines the fields from the table. general_data_fields returns that same table, so
 * field_rule_for checks a command-line value by these pictures and validators without opening the
 * form.
 */
#include <array>

#include "forms/field_tables.h"
#include "forms/form.h"
#include "forms/forms.h"
#include "forms/validators.h"

namespace plv {

namespace {

constexpr form_window main_data_window{
    .window = {.area = {4, 10, 20, 70},
               .title = "PLOVIK Vector Parameter Setting",
               .options = win_border | win_shown | win_cursor | win_grow,
               .rows = 13,
               .cols = 64,
               .scheme = 0},
    .fatal_message = "Unable to open main_data.  Aborting",
};

// Each label carries its own row and column, so the order here does not matter for painting; the
// single "-" ends the list.
constexpr std::array<std::string_view, 12> main_data_layout{
    "1 0 Near Zero Move Delta......",
    "2 0 Pen Width Move Delta......",
    "3 0 Short Near Zero Lengh.....",
    "4 0 Max. Numb Relative Moves.",
    "5 0 Circle Check Radius.......",
    "6 0 Max. Relative Move.......",
    "11 0 Line Type Divider.........",
    "12 0 Ignore IP Commands..Y/N...",
    "7 2 The following two lines are primarily for persons using",
    "8 2 ORCAD.  This has to do with how dashed lines are",
    "9 2 implemented.  Refer to the manual for proper settings.",
    "-",
};

// The unit after each of the four distance fields.
constexpr std::array<std::string_view, 5> unit_labels{
    "1 33 mm", "2 33 mm", "3 33 mm", "5 33 mm", "-",
};

// Every field starts at column 28. The five-character pictures "9.999" and "99.99" fill columns 28
// to 32, which is why the unit labels stand at column 33.
constexpr int field_column = 28;
constexpr field_kind standard = field_kind::standard;

// Table order is reading order: Up, Down and Enter go through rows 1 to 6, then 11 and 12, past
// the note on rows 7 to 9. "AAA" admits letters only and turns them to upper case.
constexpr std::array<field_spec, 8> main_data_fields{{
    {1, field_column, setting_id::nearzeromovedelta, "9.999", standard, minimum_0_010_validator,
     "Defines how close 2 positions are to be called identical (1/10 pen width)"},
    {2, field_column, setting_id::pen_width_move_delta, "9.999", standard, minimum_0_010_validator,
     "Max distance between 2 points to move w/o lifting pen"},
    {3, field_column, setting_id::short_near_vector_lengh, "99.99", standard, short_length_validator,
     "See help, F1 key, for details"},
    {4, field_column, setting_id::vector_resync_count, "999", standard, not_blank_validator,
     "Max number of relative moves without using absolute positioning"},
    {5, field_column, setting_id::check_circle_radius, "9.999", standard, minimum_0_010_validator,
     "How close to the current pen position to check for circles"},
    {6, field_column, setting_id::max_rel_move, "99999", standard, not_blank_validator,
     "Max number plotter counts to move in relative mode."},
    {11, field_column, setting_id::lt_divider, "9.999", standard, minimum_0_010_validator, "See help, F1 key, for details"},
    {12, field_column, setting_id::ignore_IP_cmd, "AAA", standard, yes_no_validator, "Ignore IP Commands."},
}};

}  // namespace

std::span<const field_spec> general_data_fields() { return main_data_fields; }

int general_data_form(console& con, settings_block& settings) {
    return run_form(con, settings, main_data_window, main_data_layout, [&](form_builder& form, int window) {
        paint_layout_text(con.layer, unit_labels);
        define_fields(form, window, main_data_fields);
    });
}

}  // namespace plv
