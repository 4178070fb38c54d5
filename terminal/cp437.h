// Code page 437, the character set of the program's screen cells, and how
// each of its 256 bytes is shown on a terminal: as its Unicode glyph where
// the terminal speaks UTF-8, otherwise as a line-drawing character or a
// plain ASCII stand-in. No byte ever goes to the terminal as a raw control.
#pragma once

#include <cstdint>

namespace plv::cp437 {

// The Unicode code point of a byte's glyph. Bytes 1 to 31 and 127 give
// their pictures (smileys, arrows, the house); byte 0 gives a space.
char32_t to_unicode(std::uint8_t byte);

// The byte whose glyph is the code point, for typed characters: printable
// ASCII (32 to 126) stands for itself and other code points give a byte of
// 128 to 255. Returns -1 when code page 437 has no such character; the
// control pictures are never returned, so typing a smiley is no Ctrl+A.
int from_unicode(char32_t code_point);

// The VT100 alternate-character-set letter that draws the byte on a
// terminal without UTF-8 ('q' horizontal line, 'l' upper left corner, ...),
// or 0 when the byte is no line-drawing or shade character. Double lines
// become single ones, the only kind that set has.
char acs_letter(std::uint8_t byte);

// A printable ASCII character (32 to 126) standing in for the byte on a
// terminal without UTF-8 and without line drawing: printable ASCII shows
// itself, accented letters their base letter, frames '+', '-', '|', '='.
char ascii_substitute(std::uint8_t byte);

}  // namespace plv::cp437
