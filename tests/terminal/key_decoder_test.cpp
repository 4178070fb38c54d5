/*
 * Tests key_decoder, which turns raw terminal bytes into key codes. Bytes go in through feed, idle
 * reports that input has gone quiet, and has_key and next_key hand out finished keys in order. The
 * parameterised cases cover plain characters and UTF-8, escape handling, and the many sequences
 * that terminals send for the same key. Each case is fed whole and byte by byte. The other tests
 * check when the decoder says it is waiting, and how add_sequence extends and overrides the
 * built-in sequences.
 */
#include "terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/key_codes.h"

namespace plv {
namespace {

// Empties the queue so a whole case can be compared at once. Bytes still held by an open sequence
// are not returned, because has_key stays false for them.
std::vector<int> drain(key_decoder& d) {
    std::vector<int> out;
    while (d.has_key()) out.push_back(d.next_key());
    return out;
}

struct decode_case {
    const char* name;
    std::string bytes;
    std::vector<int> keys;
    bool idle_after = false;  // input goes quiet after the bytes
    // Selects how bytes of 0x80 and up are read. When true, UTF-8 is decoded and then mapped to a
    // code page byte; when false, each byte passes through as a key of its own.
    bool utf8 = true;
};

// Lets gtest print a case by its name when a parameter fails.
std::ostream& operator<<(std::ostream& os, const decode_case& c) { return os << c.name; }

class KeyDecoderCase : public ::testing::TestWithParam<decode_case> {};

// Each case is fed all at once and byte by byte: terminals may hand a
// sequence over in pieces, and the result must not depend on it.
TEST_P(KeyDecoderCase, DecodesTheBytes) {
    const decode_case& c = GetParam();
    key_decoder whole(c.utf8);
    whole.feed(c.bytes);
    if (c.idle_after) whole.idle();
    EXPECT_EQ(drain(whole), c.keys) << "fed at once";
    // After idle nothing may stay open. A case without idle may end still waiting, as the lone
    // escape does.
    EXPECT_FALSE(whole.waiting() && c.idle_after);

    key_decoder bytewise(c.utf8);
    // The cast keeps bytes of 0x80 and up from turning negative where char is signed.
    for (char ch : c.bytes) bytewise.feed(static_cast<unsigned char>(ch));
    if (c.idle_after) bytewise.idle();
    EXPECT_EQ(drain(bytewise), c.keys) << "fed byte by byte";
}

const std::string esc = "\x1b";

// The case name becomes the test name, so names must be unique within a suite and made of letters,
// digits and underscores.
std::string case_name(const ::testing::TestParamInfo<decode_case>& tested) { return tested.param.name; }

// UTF-8 becomes a code point and then a code page byte: c3 a9 is U+00E9, which gives 0x82. The
// euro sign is outside the code page, and four-byte characters are dropped, but the next letter
// still arrives. The smiley is the glyph of byte 1, yet it is refused rather than read as Ctrl-A.
// Stray, cut-off or overlong UTF-8 is dropped without eating the next byte. NUL comes out as 256 +
// 3, not as 0.
INSTANTIATE_TEST_SUITE_P(
    Characters, KeyDecoderCase,
    ::testing::Values(
        decode_case{"letters", "aZ9 ~", {'a', 'Z', '9', ' ', '~'}},
        decode_case{"enter", "\r", {keys::enter}},
        decode_case{"line_feed_is_ctrl_enter", "\n", {keys::ctrl_enter}},
        decode_case{"backspace_as_bs", "\b", {keys::backspace}},
        decode_case{"backspace_as_del", "\x7f", {keys::backspace}},
        decode_case{"tab", "\t", {keys::tab}},
        decode_case{"ctrl_c_z_s_are_keys", "\x03\x1a\x13", {3, 26, 19}},
        decode_case{"ctrl_at", std::string(1, '\0'), {256 + 3}},
        decode_case{"utf8_latin_letter", "\xc3\xa9\xc3\xbc", {0x82, 0x81}},
        decode_case{"utf8_box_character", "\xe2\x94\x80", {0xC4}},
        decode_case{"utf8_not_in_code_page", "\xe2\x82\xac" "a", {'a'}},
        decode_case{"utf8_smiley_is_no_ctrl_a", "\xe2\x98\xba", {}},
        decode_case{"utf8_four_bytes_dropped", "\xf0\x9f\x98\x80" "b", {'b'}},
        decode_case{"utf8_stray_continuation", "\xa9" "c", {'c'}},
        decode_case{"utf8_broken_character", "\xc3" "d", {'d'}},
        decode_case{"utf8_overlong", "\xc0\xaf\xe0\x80\xaf" "e", {'e'}},
        decode_case{"utf8_cut_by_quiet", "\xc3", {}, true},
        decode_case{"latin_byte_passes", "\xe9", {0xE9}, false, false},
        decode_case{"latin_bytes_not_utf8", "\xc3\xa9", {0xC3, 0xA9}, false, false}),
    case_name);

// A lone escape is held until idle, since it may begin a sequence; a second escape settles the
// first one as a key at once. Escape followed by a character is an Alt key, expected as 256 plus a
// per-key value. Escape with '[' or 'O' becomes one only once input is quiet. Unknown sequences
// are consumed through their final byte so none of their characters leak as typing, and an
// unfinished one is dropped on quiet. Enter breaks an open sequence and is delivered itself. An
// over-long run is abandoned so that only the 'q' after it arrives.
INSTANTIATE_TEST_SUITE_P(
    Escape, KeyDecoderCase,
    ::testing::Values(
        decode_case{"lone_esc_waits", esc, {}},
        decode_case{"lone_esc_when_quiet", esc, {keys::esc}, true},
        decode_case{"two_escs", esc + esc, {keys::esc, keys::esc}, true},
        decode_case{"esc_then_sequence", esc + esc + "[A", {keys::esc, keys::up}},
        decode_case{"alt_letter", esc + "x", {256 + 0x2D}},
        decode_case{"alt_capital", esc + "A", {256 + 0x1E}},
        decode_case{"alt_digit", esc + "1" + esc + "0", {256 + 0x78, 256 + 0x81}},
        decode_case{"alt_backspace", esc + "\x7f", {256 + 0x0E}},
        decode_case{"alt_bracket_alone", esc + "[", {256 + 0x1A}, true},
        decode_case{"alt_o_alone", esc + "O", {256 + 0x18}, true},
        decode_case{"unfinished_csi_dropped", esc + "[1;5", {}, true},
        decode_case{"unfinished_then_key", esc + "[1;", {}, false},
        decode_case{"sequence_broken_by_enter", esc + "[1\r", {keys::enter}},
        decode_case{"sequence_then_text", esc + "[Aab", {keys::up, 'a', 'b'}},
        decode_case{"sequences_back_to_back", esc + "[A" + esc + "OB", {keys::up, keys::down}},
        decode_case{"unknown_tilde_swallowed", esc + "[99~x", {'x'}},
        decode_case{"device_report_swallowed", esc + "[?1;2c" + "y", {'y'}},
        decode_case{"paste_mark_swallowed", esc + "[200~z", {'z'}},
        decode_case{"unknown_csi_u_swallowed", esc + "[57399u", {}},
        decode_case{"unknown_final_swallowed", esc + "[1;5X", {}},
        decode_case{"unknown_ss3_swallowed", esc + "OZ", {}},
        decode_case{"garbage_too_long_dropped", esc + "[" + std::string(40, '1') + "~q", {'q'}}),
    case_name);

// Different encodings of the same key must agree: normal and application cursor modes, rxvt and
// Linux console function keys, xterm modifier parameters (2 shift, 3 alt, 5 ctrl) and the CSI u
// form. Shift on an arrow is dropped, leaving the plain arrow. In CSI u, ctrl with 'a' (97;5u)
// gives 1, shift gives the capital, 9;2u gives shift-tab, and 233 goes through the code page to
// 0x82.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyDecoderCase,
    ::testing::Values(
        decode_case{"arrows_normal_mode", esc + "[A" + esc + "[B" + esc + "[C" + esc + "[D",
                    {keys::up, keys::down, keys::right, keys::left}},
        decode_case{"arrows_application_mode", esc + "OA" + esc + "OB" + esc + "OC" + esc + "OD",
                    {keys::up, keys::down, keys::right, keys::left}},
        decode_case{"home_forms", esc + "[H" + esc + "OH" + esc + "[1~" + esc + "[7~",
                    {keys::home, keys::home, keys::home, keys::home}},
        decode_case{"end_forms", esc + "[F" + esc + "OF" + esc + "[4~" + esc + "[8~",
                    {keys::end, keys::end, keys::end, keys::end}},
        decode_case{"editing_block", esc + "[2~" + esc + "[3~" + esc + "[5~" + esc + "[6~",
                    {keys::ins, keys::del, keys::pgup, keys::pgdn}},
        decode_case{"f1_to_f4_vt100", esc + "OP" + esc + "OQ" + esc + "OR" + esc + "OS",
                    {keys::f1, keys::f2, keys::f3, keys::f4}},
        decode_case{"f1_to_f5_rxvt", esc + "[11~" + esc + "[12~" + esc + "[13~" + esc + "[14~" + esc + "[15~",
                    {keys::f1, keys::f2, keys::f3, keys::f4, keys::f5}},
        decode_case{"f1_to_f5_linux_console", esc + "[[A" + esc + "[[B" + esc + "[[C" + esc + "[[D" + esc + "[[E",
                    {keys::f1, keys::f2, keys::f3, keys::f4, keys::f5}},
        decode_case{"f6_to_f12", esc + "[17~" + esc + "[18~" + esc + "[19~" + esc + "[20~" + esc + "[21~" + esc +
                                     "[23~" + esc + "[24~",
                    {keys::f6, keys::f7, keys::f8, keys::f9, keys::f10, keys::f11, keys::f12}},
        decode_case{"shift_tab", esc + "[Z", {keys::shift_tab}},
        decode_case{"ctrl_enter_modify_other_keys", esc + "[27;5;13~", {keys::ctrl_enter}},
        decode_case{"ctrl_enter_csi_u", esc + "[13;5u", {keys::ctrl_enter}},
        decode_case{"plain_enter_csi_u", esc + "[13u", {keys::enter}},
        decode_case{"ctrl_home_end_xterm", esc + "[1;5H" + esc + "[1;5F", {keys::ctrl_home, keys::ctrl_end}},
        decode_case{"ctrl_home_end_tilde", esc + "[1;5~" + esc + "[4;5~", {keys::ctrl_home, keys::ctrl_end}},
        decode_case{"ctrl_arrows", esc + "[1;5D" + esc + "[1;5C" + esc + "[1;5A" + esc + "[1;5B",
                    {keys::ctrl_left, keys::ctrl_right, 256 + 0x8D, 256 + 0x91}},
        decode_case{"ctrl_pages", esc + "[5;5~" + esc + "[6;5~", {keys::ctrl_pgup, keys::ctrl_pgdn}},
        decode_case{"shift_arrow_is_arrow", esc + "[1;2A", {keys::up}},
        decode_case{"alt_arrow", esc + "[1;3D", {256 + 0x9B}},
        decode_case{"modified_function_keys", esc + "[1;2P" + esc + "[1;5P" + esc + "[1;3P" + esc + "[15;2~" + esc +
                                                  "[24;5~",
                    {256 + 0x54, 256 + 0x5E, 256 + 0x68, 256 + 0x58, 256 + 0x8A}},
        decode_case{"ss3_with_modifier", esc + "O5P", {256 + 0x5E}},
        decode_case{"rxvt_ctrl_keys", esc + "Od" + esc + "Oc" + esc + "[7^" + esc + "[8^" + esc + "[5^",
                    {keys::ctrl_left, keys::ctrl_right, keys::ctrl_home, keys::ctrl_end, keys::ctrl_pgup}},
        decode_case{"rxvt_shift_keys", esc + "[2$" + esc + "[c" + esc + "[a", {keys::ins, keys::right, keys::up}},
        decode_case{"keypad_application_mode", esc + "OM" + esc + "Op" + esc + "Ok" + esc + "Oy",
                    {keys::enter, '0', '+', '9'}},
        decode_case{"csi_u_characters", esc + "[97;5u" + esc + "[97;3u" + esc + "[9;2u" + esc + "[97;2u",
                    {1, 256 + 0x1E, keys::shift_tab, 'A'}},
        decode_case{"csi_u_latin_letter", esc + "[233u", {0x82}}),
    case_name);

// waiting stays true from the escape through every parameter byte and clears at the final byte;
// here esc[1~ settles as Home. A UTF-8 lead byte on its own also holds the decoder, and idle drops
// it without giving a key.
TEST(KeyDecoder, WaitsOnlyWhileASequenceIsOpen) {
    key_decoder d(true);
    EXPECT_FALSE(d.waiting());
    d.feed(0x1b);
    EXPECT_TRUE(d.waiting());
    d.feed('[');
    EXPECT_TRUE(d.waiting());
    d.feed('1');
    EXPECT_TRUE(d.waiting());
    EXPECT_FALSE(d.has_key());
    d.feed('~');
    EXPECT_FALSE(d.waiting());
    EXPECT_EQ(drain(d), std::vector<int>{keys::home});
    d.feed(0xc3);
    EXPECT_TRUE(d.waiting());
    d.idle();
    EXPECT_FALSE(d.waiting());
    EXPECT_FALSE(d.has_key());
}

// Quiet input after a finished key changes nothing.
TEST(KeyDecoder, IdleAfterCompleteKeyAddsNothing) {
    key_decoder d(true);
    d.feed(esc + "[A");
    d.idle();
    // A second idle must not invent an escape key out of the sequence that has already finished.
    d.idle();
    EXPECT_EQ(drain(d), std::vector<int>{keys::up});
}

// The terminal's own description adds and overrides sequences.
TEST(KeyDecoder, TerminfoSequencesAreAddedAndOverride) {
    // Entries from add_sequence win over the built-in meaning of the same bytes and can introduce
    // forms the parser does not know. A one-byte entry does not change how that byte is read, so
    // DEL still gives backspace, and an empty entry must not disturb decoding.
    key_decoder d(true);
    d.add_sequence(esc + "[11~", keys::f11);     // overrides the built-in F1
    d.add_sequence(esc + "[200;9q", keys::f12);  // a sequence of no known form
    d.add_sequence("\x7f", keys::del);           // single bytes keep their rules
    d.add_sequence("", keys::del);
    d.feed(esc + "[11~" + esc + "[200;9q\x7f");
    EXPECT_EQ(drain(d), (std::vector<int>{keys::f11, keys::f12, keys::backspace}));
}

// A sequence that is complete and also the start of a longer one waits for
// the longer one, and settles as the shorter one when input goes quiet.
TEST(KeyDecoder, SequenceThatPrefixesAnotherWaitsForQuiet) {
    key_decoder d(true);
    // esc[5 is complete as F5 but also begins the built-in esc[5~. It is therefore held until
    // either '~' arrives, giving PgUp, or idle settles it as F5.
    d.add_sequence(esc + "[5", keys::f5);
    d.feed(esc + "[5");
    EXPECT_FALSE(d.has_key());
    d.idle();
    EXPECT_EQ(drain(d), std::vector<int>{keys::f5});
    // With the '~' in the same feed, the longer sequence wins and no F5 is produced.
    d.feed(esc + "[5~");
    EXPECT_EQ(drain(d), std::vector<int>{keys::pgup});
}

}  // namespace
}  // namespace plv
