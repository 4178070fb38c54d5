// What every form of the Edit menu has, checked over all five from one
// table: its window and title, the field stops Down walks through with the
// help line and help key of each, and the fatal message when its window
// cannot open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "form_fixture.h"
#include "forms/forms.h"

namespace plv::test {
namespace {

namespace k = plv::keys;

// A place where Down stops, in content coordinates, together with the help line and help key the
// form should show there.
struct field_stop {
    int row, col;  // in the form's content area
    const char* help_line;
    const char* help_key;
    bool list = false;  // a pick list opens over the form; the cursor is hidden
};

// One Edit-menu form routine with its expected window, title, field stops in Down order and the
// fatal message printed when its window cannot open.
struct form_case {
    const char* name;
    form_routine form;
    rect window;
    const char* title;
    std::vector<field_stop> stops;
    const char* fatal_message;
};

// Lets gtest name a failing case by the form's name.
void PrintTo(const form_case& c, std::ostream* os) { *os << c.name; }

// Help lines and keys are compared character for character with what the forms show, so they must
// match that text exactly; the disc form's window starts at column 9 and ends at 71, unlike the
// others.
const std::vector<form_case> five_forms{
    {"GeneralData", general_data_form, {4, 10, 20, 70}, "PLOVIK Vector Parameter Setting",
     {{1, 28, "Defines how close 2 positions are to be called identical (1/10 pen width)", "nearzeromovedelta"},
      {2, 28, "Max distance between 2 points to move w/o lifting pen", "pen_width_move_delta"},
      {3, 28, "See help, F1 key, for details", "short_near_vector_lengh"},
      {4, 28, "Max number of relative moves without using absolute positioning", "vector_resync_count"},
      {5, 28, "How close to the current pen position to check for circles", "check_circle_radius"},
      {6, 28, "Max number plotter counts to move in relative mode.", "max_rel_move"},
      {11, 28, "See help, F1 key, for details", "lt_divider"},
      {12, 28, "Ignore IP Commands.", "ignore_IP_cmd"}},
     "Unable to open main_data.  Aborting"},
    {"SwapFile", swap_file_form, {4, 10, 17, 70}, "Vector Buffering to Disc",
     {{1, 43, "Swap Connected line segments to disc.  Increases capacity.", "swap_poly_to_disc"},
      {3, 43, "Change the 4 move commands for a rectangle into a single command.", "collapse_rectangles"},
      {6, 35, "Which drive to use in swapping.  If blank, use current drive", "polygon_swap_drive"},
      {7, 35, "Minimum number of connecte lines before swapping will occur", "polygon_swap_threshold"},
      {8, 35, "Print out Swapping Statistics.  Useful in setting swapping threshold.", "print_poly_swap_stats"}},
     "Unable to open swap_polylines.  Aborting"},
    {"Lables", lables_form, {4, 10, 20, 70}, "PLOVIK Label Parameters",
     {{1, 38, "Process any Label Commands.  See help for more details", "no_lables_flag"},
      {2, 38, "If label command contains only a single space, ignore it.", "ignore_single_space_lables"},
      {3, 38, "Print out stats on label usage.  Useful for setting buffer sizes", "print_label_stats"},
      {4, 38, "Map font 0 to 99.  Improves readability of text (mainly for 5, 6 & 9 and B & 8)", "default_font_99"},
      {7, 40, "Use Relative Positioning for lables.  Reduces output file size.", "pos_lables_rel"},
      {8, 40, "Max Numb relative moves before issuing absolute move.", "label_resync_count"},
      {11, 45, "Number of individual label commands to buffer before outputing (10 to 2,000)", "max_number_lables"},
      {12, 45, "Amount of memory to allocate to label text buffer in kilobytes (range 3 to 64)",
       "label_buffer_space"}},
     "Unable to open lables.  Aborting"},
    {"SerialPort", serial_port_form, {4, 10, 17, 70}, "PLOVIK Serial Port Parameters",
     {{1, 39, "Check Help (key F1) for details", "buffered_serial_io"},
      {2, 39, "#kb of memory to allocate for buffer.  Range is 3 to 32kb.", "buffered_serial_io_buf"},
      {5, 40, "Have PLOVIK override default parameters set by DOS \"MODE\" command.", "set_serial_params"},
      {6, 40, "Select Word Size.  HOME key moves up, END key moves down, Enter to Select", "serial_data_size", true},
      {7, 40, "Select Baud Rate.  HOME key moves up, END key moves down, Enter to Select", "serial_io_baud", true},
      {8, 40, "Select Parity setting.  Check plotter for exact setting.", "serial_io_parity", true},
      {9, 40, "Number of stop bits.  Normally 1 unless 110 baud, then use 2", "serial_io_stop_bits"}},
     "Unable to open serial_port_param.  Aborting"},
    {"DiscParameters", disc_parameters_form, {4, 9, 20, 71}, "PLOVIK Disc I/O Parameters",
     {{0, 42, "Name of default output file.  Defaults set this to PLOVIK.OUT", "default_output_file"},
      {1, 42, "Rename input file to .bak and rename output file to org. input file name", "rename_output_to_input"},
      {10, 48, "Added output file to compressed file", "add_output_to_zip"},
      {11, 48, "Name of your favorite compression file", "zip_program_name"},
      {12, 48, "Commands to send to compression file", "zip_program_commands"},
      {13, 48, "File name to store compressed file in.  Do not insert extension.", "zip_file"}},
     "Unable to open disc_io.  Aborting"},
};

// Same open_form as the disc fixture, but it runs whichever form routine the parameter holds.
class EachForm : public FormFixture, public ::testing::WithParamInterface<form_case> {
protected:
    bool open_form() {
        return run([&] { EXPECT_EQ(GetParam().form(con, settings), 0); });
    }
};

// Checks the four corner codes of the frame and that the title is written into the top border,
// centred and in its own attribute.
TEST_P(EachForm, OpensItsFramedWindowWithTheTitleCentred) {
    const form_case& c = GetParam();
    port.then([&] {
        const rect w = c.window;
        EXPECT_EQ(port.screen().at(w.top, w.left).ch, 201);
        EXPECT_EQ(port.screen().at(w.top, w.right).ch, 187);
        EXPECT_EQ(port.screen().at(w.bottom, w.left).ch, 200);
        EXPECT_EQ(port.screen().at(w.bottom, w.right).ch, 188);
        const std::string title = c.title;
        // The title is centred between the two border columns; when an odd column is left over,
        // the division rounds down and the extra column falls after the title.
        const int start = w.left + 1 + (w.width() - 2 - static_cast<int>(title.size())) / 2;
        EXPECT_EQ(port.row_text(w.top, start, static_cast<int>(title.size())), title);
        // Both neighbours of the title hold the top border code, so the title replaces part of the
        // border with no blank padding around it.
        EXPECT_EQ(port.screen().at(w.top, start - 1).ch, 205);
        EXPECT_EQ(port.screen().at(w.top, start + static_cast<int>(title.size())).ch, 205);
        EXPECT_EQ(port.attr_at(w.top, start), 48);
        EXPECT_EQ(port.cursor().shape, cursor_shape::underline);
    });
    port.feed({k::ctrl_enter});
    ASSERT_TRUE(open_form());
    EXPECT_EQ(con.layer.open_count(), 1);  // the form closed its window
}

// At each stop, the cursor position, the help line and the help key are checked before Down moves
// on; after the last stop, Ctrl+Enter abandons the form.
TEST_P(EachForm, DownWalksTheFieldsInOrderWithTheirHelp) {
    const form_case& c = GetParam();
    const rect interior = c.window.interior();
    for (const field_stop& s : c.stops) {
        port.then([&] {
            // Pick-list stops are skipped for the cursor check, because the list hides the cursor;
            // their help line and help key are still checked.
            if (!s.list) {
                EXPECT_EQ(port.cursor(), (screen_cursor{interior.top + s.row, interior.left + s.col,
                                                        cursor_shape::underline}))
                    << s.help_key;
            }
            // The help line, and nothing left after it of a longer one.
            const std::string help = s.help_line;
            EXPECT_EQ(port.row_text(22, 0, static_cast<int>(help.size()) + 1), help + " ") << s.help_key;
            // The form sets the help key for each field, so F1 shows the topic of the field the
            // cursor is on.
            EXPECT_EQ(con.keys.current_help_key, s.help_key);
        });
        port.feed({k::down});
    }
    port.feed({k::ctrl_enter});
    ASSERT_TRUE(open_form());
}

TEST_P(EachForm, WindowThatCannotOpenIsFatal) {
    // Opens windows until the layer refuses one, so the form's own open_window call then fails.
    while (con.layer.open_window({.area = {0, 0, 0, 0}, .scheme = 0}) != -1) {
    }
    // Stays 0 if the form returns instead of exiting, which makes the expectation below fail.
    int exit_status = 0;
    try {
        // The fatal path leaves through a program_exit exception that carries the exit status.
        GetParam().form(con, settings);
    } catch (const program_exit& e) {
        exit_status = e.status;
    }
    EXPECT_EQ(exit_status, 1);
    // The message reaches the environment's output preceded by a newline and "TERMINAL ERROR: "
    // and followed by a newline.
    EXPECT_EQ(tenv.out, std::string("\nTERMINAL ERROR: ") + GetParam().fatal_message + "\n");
}

// Each instance takes its name from the table's name field.
INSTANTIATE_TEST_SUITE_P(Forms, EachForm, ::testing::ValuesIn(five_forms),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace plv::test
