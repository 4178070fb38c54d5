// Bytes from the terminal as the key decoder gets them. The first byte sets
// the mode: bit 0 UTF-8, bit 1 makes 0xFF stand for a quiet escape timeout
// (idle) instead of a byte, bit 2 adds a terminfo key: ESC plus the bytes
// up to the next 0x00, giving 256 plus the byte after that.
//
// Bit 3 turns the rest into SGR mouse reports instead of raw bytes, one per
// run of bytes up to a 0x00: the run's first byte picks the final byte (M
// when even, m when odd; with bit 4 none, the report is cut by quiet
// input), the others become digits and ';' (byte modulo 11). Each report is
// checked against its own text.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "screen/key_codes.h"
#include "terminal/key_decoder.h"

using namespace plv;

namespace {

void check_mouse(const mouse_event& m) {
    fuzz::check(m.row >= 0 && m.row < mouse_event::position_limit, "a mouse row is on a screen");
    fuzz::check(m.column >= 0 && m.column < mouse_event::position_limit, "a mouse column is on a screen");
    const bool wheel = m.kind == mouse_action::wheel_up || m.kind == mouse_action::wheel_down;
    fuzz::check(wheel || m.kind == mouse_action::press || m.kind == mouse_action::release ||
                    m.kind == mouse_action::drag,
                "a mouse event is of a known kind");
    fuzz::check(wheel == (m.button == mouse_button::none), "only the wheel comes without a button");
    fuzz::check(m.button == mouse_button::none || m.button == mouse_button::left ||
                    m.button == mouse_button::middle || m.button == mouse_button::right,
                "a mouse button is a known one");
}

// Everything decoded so far; keys are counted, mouse events collected.
struct drained {
    int keys = 0;
    std::vector<mouse_event> mice;
};

drained drain(key_decoder& d) {
    drained out;
    while (d.has_input()) {
        const terminal_input in = d.next_input();
        if (in.is_mouse()) {
            check_mouse(in.mouse);
            out.mice.push_back(in.mouse);
            continue;
        }
        // A key_code is a character (1 to 255) or 256 plus a scan code.
        fuzz::check(in.key >= 1 && in.key <= 511, "a decoded key is a key_code");
        ++out.keys;
    }
    return out;
}

// A number of a report as the terminal wrote it, held at a billion and one
// when bigger; nothing when the field is empty.
std::optional<long> field_value(std::string_view text) {
    if (text.empty()) return std::nullopt;
    constexpr long cap = 1000000001;
    long v = 0;
    for (char c : text) v = v >= cap ? cap : v * 10 + (c - '0');
    return v;
}

// Feeds one report made of digits and ';' and checks what came of it.
void check_report(key_decoder& d, std::string_view body, char final) {
    std::vector<std::optional<long>> fields;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= body.size(); ++i) {
        if (i == body.size() || body[i] == ';') {
            fields.push_back(field_value(body.substr(start, i - start)));
            start = i + 1;
        }
    }
    d.feed(std::string("\x1b[<") + std::string(body));
    if (final != 0) d.feed(static_cast<unsigned char>(final));
    else d.idle();
    for (int n = 0; n < 3 && d.waiting(); ++n) d.idle();
    const drained got = drain(d);
    fuzz::check(got.keys == 0, "a mouse report never gives a key");
    fuzz::check(got.mice.size() <= 1, "a mouse report gives at most one event");
    if (got.mice.empty()) return;
    fuzz::check(final != 0, "a cut mouse report gives nothing");
    fuzz::check(fields.size() == 3 && fields[0] && fields[1] && fields[2], "a mouse event comes of a whole report");
    const long b = *fields[0];
    const long column = *fields[1];
    const long row = *fields[2];
    fuzz::check(b < 128 && column >= 1 && row >= 1 && column <= mouse_event::position_limit &&
                    row <= mouse_event::position_limit,
                "a mouse event comes of a sound report");
    const mouse_event& m = got.mice.front();
    fuzz::check(m.column == column - 1 && m.row == row - 1, "a mouse event is where the report says");
    fuzz::check(m.shift == ((b & 4) != 0) && m.alt == ((b & 8) != 0) && m.ctrl == ((b & 16) != 0),
                "a mouse event has the report's modifiers");
    fuzz::check((final == 'm') == (m.kind == mouse_action::release), "m ends a release and only a release");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t mode = data[0];
    std::size_t i = 1;
    key_decoder d((mode & 1) != 0);
    const bool idle_marks = (mode & 2) != 0;

    if ((mode & 4) != 0) {
        std::string seq = "\x1b";
        while (i < size && data[i] != 0) seq += static_cast<char>(data[i++]);
        if (i < size) ++i;
        const int key = i < size ? 256 + data[i++] : 256 + 0x3B;
        d.add_sequence(seq, key);
    }

    if ((mode & 8) != 0) {
        while (i < size) {
            const std::uint8_t pick = data[i++];
            std::string body;
            for (; i < size && data[i] != 0; ++i) body += "0123456789;"[data[i] % 11];
            if (i < size) ++i;
            const char final = (mode & 16) != 0 ? 0 : (pick & 1) != 0 ? 'm' : 'M';
            check_report(d, body, final);
        }
    }

    for (; i < size; ++i) {
        if (idle_marks && data[i] == 0xFF) d.idle();
        else d.feed(data[i]);
        drain(d);
    }
    // Input goes quiet: the terminal calls idle() while the decoder waits.
    for (int n = 0; n < 3 && d.waiting(); ++n) d.idle();
    fuzz::check(!d.waiting(), "quiet input settles every held byte");
    drain(d);

    // Whatever came before, keys typed after a quiet spell decode as usual
    // (unless the input replaced their sequence).
    if ((mode & 4) == 0) {
        struct probe {
            std::string_view bytes;
            int key;
        };
        for (const probe& p : {probe{"\x1b[A", keys::up}, probe{"\x1bOP", keys::f1},
                               probe{"\x1b[1;5H", keys::ctrl_home}, probe{"\x1b[6~", keys::pgdn},
                               probe{"a", 'a'}, probe{"\x1b", keys::esc}}) {
            d.feed(p.bytes);
            d.idle();
            fuzz::check(d.has_key() && d.next_key() == p.key && !d.has_key(), "a key after quiet input decodes");
        }
    }
    return 0;
}
