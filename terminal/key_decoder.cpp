#include "terminal/key_decoder.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "screen/key_codes.h"
#include "terminal/cp437.h"

namespace plv {

namespace {

constexpr unsigned char esc = 0x1b;
constexpr int extended = 256;  // key_code of a key without character: 256 + scan code

// Keys without a character that terminals send with modifiers, and their PC
// scan codes plain, with Shift, with Ctrl and with Alt.
enum class named { f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12,
                   home, up, pgup, left, right, end, down, pgdn, ins, del, none };

struct scan_codes {
    int plain, shift, ctrl, alt;
};

constexpr std::array<scan_codes, 22> scan_table{{
    {0x3B, 0x54, 0x5E, 0x68}, {0x3C, 0x55, 0x5F, 0x69}, {0x3D, 0x56, 0x60, 0x6A},
    {0x3E, 0x57, 0x61, 0x6B}, {0x3F, 0x58, 0x62, 0x6C}, {0x40, 0x59, 0x63, 0x6D},
    {0x41, 0x5A, 0x64, 0x6E}, {0x42, 0x5B, 0x65, 0x6F}, {0x43, 0x5C, 0x66, 0x70},
    {0x44, 0x5D, 0x67, 0x71}, {0x85, 0x87, 0x89, 0x8B}, {0x86, 0x88, 0x8A, 0x8C},
    // Shift on a cursor key gives the plain key, as on the PC.
    {0x47, 0x47, 0x77, 0x97},  // Home
    {0x48, 0x48, 0x8D, 0x98},  // Up
    {0x49, 0x49, 0x84, 0x99},  // PgUp
    {0x4B, 0x4B, 0x73, 0x9B},  // Left
    {0x4D, 0x4D, 0x74, 0x9D},  // Right
    {0x4F, 0x4F, 0x75, 0x9F},  // End
    {0x50, 0x50, 0x91, 0xA0},  // Down
    {0x51, 0x51, 0x76, 0xA1},  // PgDn
    {0x52, 0x52, 0x92, 0xA2},  // Ins
    {0x53, 0x53, 0x93, 0xA3},  // Del
}};

// Modifier bits of the xterm parameter (the parameter is 1 + bits).
constexpr int mod_shift = 1;
constexpr int mod_alt = 2;
constexpr int mod_ctrl = 4;

int with_modifiers(named key, int bits) {
    if (key == named::none) return 0;
    const scan_codes& s = scan_table[static_cast<std::size_t>(key)];
    if (bits & mod_ctrl) return extended + s.ctrl;
    if (bits & mod_alt) return extended + s.alt;
    if (bits & mod_shift) return extended + s.shift;
    return extended + s.plain;
}

// The scan code of a letter key, a to z.
constexpr std::array<int, 26> letter_scan{
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C,
};

// Alt with a character key: 256 plus the key's scan code (the PC gives
// Alt+digit, Alt+- and Alt+= codes of their own); 0 when it has none.
int alt_key(int ch) {
    if (ch >= 'a' && ch <= 'z') return extended + letter_scan[static_cast<std::size_t>(ch - 'a')];
    if (ch >= 'A' && ch <= 'Z') return extended + letter_scan[static_cast<std::size_t>(ch - 'A')];
    if (ch >= '1' && ch <= '9') return extended + 0x78 + (ch - '1');
    switch (ch) {
    case '0': return extended + 0x81;
    case '-': return extended + 0x82;
    case '=': return extended + 0x83;
    case '[': return extended + 0x1A;
    case ']': return extended + 0x1B;
    case ';': return extended + 0x27;
    case '\'': return extended + 0x28;
    case '`': return extended + 0x29;
    case '\\': return extended + 0x2B;
    case ',': return extended + 0x33;
    case '.': return extended + 0x34;
    case '/': return extended + 0x35;
    case ' ': return ' ';
    case 0x08:
    case 0x7F: return extended + 0x0E;  // Backspace
    case 0x09: return extended + 0xA5;  // Tab
    case 0x0D: return extended + 0x1C;  // Enter
    default: return 0;
    }
}

// A single byte that is not part of a sequence.
int plain_byte(unsigned char byte) {
    if (byte == 0x7F) return keys::backspace;  // terminals send DEL for Backspace
    if (byte == 0) return extended + 3;         // Ctrl+@ (Ctrl+2, Ctrl+Space)
    return byte;
}

// A character key with modifiers, as the modifyOtherKeys and CSI u forms
// report it: the character's code point and the xterm modifier parameter.
int modified_char(long code, int bits, bool utf8) {
    const bool ctrl = (bits & mod_ctrl) != 0;
    const bool alt = (bits & mod_alt) != 0;
    const bool shift = (bits & mod_shift) != 0;
    switch (code) {
    case 13: return ctrl ? keys::ctrl_enter : alt ? alt_key(0x0D) : keys::enter;
    case 9: return shift ? keys::shift_tab : alt ? alt_key(0x09) : ctrl ? extended + 0x94 : keys::tab;
    case 27: return alt ? extended + 0x01 : keys::esc;
    case 8:
    case 127: return ctrl ? 127 : alt ? alt_key(0x7F) : keys::backspace;
    default: break;
    }
    if (code < 32) return static_cast<int>(code);
    if (code < 127) {
        if (alt) return alt_key(static_cast<int>(code));
        if (ctrl) {
            if (code >= '@' && code <= '~') return static_cast<int>(code & 0x1F);
            if (code == ' ' || code == '2') return extended + 3;
            return 0;
        }
        if (shift && code >= 'a' && code <= 'z') return static_cast<int>(code - 'a' + 'A');
        return static_cast<int>(code);
    }
    if (ctrl || alt || code > 0x10FFFF) return 0;
    if (!utf8) return code < 256 ? static_cast<int>(code) : 0;
    const int byte = cp437::from_unicode(static_cast<char32_t>(code));
    return byte < 0 ? 0 : byte;
}

// The numbers of a CSI or SS3 parameter string "1;5"; an empty one is 0.
// Empty when the string holds anything else (private markers such as '?').
std::vector<long> parameters(std::string_view text) {
    std::vector<long> out{0};
    for (char c : text) {
        if (c == ';') {
            out.push_back(0);
        } else if (c >= '0' && c <= '9') {
            if (out.back() < 100000000) out.back() = out.back() * 10 + (c - '0');
        } else {
            return {};
        }
    }
    return out;
}

int modifier_bits(const std::vector<long>& params, std::size_t index) {
    if (params.size() <= index || params[index] < 1) return 0;
    return static_cast<int>((params[index] - 1) & 0x0F);
}

named letter_key(char final) {
    switch (final) {
    case 'A': return named::up;
    case 'B': return named::down;
    case 'C': return named::right;
    case 'D': return named::left;
    case 'H': return named::home;
    case 'F': return named::end;
    case 'P': return named::f1;
    case 'Q': return named::f2;
    case 'R': return named::f3;
    case 'S': return named::f4;
    default: return named::none;
    }
}

named tilde_key(long n) {
    switch (n) {
    case 1: case 7: return named::home;
    case 2: return named::ins;
    case 3: return named::del;
    case 4: case 8: return named::end;
    case 5: return named::pgup;
    case 6: return named::pgdn;
    case 11: return named::f1;
    case 12: return named::f2;
    case 13: return named::f3;
    case 14: return named::f4;
    case 15: return named::f5;
    case 17: return named::f6;
    case 18: return named::f7;
    case 19: return named::f8;
    case 20: return named::f9;
    case 21: return named::f10;
    case 23: return named::f11;
    case 24: return named::f12;
    default: return named::none;
    }
}

// A complete CSI sequence that is not in the table: ESC [ params final.
int interpret_csi(std::string_view body, char final, bool utf8) {
    const std::vector<long> p = parameters(body);
    if (p.empty()) return 0;
    switch (final) {
    case '~':
        if (p[0] == 27 && p.size() >= 3) return modified_char(p[2], modifier_bits(p, 1), utf8);
        return with_modifiers(tilde_key(p[0]), modifier_bits(p, 1));
    case '^':  // rxvt: Ctrl
    case '@':  // rxvt: Ctrl+Shift
        return with_modifiers(tilde_key(p[0]), mod_ctrl);
    case 'u':
        return modified_char(p[0], modifier_bits(p, 1), utf8);
    case 'Z':
        return keys::shift_tab;
    case 'a': case 'b': case 'c': case 'd':  // rxvt: Shift+cursor key
        return with_modifiers(letter_key(static_cast<char>(final - 'a' + 'A')), mod_shift);
    default:
        return with_modifiers(letter_key(final), modifier_bits(p, p.size() - 1));
    }
}

// Keys of the keypad in application mode: ESC O and a letter.
int keypad_key(char final) {
    if (final >= 'p' && final <= 'y') return '0' + (final - 'p');
    switch (final) {
    case 'M': return keys::enter;
    case 'X': return '=';
    case 'j': return '*';
    case 'k': return '+';
    case 'l': return ',';
    case 'm': return '-';
    case 'n': return '.';
    case 'o': return '/';
    default: return 0;
    }
}

// A complete SS3 sequence not in the table: ESC O [modifier] final.
int interpret_ss3(std::string_view body, char final) {
    const std::vector<long> p = parameters(body);
    if (p.empty()) return 0;
    const named key = letter_key(final);
    if (key != named::none) return with_modifiers(key, modifier_bits(p, p.size() - 1));
    switch (final) {
    case 'a': return with_modifiers(named::up, mod_ctrl);  // rxvt: Ctrl+cursor key
    case 'b': return with_modifiers(named::down, mod_ctrl);
    case 'c': return with_modifiers(named::right, mod_ctrl);
    case 'd': return with_modifiers(named::left, mod_ctrl);
    default: return keypad_key(final);
    }
}

// One number of a mouse report: digits only, below limit; nothing for an
// empty, foreign or oversized field (which is read to its end without
// growing, so any length is safe).
std::optional<int> report_number(std::string_view text, int limit) {
    if (text.empty()) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        if (value >= limit) return std::nullopt;
    }
    return value;
}

// Bits of the button number of a mouse report.
constexpr int mouse_shift = 4;
constexpr int mouse_alt = 8;
constexpr int mouse_ctrl = 16;
constexpr int mouse_motion = 32;
constexpr int mouse_wheel = 64;
constexpr int mouse_extra = 128;  // buttons 8 to 11
constexpr int mouse_button_limit = 256;

// The SGR mouse report ESC [ < body final: body is "button;column;row",
// final M for a press or drag, m for a release. Nothing when the report is
// malformed or reports what the program has no use for (extra buttons,
// sideways wheel, movement with no button held).
std::optional<mouse_event> sgr_mouse(std::string_view body, char final) {
    if (final != 'M' && final != 'm') return std::nullopt;
    std::array<std::string_view, 3> fields;
    for (std::size_t n = 0; n < fields.size(); ++n) {
        const std::size_t semi = body.find(';');
        if ((semi == std::string_view::npos) != (n == fields.size() - 1)) return std::nullopt;
        fields[n] = body.substr(0, semi);
        body = semi == std::string_view::npos ? std::string_view{} : body.substr(semi + 1);
    }
    const std::optional<int> code = report_number(fields[0], mouse_button_limit);
    const std::optional<int> column = report_number(fields[1], mouse_event::position_limit + 1);
    const std::optional<int> row = report_number(fields[2], mouse_event::position_limit + 1);
    if (!code || !column || !row || *column == 0 || *row == 0) return std::nullopt;

    const int b = *code;
    if ((b & mouse_extra) != 0) return std::nullopt;
    mouse_event e;
    e.row = *row - 1;
    e.column = *column - 1;
    e.shift = (b & mouse_shift) != 0;
    e.alt = (b & mouse_alt) != 0;
    e.ctrl = (b & mouse_ctrl) != 0;
    const int low = b & 3;
    const bool motion = (b & mouse_motion) != 0;
    if ((b & mouse_wheel) != 0) {
        // The wheel only presses; a release or a movement would turn it twice.
        if (motion || final == 'm' || low > 1) return std::nullopt;
        e.kind = low == 0 ? mouse_action::wheel_up : mouse_action::wheel_down;
        return e;
    }
    if (low == 3) return std::nullopt;  // movement with no button held
    e.button = low == 0 ? mouse_button::left : low == 1 ? mouse_button::middle : mouse_button::right;
    e.kind = final == 'm' ? mouse_action::release : motion ? mouse_action::drag : mouse_action::press;
    return e;
}

// ESC [ M and three bytes: button, column and row, each plus 32.
constexpr std::size_t old_mouse_report = 6;

bool is_mouse_report(std::string_view s) { return s.size() >= 3 && s[1] == '[' && s[2] == '<'; }

bool is_parameter(unsigned char b) { return b >= 0x30 && b <= 0x3F; }
bool is_intermediate(unsigned char b) { return b >= 0x20 && b <= 0x2F; }
bool is_final(unsigned char b) { return b >= 0x40 && b <= 0x7E; }

// Sequences longer than this are garbage and are dropped.
constexpr std::size_t longest_sequence = 32;

struct builtin {
    const char* bytes;
    int key;
};

// Every terminal's way of sending the keys of the table, as far as they
// differ; modified forms are read by the general rules above.
std::vector<builtin> builtin_sequences() {
    std::vector<builtin> t;
    auto add = [&t](const char* s, int k) { t.push_back({s, k}); };
    // Cursor keys, normal and application mode (xterm, vt100, screen, tmux).
    add("\x1b[A", keys::up);    add("\x1bOA", keys::up);
    add("\x1b[B", keys::down);  add("\x1bOB", keys::down);
    add("\x1b[C", keys::right); add("\x1bOC", keys::right);
    add("\x1b[D", keys::left);  add("\x1bOD", keys::left);
    add("\x1b[H", keys::home);  add("\x1bOH", keys::home);
    add("\x1b[F", keys::end);   add("\x1bOF", keys::end);
    // The editing block (vt220, Linux console, screen, rxvt 7~ and 8~).
    add("\x1b[1~", keys::home); add("\x1b[7~", keys::home);
    add("\x1b[2~", keys::ins);
    add("\x1b[3~", keys::del);
    add("\x1b[4~", keys::end);  add("\x1b[8~", keys::end);
    add("\x1b[5~", keys::pgup);
    add("\x1b[6~", keys::pgdn);
    // Function keys: vt100 PF1-PF4, old xterm and rxvt 11~-15~, the Linux
    // console's ESC [ [ A to E, and the vt220 numbers.
    add("\x1bOP", keys::f1); add("\x1bOQ", keys::f2); add("\x1bOR", keys::f3); add("\x1bOS", keys::f4);
    add("\x1b[11~", keys::f1); add("\x1b[12~", keys::f2); add("\x1b[13~", keys::f3);
    add("\x1b[14~", keys::f4); add("\x1b[15~", keys::f5);
    add("\x1b[[A", keys::f1); add("\x1b[[B", keys::f2); add("\x1b[[C", keys::f3);
    add("\x1b[[D", keys::f4); add("\x1b[[E", keys::f5);
    add("\x1b[17~", keys::f6); add("\x1b[18~", keys::f7); add("\x1b[19~", keys::f8);
    add("\x1b[20~", keys::f9); add("\x1b[21~", keys::f10);
    add("\x1b[23~", keys::f11); add("\x1b[24~", keys::f12);
    add("\x1b[Z", keys::shift_tab);
    // Ctrl forms the program acts on, xterm style.
    add("\x1b[1;5H", keys::ctrl_home);
    add("\x1b[1;5F", keys::ctrl_end);
    add("\x1b[27;5;13~", keys::ctrl_enter);
    add("\x1b[13;5u", keys::ctrl_enter);
    // rxvt: Shift forms end in '$' (an intermediate byte, so listed here).
    add("\x1b[2$", keys::ins);  add("\x1b[3$", keys::del);
    add("\x1b[5$", keys::pgup); add("\x1b[6$", keys::pgdn);
    add("\x1b[7$", keys::home); add("\x1b[8$", keys::end);
    return t;
}

}  // namespace

key_decoder::key_decoder(bool utf8) : utf8_mode_(utf8) {
    for (const builtin& b : builtin_sequences()) sequences_[b.bytes] = b.key;
}

void key_decoder::add_sequence(std::string_view bytes, int key) {
    if (bytes.size() < 2 || static_cast<unsigned char>(bytes[0]) != esc) return;
    sequences_[std::string(bytes)] = key;
}

void key_decoder::feed(std::string_view bytes) {
    for (char c : bytes) feed(static_cast<unsigned char>(c));
}

void key_decoder::feed(unsigned char byte) {
    if (discarding_) {
        // The rest of an overlong sequence, up to its final byte.
        if (is_parameter(byte) || is_intermediate(byte)) return;
        discarding_ = false;
        if (is_final(byte)) return;
    }
    if (!escape_.empty()) {
        escape_ += static_cast<char>(byte);
        resolve(false);
        return;
    }
    feed_plain(byte);
}

void key_decoder::feed_plain(unsigned char byte) {
    if (byte == esc) {
        utf8_.clear();  // an unfinished character is lost
        escape_ += static_cast<char>(byte);
        return;
    }
    if (utf8_mode_ && (byte >= 0x80 || !utf8_.empty())) {
        feed_utf8(byte);
        return;
    }
    emit(plain_byte(byte));
}

void key_decoder::feed_utf8(unsigned char byte) {
    const bool continuation = (byte & 0xC0) == 0x80;
    if (!utf8_.empty() && !continuation) {
        utf8_.clear();  // the character broke off: drop it, read the byte afresh
        feed_plain(byte);
        return;
    }
    if (utf8_.empty()) {
        if (continuation || byte >= 0xF5 || byte < 0xC2) return;  // not a lead byte
    }
    utf8_ += static_cast<char>(byte);
    const auto lead = static_cast<unsigned char>(utf8_[0]);
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    if (utf8_.size() < length) return;
    char32_t cp = lead & (length == 2 ? 0x1F : length == 3 ? 0x0F : 0x07);
    for (std::size_t i = 1; i < length; ++i) cp = (cp << 6) | (static_cast<unsigned char>(utf8_[i]) & 0x3Fu);
    utf8_.clear();
    const char32_t smallest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    if (cp < smallest || cp > 0x10FFFF) return;  // overlong or out of range
    const int ch = cp437::from_unicode(cp);
    if (ch >= 128) emit(ch);
}

void key_decoder::idle() {
    utf8_.clear();
    discarding_ = false;
    if (!escape_.empty()) resolve(true);
}

terminal_input key_decoder::next_input() {
    const terminal_input in = inputs_.front();
    inputs_.pop_front();
    return in;
}

bool key_decoder::has_key() const {
    return std::any_of(inputs_.begin(), inputs_.end(), [](const terminal_input& in) { return !in.is_mouse(); });
}

int key_decoder::next_key() {
    while (inputs_.front().is_mouse()) inputs_.pop_front();
    return next_input().key;
}

void key_decoder::emit(int key) {
    if (key > 0) inputs_.push_back(terminal_input{key, {}});
}

void key_decoder::emit(const mouse_event& mouse) { inputs_.push_back(terminal_input{0, mouse}); }

// Settles the escape sequence received so far, or leaves it to wait for
// more bytes. quiet: no more bytes are coming for now.
void key_decoder::resolve(bool quiet) {
    while (!escape_.empty()) {
        const std::string& s = escape_;
        // A mouse report is read by its own rules, whatever keys the
        // terminal's description names with the same start.
        if (!is_mouse_report(s)) {
            const auto exact = sequences_.find(s);
            const auto next = sequences_.upper_bound(s);
            const bool longer = next != sequences_.end() && next->first.starts_with(s);
            if (longer && !quiet) return;
            if (exact != sequences_.end()) {
                emit(exact->second);
                escape_.clear();
                return;
            }
        }
        if (s.size() == 1) {
            if (quiet) {
                emit(keys::esc);
                escape_.clear();
            }
            return;
        }
        const auto second = static_cast<unsigned char>(s[1]);
        if (second == esc) {
            // ESC ESC: the first is a key of its own.
            emit(keys::esc);
            escape_.erase(0, 1);
            continue;
        }
        if (second != '[' && second != 'O') {
            // ESC and a character: the character with Alt.
            emit(alt_key(second));
            escape_.clear();
            return;
        }
        if (second == '[' && s.size() >= 3 && s[2] == 'M') {
            // A mouse report in the old encoding, from a terminal that does
            // not know the SGR one: three raw bytes follow. Dropped whole,
            // so that they are not typed into a field.
            if (s.size() >= old_mouse_report || quiet) escape_.clear();
            return;
        }
        // CSI or SS3: parameters, intermediates, then a final byte.
        std::size_t i = 2;
        while (i < s.size() && (is_parameter(static_cast<unsigned char>(s[i])) ||
                                is_intermediate(static_cast<unsigned char>(s[i])))) {
            ++i;
        }
        if (i == s.size()) {
            if (quiet) {
                // Nothing followed ESC [ or ESC O: Alt+[ or Alt+O typed alone.
                if (s.size() == 2) emit(alt_key(second));
                escape_.clear();
            } else if (s.size() > longest_sequence) {
                escape_.clear();
                discarding_ = true;
            }
            return;
        }
        const auto b = static_cast<unsigned char>(s[i]);
        if (!is_final(b)) {
            // A byte that cannot belong to a sequence: drop the sequence and
            // read the byte afresh.
            escape_.clear();
            feed_plain(b);
            return;
        }
        const std::string_view body = std::string_view(s).substr(2, i - 2);
        if (is_mouse_report(s)) {
            if (const auto mouse = sgr_mouse(body.substr(1), static_cast<char>(b))) emit(*mouse);
            escape_.clear();
            return;
        }
        const int key = second == '[' ? interpret_csi(body, static_cast<char>(b), utf8_mode_)
                                      : interpret_ss3(body, static_cast<char>(b));
        emit(key);
        escape_.clear();
        return;
    }
}

}  // namespace plv
