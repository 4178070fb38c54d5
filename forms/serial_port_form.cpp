#include "forms/serial_port_form.h"

#include <array>

#include "forms/choice_list.h"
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

}  // namespace

int serial_port_form(console& con, settings_block& settings) {
    return run_form(con, settings, serial_window, serial_layout, [](form_builder& form, int window) {
        const choice_list baud = make_choice_list(
            "10 60 10 Select Baud Rate",
            {"110", "150", "300", "600", "1200", "2400", "4800", "9600", "19200", "38400"});
        const choice_list parity = make_choice_list("11 60 3 Select Parity Setting", {"NONE", "EVEN", "ODD"});
        const choice_list word_size = make_choice_list("12 60 2 Select Word Size", {"8", "7"});

        const unsigned standard = field_flags(field_kind::standard);
        const unsigned choice = field_flags(field_kind::choice);
        auto define = [&](int row, int col, setting_id id, std::string_view picture, field_validator validator,
                          std::string_view help_line, unsigned flags, choice_hook choices = {}) {
            form.define_form_field(window, row, col, id, picture, std::move(validator), help_line, info(id).name,
                                   flags, std::move(choices));
        };

        define(1, 39, setting_id::buffered_serial_io, "AAA", yes_no_validator, "Check Help (key F1) for details",
               standard);
        define(2, 39, setting_id::buffered_serial_io_buf, "99", range_3_32_validator,
               "#kb of memory to allocate for buffer.  Range is 3 to 32kb.", standard);
        define(5, field_column, setting_id::set_serial_params, "AAA", yes_no_validator,
               "Have PLOVIK override default parameters set by DOS \"MODE\" command.",
               field_flags(field_kind::overtype));
        define(6, field_column, setting_id::serial_data_size, "9", nullptr,
               "Select Word Size.  HOME key moves up, END key moves down, Enter to Select", choice,
               choice_hook_for(word_size));
        define(7, field_column, setting_id::serial_io_baud, "99999", nullptr,
               "Select Baud Rate.  HOME key moves up, END key moves down, Enter to Select", choice,
               choice_hook_for(baud));
        define(8, field_column, setting_id::serial_io_parity, "AAAA", nullptr,
               "Select Parity setting.  Check plotter for exact setting.", choice, choice_hook_for(parity));
        // One edit position: the setting holds a single character.
        define(9, field_column, setting_id::serial_io_stop_bits, "99", stop_bits_validator,
               "Number of stop bits.  Normally 1 unless 110 baud, then use 2", standard);
    });
}

}  // namespace plv
