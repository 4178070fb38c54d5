/*
 * Tests the code page tables. to_unicode gives the glyph shown for each byte, and from_unicode
 * turns a typed code point back into a byte or -1. acs_letter picks a line-drawing letter for
 * frame and shade bytes, and ascii_substitute picks a printable fallback. Several tests sweep all
 * 256 bytes, so a gap anywhere in a table is caught. The round trip ties to_unicode and
 * from_unicode together.
 */
#include "terminal/cp437.h"

#include <gtest/gtest.h>

#include <set>

namespace plv {
namespace {

TEST(Cp437, GlyphsOfNotableBytes) {
    struct glyph_case {
        int byte;
        char32_t code_point;
    };
    // Spot checks across control bytes, ASCII, accented letters and frame pieces. Byte 0 is
    // expected as a plain space, not as a picture.
    const glyph_case cases[] = {
        {0x00, U' '},    {0x01, U'\u263A'}, {0x07, U'\u2022'}, {0x0A, U'\u25D9'}, {0x0D, U'\u266A'},
        {0x1B, U'\u2190'}, {0x1F, U'\u25BC'}, {' ', U' '},       {'A', U'A'},       {'~', U'~'},
        {0x7F, U'\u2302'}, {0x80, U'\u00C7'}, {0x82, U'\u00E9'}, {0xB3, U'\u2502'}, {0xBA, U'\u2551'},
        {0xC4, U'\u2500'}, {0xC9, U'\u2554'}, {0xCD, U'\u2550'}, {0xDA, U'\u250C'}, {0xD9, U'\u2518'},
        {0xDB, U'\u2588'}, {0xE1, U'\u00DF'}, {0xFE, U'\u25A0'}, {0xFF, U'\u00A0'},
    };
    for (const glyph_case& c : cases) {
        EXPECT_EQ(cp437::to_unicode(static_cast<std::uint8_t>(c.byte)), c.code_point) << "byte " << c.byte;
    }
}

// Whatever a file puts into a cell, the terminal is sent a printable glyph.
TEST(Cp437, NoByteGivesAControlCharacter) {
    for (int b = 0; b < 256; ++b) {
        const char32_t cp = cp437::to_unicode(static_cast<std::uint8_t>(b));
        // The two checks together reject C0 controls and everything from DEL through the C1 range
        // (0x7F to 0x9F), since those would act on the terminal instead of printing.
        EXPECT_GE(cp, U' ') << "byte " << b;
        EXPECT_FALSE(cp >= 0x7F && cp < 0xA0) << "byte " << b;
    }
}

// With 256 bytes, 255 distinct glyphs means exactly one collision. The table test above already
// shows that bytes 0 and 32 both give a space, so that pair must be the only one.
TEST(Cp437, GlyphsAreDistinctExceptTheTwoSpaces) {
    std::set<char32_t> seen;
    for (int b = 0; b < 256; ++b) seen.insert(cp437::to_unicode(static_cast<std::uint8_t>(b)));
    EXPECT_EQ(seen.size(), 255u);  // byte 0 and byte 32 both show a space
}

TEST(Cp437, TypedCharactersMapBackToTheirBytes) {
    for (int b = 32; b < 256; ++b) {
        // Bytes below 32 and byte 127 are left out because their glyphs are deliberately not
        // accepted back, as the next test checks.
        if (b == 127) continue;
        EXPECT_EQ(cp437::from_unicode(cp437::to_unicode(static_cast<std::uint8_t>(b))), b) << "byte " << b;
    }
}

TEST(Cp437, ControlPicturesAndForeignCharactersAreNotTyped) {
    // Typing one of the pictures shown for bytes 1 to 31 must not produce a control byte. Byte 0
    // is not checked because its glyph is a space, which maps back to 32.
    for (int b = 1; b < 32; ++b) {
        EXPECT_EQ(cp437::from_unicode(cp437::to_unicode(static_cast<std::uint8_t>(b))), -1) << "byte " << b;
    }
    EXPECT_EQ(cp437::from_unicode(U'\u2302'), -1);  // the house of byte 127
    // Raw control code points are refused too, whether a line feed or DEL itself.
    EXPECT_EQ(cp437::from_unicode(U'\n'), -1);
    EXPECT_EQ(cp437::from_unicode(0x7F), -1);
    EXPECT_EQ(cp437::from_unicode(U'\u20AC'), -1);  // euro sign
    // A code point that is in the code page, and not covered above, must map to its byte.
    EXPECT_EQ(cp437::from_unicode(U'\u00E8'), 0x8A);
}

TEST(Cp437, LineDrawingBytesHaveAcsLetters) {
    struct acs_case {
        int byte;
        char letter;
    };
    // Single and double frames of the same shape share a letter, so both are drawn alike, and the
    // three shade bytes share one letter. Letters, other block pieces and symbols give '\0'.
    const acs_case cases[] = {
        {0xC4, 'q'}, {0xCD, 'q'}, {0xB3, 'x'}, {0xBA, 'x'}, {0xDA, 'l'}, {0xC9, 'l'}, {0xD5, 'l'},
        {0xBF, 'k'}, {0xBB, 'k'}, {0xC0, 'm'}, {0xC8, 'm'}, {0xD9, 'j'}, {0xBC, 'j'}, {0xC5, 'n'},
        {0xCE, 'n'}, {0xC3, 't'}, {0xCC, 't'}, {0xB4, 'u'}, {0xB9, 'u'}, {0xC2, 'w'}, {0xCB, 'w'},
        {0xC1, 'v'}, {0xCA, 'v'}, {0xB0, 'a'}, {0xB1, 'a'}, {0xB2, 'a'}, {0xDB, '0'},
        {'q', '\0'}, {'A', '\0'}, {0x01, '\0'}, {0xDC, '\0'}, {0xE0, '\0'}, {0xFE, '\0'},
    };
    for (const acs_case& c : cases) {
        EXPECT_EQ(cp437::acs_letter(static_cast<std::uint8_t>(c.byte)), c.letter) << "byte " << c.byte;
    }
}

// Every frame glyph (U+2500 to U+257F) can be drawn with the line set, and
// nothing else is drawn with it except the shades and the full block.
TEST(Cp437, AcsLettersCoverExactlyTheFrameGlyphs) {
    for (int b = 0; b < 256; ++b) {
        const char32_t cp = cp437::to_unicode(static_cast<std::uint8_t>(b));
        // The check goes by code point rather than by byte, so it stays in step with to_unicode.
        // Any byte whose glyph enters or leaves the frame range must gain or lose its letter.
        const bool frame = cp >= 0x2500 && cp <= 0x257F;
        const bool shade = cp == 0x2591 || cp == 0x2592 || cp == 0x2593 || cp == 0x2588;
        EXPECT_EQ(cp437::acs_letter(static_cast<std::uint8_t>(b)) != '\0', frame || shade) << "byte " << b;
    }
}

// Every byte, controls and DEL included, must fall back to something from space to tilde, and
// printable ASCII must stand for itself.
TEST(Cp437, AsciiSubstitutesArePrintable) {
    for (int b = 0; b < 256; ++b) {
        const char c = cp437::ascii_substitute(static_cast<std::uint8_t>(b));
        EXPECT_GE(c, ' ') << "byte " << b;
        EXPECT_LE(c, '~') << "byte " << b;
        if (b >= 32 && b < 127) {
            EXPECT_EQ(c, static_cast<char>(b));
        }
    }
    EXPECT_EQ(cp437::ascii_substitute(0), ' ');
    // Fallbacks are look-alikes. 0x82, shown above as U+00E9, gives 'e'. 0xC4 and 0xCD, the single
    // and double horizontal lines, give '-' and '='.
    EXPECT_EQ(cp437::ascii_substitute(0x82), 'e');
    EXPECT_EQ(cp437::ascii_substitute(0x9A), 'U');
    EXPECT_EQ(cp437::ascii_substitute(0xC4), '-');
    EXPECT_EQ(cp437::ascii_substitute(0xCD), '=');
    EXPECT_EQ(cp437::ascii_substitute(0xB3), '|');
    EXPECT_EQ(cp437::ascii_substitute(0xC9), '+');
    EXPECT_EQ(cp437::ascii_substitute(0x18), '^');
}

}  // namespace
}  // namespace plv
