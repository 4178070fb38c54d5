// Bytes from the terminal as the key decoder gets them. The first byte sets
// the mode: bit 0 UTF-8, bit 1 makes 0xFF stand for a quiet escape timeout
// (idle) instead of a byte, bit 2 adds a terminfo key: ESC plus the bytes
// up to the next 0x00, giving 256 plus the byte after that.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "screen/key_codes.h"
#include "terminal/key_decoder.h"

using namespace plv;

namespace {

void drain(key_decoder& d) {
    while (d.has_key()) {
        const int k = d.next_key();
        // A key_code is a character (1 to 255) or 256 plus a scan code.
        fuzz::check(k >= 1 && k <= 511, "a decoded key is a key_code");
    }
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
