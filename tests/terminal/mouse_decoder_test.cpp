// SGR mouse reports through the key decoder: what each report gives, that
// broken ones give nothing (and never a key), and that keys around them
// keep their order.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "screen/key_codes.h"
#include "terminal/key_decoder.h"

namespace plv {

void PrintTo(const terminal_input& in, std::ostream* os) {
    if (!in.is_mouse()) {
        *os << "key " << in.key;
        return;
    }
    const mouse_event& m = in.mouse;
    *os << "mouse button " << static_cast<int>(m.button) << " kind " << static_cast<int>(m.kind) << " at "
        << m.row << "," << m.column << (m.shift ? " shift" : "") << (m.alt ? " alt" : "") << (m.ctrl ? " ctrl" : "");
}

namespace {

const std::string esc = "\x1b";

// Builds the expected input for a plain key, leaving the mouse part at its default.
terminal_input key(int k) { return terminal_input{k, {}}; }

// Bit flags, so that shift | alt | ctrl combines into the unsigned that mouse takes as mods.
enum modifier : unsigned { none = 0, shift = 1, alt = 2, ctrl = 4 };

// Rows and columns here are zero-based, one less than the numbers in a report, and the report
// gives the column before the row. For example, esc[<0;10;5m is expected as row 4, column 9.
terminal_input mouse(mouse_button b, mouse_action kind, int row, int column, unsigned mods = none) {
    terminal_input in;
    in.mouse = mouse_event{b, kind, row, column, (mods & shift) != 0, (mods & alt) != 0, (mods & ctrl) != 0};
    return in;
}

// Short names keep the case tables below readable.
constexpr auto left = mouse_button::left;
constexpr auto middle = mouse_button::middle;
constexpr auto right = mouse_button::right;
constexpr auto no_button = mouse_button::none;
constexpr auto press = mouse_action::press;
constexpr auto release = mouse_action::release;
constexpr auto drag = mouse_action::drag;
constexpr auto wheel_up = mouse_action::wheel_up;
constexpr auto wheel_down = mouse_action::wheel_down;

// Unlike the key test's drain, this one uses has_input and next_input, so mouse events come out
// among the keys in arrival order.
std::vector<terminal_input> drain(key_decoder& d) {
    std::vector<terminal_input> out;
    while (d.has_input()) out.push_back(d.next_input());
    return out;
}

struct mouse_case {
    const char* name;
    std::string bytes;
    std::vector<terminal_input> inputs;
    bool idle_after = false;  // input goes quiet after the bytes
};

std::ostream& operator<<(std::ostream& os, const mouse_case& c) { return os << c.name; }

std::string case_name(const ::testing::TestParamInfo<mouse_case>& tested) { return tested.param.name; }

// Both suites use this fixture. In the Broken suite the whole report vanishes and the byte after
// it still arrives in each of these cases: a coordinate of zero or above 65535, numbers too long
// to parse, too few or too many fields, an empty field, a button code beyond those accepted (300,
// 128, 129, 35), a wheel release, or a sideways wheel. Old-style reports (esc[M plus three bytes)
// are dropped whole, even when those three bytes are escapes.
class MouseReport : public ::testing::TestWithParam<mouse_case> {};

// A report may reach us in any number of reads: each case is fed at once
// and byte by byte, and must give the same either way.
TEST_P(MouseReport, Decodes) {
    const mouse_case& c = GetParam();
    key_decoder whole(true);
    whole.feed(c.bytes);
    if (c.idle_after) whole.idle();
    EXPECT_EQ(drain(whole), c.inputs) << "fed at once";
    // A case that ends in quiet must leave nothing open. Cases cut by a new report, a key sequence
    // or Enter show that the interrupting input wins.
    EXPECT_FALSE(whole.waiting() && c.idle_after);

    key_decoder bytewise(true);
    for (char ch : c.bytes) {
        bytewise.feed(static_cast<unsigned char>(ch));
    }
    if (c.idle_after) bytewise.idle();
    EXPECT_EQ(drain(bytewise), c.inputs) << "fed byte by byte";
}

// Button codes as these cases use them: the low two bits pick left, middle or right; 4, 8 and 16
// add shift, alt and ctrl; 32 marks a drag; 64 and 65 are wheel up and down. 'M' ends a press and
// 'm' a release. So 62 = 32 + 16 + 8 + 4 + 2 is a right drag with every modifier, and 80 = 64 + 16
// is ctrl with wheel up.
INSTANTIATE_TEST_SUITE_P(
    Reports, MouseReport,
    ::testing::Values(
        mouse_case{"left_press_top_left", esc + "[<0;1;1M", {mouse(left, press, 0, 0)}},
        mouse_case{"left_release", esc + "[<0;10;5m", {mouse(left, release, 4, 9)}},
        mouse_case{"middle_press_and_release", esc + "[<1;3;2M" + esc + "[<1;3;2m",
                   {mouse(middle, press, 1, 2), mouse(middle, release, 1, 2)}},
        mouse_case{"right_press_and_release", esc + "[<2;80;25M" + esc + "[<2;80;25m",
                   {mouse(right, press, 24, 79), mouse(right, release, 24, 79)}},
        mouse_case{"drag_with_each_button", esc + "[<32;20;7M" + esc + "[<33;21;7M" + esc + "[<34;22;8M",
                   {mouse(left, drag, 6, 19), mouse(middle, drag, 6, 20), mouse(right, drag, 7, 21)}},
        mouse_case{"release_after_drag", esc + "[<0;5;5M" + esc + "[<32;6;5M" + esc + "[<0;7;5m",
                   {mouse(left, press, 4, 4), mouse(left, drag, 4, 5), mouse(left, release, 4, 6)}},
        mouse_case{"wheel_up_and_down", esc + "[<64;40;12M" + esc + "[<65;40;12M",
                   {mouse(no_button, wheel_up, 11, 39), mouse(no_button, wheel_down, 11, 39)}},
        mouse_case{"shift_click", esc + "[<4;2;3M", {mouse(left, press, 2, 1, shift)}},
        mouse_case{"alt_click", esc + "[<8;2;3M", {mouse(left, press, 2, 1, alt)}},
        mouse_case{"ctrl_click", esc + "[<16;2;3M", {mouse(left, press, 2, 1, ctrl)}},
        mouse_case{"all_modifiers_right_drag", esc + "[<62;2;3M", {mouse(right, drag, 2, 1, shift | alt | ctrl)}},
        mouse_case{"ctrl_wheel", esc + "[<80;2;3M", {mouse(no_button, wheel_up, 2, 1, ctrl)}},
        mouse_case{"largest_coordinates", esc + "[<0;65535;65534M", {mouse(left, press, 65533, 65534)}},
        mouse_case{"leading_zeros", esc + "[<00;007;0012M", {mouse(left, press, 11, 6)}},
        mouse_case{"among_keys", "a" + esc + "[<0;2;3Mb" + esc + "[A" + esc + "[<0;2;3m\r",
                   {key('a'), mouse(left, press, 2, 1), key('b'), key(keys::up), mouse(left, release, 2, 1),
                    key(keys::enter)}}),
    case_name);

// Nothing comes of these reports; the byte after each shows that the
// decoder is back to plain input and that no part of the report was taken
// for typed characters.
INSTANTIATE_TEST_SUITE_P(
    Broken, MouseReport,
    ::testing::Values(
        mouse_case{"coordinate_past_limit", esc + "[<0;65536;1Mx", {key('x')}},
        mouse_case{"row_past_limit", esc + "[<0;1;65536mx", {key('x')}},
        mouse_case{"overflow_sized_coordinate", esc + "[<0;99999999999999999999;1Mx", {key('x')}},
        mouse_case{"overflow_sized_button", esc + "[<4294967297;1;1Mx", {key('x')}},
        mouse_case{"longer_than_any_sequence", esc + "[<0;" + std::string(60, '9') + ";1My", {key('y')}},
        mouse_case{"zero_column", esc + "[<0;0;5Mx", {key('x')}},
        mouse_case{"zero_row", esc + "[<0;5;0Mx", {key('x')}},
        mouse_case{"two_fields", esc + "[<0;5Mx", {key('x')}},
        mouse_case{"four_fields", esc + "[<0;5;5;5Mx", {key('x')}},
        mouse_case{"empty_button", esc + "[<;5;5Mx", {key('x')}},
        mouse_case{"empty_row", esc + "[<0;5;Mx", {key('x')}},
        mouse_case{"only_the_marker", esc + "[<Mx", {key('x')}},
        mouse_case{"second_marker", esc + "[<0;<5;5Mx", {key('x')}},
        mouse_case{"button_code_too_big", esc + "[<300;1;1Mx", {key('x')}},
        mouse_case{"wrong_final_byte", esc + "[<0;5;5Xx", {key('x')}},
        mouse_case{"intermediate_byte", esc + "[<0;5 ;5Mx", {key('x')}},
        mouse_case{"wheel_release", esc + "[<64;5;5mx", {key('x')}},
        mouse_case{"wheel_sideways", esc + "[<66;5;5M" + esc + "[<67;5;5Mx", {key('x')}},
        mouse_case{"extra_buttons", esc + "[<128;5;5M" + esc + "[<129;5;5mx", {key('x')}},
        mouse_case{"movement_without_button", esc + "[<35;5;5Mx", {key('x')}},
        mouse_case{"old_encoding_dropped_whole", esc + "[M !!x" + esc + "[M\x1b\x1b\x1by", {key('x'), key('y')}},
        mouse_case{"old_encoding_cut_by_quiet", esc + "[M !", {}, true},
        mouse_case{"cut_by_quiet_input", esc + "[<0;12", {}, true},
        mouse_case{"cut_after_the_marker", esc + "[<", {}, true},
        mouse_case{"cut_before_the_final_byte", esc + "[<0;12;4", {}, true},
        mouse_case{"cut_by_a_new_report", esc + "[<0;12" + esc + "[<2;3;4M", {mouse(right, press, 3, 2)}},
        mouse_case{"cut_by_a_key_sequence", esc + "[<0;12" + esc + "[B", {key(keys::down)}},
        mouse_case{"cut_by_enter", esc + "[<0;1\r", {key(keys::enter)}}),
    case_name);

TEST(MouseReport, WaitsWhileAReportIsOpen) {
    key_decoder d(true);
    // Each byte of an unfinished report keeps the decoder waiting with nothing ready, so a caller
    // polling between reads never sees half a report. The final 'M' closes it.
    for (char ch : esc + "[<0;1;1") {
        d.feed(static_cast<unsigned char>(ch));
        EXPECT_TRUE(d.waiting());
        EXPECT_FALSE(d.has_input());
    }
    d.feed('M');
    EXPECT_FALSE(d.waiting());
    EXPECT_EQ(drain(d), std::vector<terminal_input>{mouse(left, press, 0, 0)});
}

// Readers of keys alone never see a mouse event: it is dropped on the way
// to the next key.
TEST(MouseReport, KeyReadersSkipMouseEvents) {
    key_decoder d(true);
    // has_key passes over mouse events and discards them. After next_key gives 'q', the press and
    // the release are gone, and only the later wheel event, at row 0, column 0, is left for
    // next_input.
    d.feed(esc + "[<0;1;1M");
    EXPECT_TRUE(d.has_input());
    EXPECT_FALSE(d.has_key());
    d.feed(esc + "[<0;1;1m" + "q" + esc + "[<64;1;1M");
    ASSERT_TRUE(d.has_key());
    EXPECT_EQ(d.next_key(), 'q');
    EXPECT_FALSE(d.has_key());
    EXPECT_EQ(drain(d), std::vector<terminal_input>{mouse(no_button, wheel_up, 0, 0)});
}

// A key in the terminal's description that starts like a report does not
// take the report apart.
TEST(MouseReport, TerminfoKeysDoNotTakeReports) {
    key_decoder d(true);
    // One added entry matches a report's prefix and another a whole report. Even so, both reports
    // still decode as mouse events, the arrow after them still arrives, and neither F9 nor F10 is
    // produced.
    d.add_sequence(esc + "[<", keys::f9);
    d.add_sequence(esc + "[<0;1;1M", keys::f10);
    d.feed(esc + "[<0;1;1M" + esc + "[<2;9;9m" + esc + "[A");
    EXPECT_EQ(drain(d), (std::vector<terminal_input>{mouse(left, press, 0, 0), mouse(right, release, 8, 8),
                                                     key(keys::up)}));
}

}  // namespace
}  // namespace plv
