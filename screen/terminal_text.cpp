/*
 * Copies text byte by byte. Printable ASCII passes as it is, and in UTF-8 mode so does each
 * complete printable UTF-8 sequence; every other byte is written as a backslash, an x and two
 * upper-case hex digits. printable_sequence decodes one sequence and rejects truncated, overlong,
 * surrogate, out-of-range and C1 encodings, so each byte of a rejected sequence is escaped on its
 * own.
 */
#include "screen/terminal_text.h"

#include <cstdint>

namespace plv {

namespace {

void put_escaped(std::string& out, unsigned char byte) {
    static constexpr char digits[] = "0123456789ABCDEF";
    out += "\\x";
    out += digits[byte >> 4];
    out += digits[byte & 15];
}

// Length of a well-formed UTF-8 sequence at text[i] encoding a printable
// character (U+00A0 and above, no surrogates), or 0.
std::size_t printable_sequence(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    std::uint32_t cp = 0;
    if (lead >= 0xC2 && lead <= 0xDF) { length = 2; cp = lead & 0x1Fu; }
    else if (lead >= 0xE0 && lead <= 0xEF) { length = 3; cp = lead & 0x0Fu; }
    else if (lead >= 0xF0 && lead <= 0xF4) { length = 4; cp = lead & 0x07u; }
    else return 0;
    if (i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0u) != 0x80u) return 0;
        cp = (cp << 6) | (byte(i + k) & 0x3Fu);
    }
    // least holds the smallest code point each length may carry, indexed by length. E0 80 80
    // decodes to 0, which is below 0x800, so it is rejected as overlong.
    const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < least[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    if (cp < 0xA0) return 0;  // C1 controls, however encoded
    return length;
}

}  // namespace

std::string escape_control_bytes(std::string_view text, bool utf8) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b >= 0x20 && b < 0x7F) {
            out += static_cast<char>(b);
            ++i;
            continue;
        }
        if (utf8 && b >= 0x80) {
            // When a lead byte is rejected, only that byte is escaped and the scan goes on at the
            // next byte. C2 85 becomes \xC2 followed by \x85, because the lone continuation byte
            // is not a lead.
            if (const std::size_t n = printable_sequence(text, i); n > 0) {
                out.append(text.substr(i, n));
                i += n;
                continue;
            }
        }
        put_escaped(out, b);
        ++i;
    }
    return out;
}

int text_columns(std::string_view escaped) {
    int n = 0;
    for (char c : escaped)
        if ((static_cast<unsigned char>(c) & 0xC0u) != 0x80u) ++n;
    return n;
}

}  // namespace plv
