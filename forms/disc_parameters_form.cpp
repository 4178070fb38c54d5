/*
 * Defines the Disc I/O Parameters form as data: a bordered window, the lines of text written into
 * it, and six fields that each tie a window position and picture to a setting, with a validator
 * and a message. disc_parameters_form passes all three to run_form, the fields through a lambda
 * that defines them in the window handle run_form gives it. disc_parameters_fields hands the same
 * field table to other code.
 */
#include <array>

#include "forms/field_tables.h"
#include "forms/form.h"
#include "forms/forms.h"
#include "forms/validators.h"

namespace plv {

namespace {

// Its 15 rows hold every layout row, 0 to 13.
constexpr form_window disc_window{
    .window = {.area = {4, 9, 20, 71},
               .title = "PLOVIK Disc I/O Parameters",
               .options = win_border | win_shown | win_cursor | win_grow,
               .rows = 15,
               .cols = 62,
               .scheme = 0},
    .fatal_message = "Unable to open disc_io.  Aborting",
};

// Each entry gives its window row and column, then the text; rows 2, 8 and 9 stay blank.
constexpr std::array<std::string_view, 12> disc_layout{
    "0 0 Default Output File Name..................",
    "1 0 Rename Output file to Input file name.Y/N.",
    "3 0 If you use data compression programs to shrink the size of",
    "4 0 the plot files before they are sent to a plotting service",
    "5 0 bureau, PLOVIK can automatically invoke your favorite",
    "6 0 compression program.  Please refer to the manual for full ",
    "7 0 details as to how to use this option.",
    "10 0 Add Output File to Compressed file........Y/N..",
    "11 0 Compression File Name (must be pathed in)......",
    "12 0 Compression File Program parameters............",
    "13 0 Compression File to add output to..............",
    "-",
};

// The pictures are shorter than some settings: the characters beyond them
// are kept as they are (the squeeze of a file name may still move them).
constexpr std::array<field_spec, 6> disc_fields{{
    {0, 42, setting_id::default_output_file, "XXXXXXXXXXXX", field_kind::standard, squeeze_blanks_validator,
     "Name of default output file.  Defaults set this to PLOVIK.OUT"},
    {1, 42, setting_id::rename_output_to_input, "AAA", field_kind::standard, yes_no_validator,
     "Rename input file to .bak and rename output file to org. input file name"},
    {10, 48, setting_id::add_output_to_zip, "AAA", field_kind::standard, yes_no_validator, "Added output file to compressed file"},
    {11, 48, setting_id::zip_program_name, "AAAAAAAA", field_kind::standard, nullptr, "Name of your favorite compression file"},
    {12, 48, setting_id::zip_program_commands, "XXXXXXXXXXX", field_kind::standard, nullptr, "Commands to send to compression file"},
    {13, 48, setting_id::zip_file, "XXXXXXXX", field_kind::standard, squeeze_blanks_validator,
     "File name to store compressed file in.  Do not insert extension."},
}};

}  // namespace

// The same six specs the form runs, so values checked elsewhere meet the same pictures and
// validators.
std::span<const field_spec> disc_parameters_fields() { return disc_fields; }

int disc_parameters_form(console& con, settings_block& settings) {
    // Whatever run_form returns is passed back unchanged.
    return run_form(con, settings, disc_window, disc_layout, [](form_builder& form, int window) {
        define_fields(form, window, disc_fields);
    });
}

}  // namespace plv
