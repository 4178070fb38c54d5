#include "terminal/cp437.h"

#include <algorithm>
#include <array>
#include <utility>

namespace plv::cp437 {

namespace {

// Glyphs of bytes 0 to 31 (0 shows as a space).
constexpr std::array<char32_t, 32> low_glyphs{
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
};

// Byte 127 lies between the two tables' ranges, so its glyph is held apart.
constexpr char32_t house = 0x2302;  // byte 127

// Glyphs of bytes 128 to 255.
constexpr std::array<char32_t, 128> high_glyphs{
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// ASCII stand-ins for bytes 0 to 31 and 128 to 255 (127 is '^').
constexpr char low_ascii[33] = " oo*****#o#mfdd*><|!PS-|^v><L-^v";
constexpr char high_ascii[129] =
    "CueaaaaceeeiiiAA"   // 80
    "EaAooouuyOUcLYPf"   // 90
    "aiounNao?--%%!<>"   // A0
    "###|++++++|+++++"   // B0
    "++++-++++++++=++"   // C0
    "+++++++++++#####"   // D0
    "aBGpSsutFOOd8fen"   // E0
    "=+><()/~o..Vn2# ";  // F0

// VT100 line-drawing letters for bytes 176 to 223.
constexpr char box_acs[49] =
    "aaaxuuukkuxkjjjk"   // B0
    "mvwtqnttmlvwtqnv"   // C0
    "vwwmmllnnjl0    ";  // D0

// The sizes count each literal's terminating null, so a missing or extra character in any row
// fails to compile instead of shifting every later byte.
static_assert(sizeof(low_ascii) == 33 && sizeof(high_ascii) == 129 && sizeof(box_acs) == 49);

}  // namespace

char32_t to_unicode(std::uint8_t byte) {
    if (byte < 32) return low_glyphs[byte];
    // Tested before the next line so that the pass-through below covers only 32 to 126.
    if (byte == 127) return house;
    if (byte < 128) return byte;
    return high_glyphs[byte - 128u];
}

int from_unicode(char32_t code_point) {
    if (code_point >= 32 && code_point < 127) return static_cast<int>(code_point);
    // Only controls and DEL remain here; the low glyph pictures lie above 127 but are absent from
    // high_glyphs, so the search rejects them too.
    if (code_point < 128) return -1;
    // Several bytes never share a glyph, so the first match is the only one.
    const auto* it = std::find(high_glyphs.begin(), high_glyphs.end(), code_point);
    if (it == high_glyphs.end()) return -1;
    // The table index plus 128 is the byte: a match at index 0x33 gives 0xB3.
    return 128 + static_cast<int>(it - high_glyphs.begin());
}

char acs_letter(std::uint8_t byte) {
    if (byte < 176 || byte > 223) return 0;
    const char c = box_acs[byte - 176];
    // A space marks a byte in the range without a letter, reported as 0 like bytes outside it.
    return c == ' ' ? '\0' : c;
}

char ascii_substitute(std::uint8_t byte) {
    if (byte >= 32 && byte < 127) return static_cast<char>(byte);
    if (byte == 127) return '^';
    // Bytes 0 to 31 index low_ascii directly; 128 to 255 index high_ascii after subtracting 128.
    if (byte < 32) return low_ascii[byte];
    return high_ascii[byte - 128];
}

}  // namespace plv::cp437
