/*
 * Defines the Serial Port form: its window, its labels, three pick lists and a table of seven
 * fields. The word size, baud rate and parity fields are choice fields. For each of them,
 * define_fields builds a choice list from its choice_spec, and their value comes from the list
 * only. Their validator pointer is null, so the std::function built from it is empty.
 * serial_port_form runs all this through run_form, and serial_port_fields gives field_rule_for the
 * same table and lists.
 */
#include <array>

#include "forms/choice_list.h"
#include "forms/field_tables.h"
#include "forms/form.h"
#include "forms/forms.h"
#include "forms/validators.h"

namespace plv {

namespace {

// win_fixed: the window hot key does not move this form.
constexpr form_window serial_window{
    .window = {.area = {4, 10, 17, 70},
               .title = "PLOVIK Serial Port Parameters",
               .options = win_border | win_shown | win_cursor | win_fixed | win_grow,
               .rows = 15,
               .cols = 76,
               .scheme = 0},
    .fatal_message = "Unable to open serial_port_param.  Aborting",
};

// The last label is the unit right after the buffer size field.
constexpr std::array<std::string_view, 10> serial_layout{
    "1 0 Buffer Serial Output..............Y/N.",
    "2 0 Buffered Serial Output Buffer Size....",
    "4 0 ----------  Serial Communication Parameters ------------",
    "5 0 Have PLOVIK set serial parameters.Y/N..",
    "7 0 Baud Rate..............................",
    "6 0 Word size..............................",
    "8 0 Parity 0-NONE  1-EVEN, 2-ODD...........",
    "9 0 Number Stop Bits (1 or 2)..............",
    "2 41 kb",
    "-",
};

constexpr int field_column = 40;
constexpr field_kind standard = field_kind::standard;
constexpr field_kind choice = field_kind::choice;

// Each list's longest item fits its field's picture: five characters for "99999", four for "AAAA",
// one for "9".
constexpr std::array<std::string_view, 10> baud_rates{"110",  "150",  "300",  "600",   "1200",
                                                      "2400", "4800", "9600", "19200", "38400"};
constexpr std::array<std::string_view, 3> parities{"NONE", "EVEN", "ODD"};
constexpr std::array<std::string_view, 2> word_sizes{"8", "7"};
// The table holds the addresses of these specs, and field_rule_for hands out spans of their items,
// so they live at namespace scope.
constexpr choice_spec baud_list{"10 60 10 Select Baud Rate", baud_rates};
constexpr choice_spec parity_list{"11 60 3 Select Parity Setting", parities};
constexpr choice_spec word_size_list{"12 60 2 Select Word Size", word_sizes};

// The buffer size field at column 39 with "99" fills columns 39 and 40, so the "kb" label stands
// at 41. Row 5 is overtype: lacking clear_on_first_key, the first typed character does not blank
// the field. Word size on row 6 is read before baud rate on row 7, although the labels list them
// the other way round.
constexpr std::array<field_spec, 7> serial_fields{{
    {1, 39, setting_id::buffered_serial_io, "AAA", standard, yes_no_validator, "Check Help (key F1) for details"},
    {2, 39, setting_id::buffered_serial_io_buf, "99", standard, range_3_32_validator,
     "#kb of memory to allocate for buffer.  Range is 3 to 32kb."},
    {5, field_column, setting_id::set_serial_params, "AAA", field_kind::overtype, yes_no_validator,
     "Have PLOVIK override default parameters set by DOS \"MODE\" command."},
    {6, field_column, setting_id::serial_data_size, "9", choice, nullptr,
     "Select Word Size.  HOME key moves up, END key moves down, Enter to Select", &word_size_list},
    {7, field_column, setting_id::serial_io_baud, "99999", choice, nullptr,
     "Select Baud Rate.  HOME key moves up, END key moves down, Enter to Select", &baud_list},
    {8, field_column, setting_id::serial_io_parity, "AAAA", choice, nullptr,
     "Select Parity setting.  Check plotter for exact setting.", &parity_list},
    // One edit position: the setting holds a single character.
    {9, field_column, setting_id::serial_io_stop_bits, "99", standard, stop_bits_validator,
     "Number of stop bits.  Normally 1 unless 110 baud, then use 2"},
}};

}  // namespace

std::span<const field_spec> serial_port_fields() { return serial_fields; }

int serial_port_form(console& con, settings_block& settings) {
    return run_form(con, settings, serial_window, serial_layout, [](form_builder& form, int window) {
        define_fields(form, window, serial_fields);
    });
}

}  // namespace plv
