/*
 * Builds the Swap File form from three constant tables: the window, the label lines and the five
 * field specs. swap_file_form passes them to run_form, which calls back to register the fields.
 * swap_file_fields hands the same field table to other code.
 */
#include <array>

#include "forms/field_tables.h"
#include "forms/form.h"
#include "forms/forms.h"
#include "forms/validators.h"

namespace plv {

namespace {

// No win_grow: this window appears at once.
constexpr form_window swap_window{
    .window = {.area = {4, 10, 17, 70},
               .title = "Vector Buffering to Disc",
               .options = win_border | win_shown | win_cursor,
               .rows = 15,
               .cols = 73,
               .scheme = 0},
    .fatal_message = "Unable to open swap_polylines.  Aborting",
};

constexpr std::array<std::string_view, 7> swap_layout{
    "1 0 Swap Polylines to Disc................Y/N.",
    "3 0 Collapse Rectangles to Single Command.Y/N.",
    "5 7 -----------  Swapping Options  --------------",
    "6 0 Drive to swap to.................",
    "7 0 Swapping Threshold...............",
    "8 0 Print Swapping Statistics....Y/N.",
    "-",
};

// Field rows match the label rows of swap_layout. Each "AAA" field holds the three letters of
// "YES" or "NO " that yes_no_validator writes. The drive field has no validator, so a blank stays,
// while a blank threshold is refused by not_blank_validator.
constexpr std::array<field_spec, 5> swap_fields{{
    {1, 43, setting_id::swap_poly_to_disc, "AAA", field_kind::standard, yes_no_validator,
     "Swap Connected line segments to disc.  Increases capacity."},
    {3, 43, setting_id::collapse_rectangles, "AAA", field_kind::standard, yes_no_validator,
     "Change the 4 move commands for a rectangle into a single command."},
    // Any letter, in the case typed; blank means the current drive.
    {6, 35, setting_id::polygon_swap_drive, "a", field_kind::standard, nullptr,
     "Which drive to use in swapping.  If blank, use current drive"},
    {7, 35, setting_id::polygon_swap_threshold, "999", field_kind::standard, not_blank_validator,
     "Minimum number of connecte lines before swapping will occur"},
    {8, 35, setting_id::print_poly_swap_stats, "AAA", field_kind::overtype, yes_no_validator,
     "Print out Swapping Statistics.  Useful in setting swapping threshold."},
}};

}  // namespace

// The span views a namespace-scope constexpr array, so it stays valid for the whole run.
std::span<const field_spec> swap_file_fields() { return swap_fields; }

int swap_file_form(console& con, settings_block& settings) {
    // The lambda adds the fields to the form window that run_form supplies, and the form's result
    // is returned as the menu's reply.
    return run_form(con, settings, swap_window, swap_layout, [](form_builder& form, int window) {
        define_fields(form, window, swap_fields);
    });
}

}  // namespace plv
