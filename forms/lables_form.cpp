/*
 * Defines the Lables form: its window, its labels and a table of eight standard fields. Five are
 * checked by yes_no_validator, and three counts are checked by range or not-blank validators.
 * lables_form passes these to run_form with no further labels, and lables_fields hands the same
 * table to field_rule_for for the command line.
 */
#include <array>

#include "forms/field_tables.h"
#include "forms/form.h"
#include "forms/forms.h"
#include "forms/validators.h"

namespace plv {

namespace {

constexpr form_window lables_window{
    .window = {.area = {4, 10, 20, 70},
               .title = "PLOVIK Label Parameters",
               .options = win_border | win_shown | win_cursor | win_grow,
               .rows = 15,
               .cols = 74,
               .scheme = 0},
    .fatal_message = "Unable to open lables.  Aborting",
};

// Rows are listed out of order here (3 and 4 after 7 and 8). Painting does not care, since each
// label names its own row and column.
constexpr std::array<std::string_view, 11> lables_layout{
    "1 0 Label Commands Processed.....Y/N.....",
    "2 0 Ignore Single Space Lables...Y/N.....",
    "6 4 --- Relative Label Positioning Commands ---",
    "7 0 Position Lables in Relative Mode..Y/N.",
    "8 0 Max Number Relative Moves.............",
    "3 0 Print Lables Stats...........Y/N.....",
    "4 0 Map Font 0 to Font 99........Y/N.....",
    "10 15 ------- Label Buffer Sizes --------",
    "11 0 Max Number Lables in Memory at one time.....",
    "12 0 Max kb to store lables......................",
    "-",
};

// Reading follows this table, not the labels: fields are read in rows 1, 2, 3, 4, 7, 8, 11, 12.
// Each count's picture is wide enough for the top of the range its help line gives: four digits
// for 2,000, two for 64.
constexpr std::array<field_spec, 8> lables_field_table{{
    {1, 38, setting_id::no_lables_flag, "AAA", field_kind::standard, yes_no_validator,
     "Process any Label Commands.  See help for more details"},
    {2, 38, setting_id::ignore_single_space_lables, "AAA", field_kind::standard, yes_no_validator,
     "If label command contains only a single space, ignore it."},
    {3, 38, setting_id::print_label_stats, "AAA", field_kind::standard, yes_no_validator,
     "Print out stats on label usage.  Useful for setting buffer sizes"},
    {4, 38, setting_id::default_font_99, "AAA", field_kind::standard, yes_no_validator,
     "Map font 0 to 99.  Improves readability of text (mainly for 5, 6 & 9 and B & 8)"},
    {7, 40, setting_id::pos_lables_rel, "AAA", field_kind::standard, yes_no_validator,
     "Use Relative Positioning for lables.  Reduces output file size."},
    {8, 40, setting_id::label_resync_count, "999", field_kind::standard, not_blank_validator,
     "Max Numb relative moves before issuing absolute move."},
    {11, 45, setting_id::max_number_lables, "9999", field_kind::standard, range_10_2000_validator,
     "Number of individual label commands to buffer before outputing (10 to 2,000)"},
    {12, 45, setting_id::label_buffer_space, "99", field_kind::standard, range_3_64_validator,
     "Amount of memory to allocate to label text buffer in kilobytes (range 3 to 64)"},
}};

}  // namespace

std::span<const field_spec> lables_fields() { return lables_field_table; }

// The lambda captures nothing: unlike the General Data form, there are no labels to add after the
// fixed ones.
int lables_form(console& con, settings_block& settings) {
    return run_form(con, settings, lables_window, lables_layout, [](form_builder& form, int window) {
        define_fields(form, window, lables_field_table);
    });
}

}  // namespace plv
