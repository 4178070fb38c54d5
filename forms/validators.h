// The checks a field runs as it is left. Every one works on the text alone:
// ranges are checked by comparing texts byte by byte, never by converting
// them to numbers, and no validator changes the text's length.
#pragma once

#include <string>
#include <string_view>

#include "forms/form.h"

namespace plv {

// Byte-wise comparison by character code: the first differing byte decides,
// and a text that is the beginning of the other is the smaller.
int compare_text(std::string_view a, std::string_view b);

// Y or N (either case) as first character becomes "YES" or "NO "; anything
// else sounds the bell and is refused.
int yes_no_validator(std::string& text, const validator_context& ctx);
// Below "0.010" becomes "0.010".
int minimum_0_010_validator(std::string& text, const validator_context& ctx);
// Below "10" becomes "10  ", above "2000" becomes "2000".
int range_10_2000_validator(std::string& text, const validator_context& ctx);
// Below "3" becomes "3 ", above "64" becomes "64".
int range_3_64_validator(std::string& text, const validator_context& ctx);
// Below "3" becomes "3 ", above "32" becomes "32".
int range_3_32_validator(std::string& text, const validator_context& ctx);
// Removes every blank and pads at the end.
int squeeze_blanks_validator(std::string& text, const validator_context& ctx);
// First character 1 or 2, else refused silently.
int stop_bits_validator(std::string& text, const validator_context& ctx);
// Refuses, silently, a text of blanks only.
int not_blank_validator(std::string& text, const validator_context& ctx);
// The "99.99" distance: a text with a non-zero digit stays; one whose digits
// are all zero or blank becomes " 0.01", the smallest distance the picture
// can show, with the point where the picture puts it.
int short_length_validator(std::string& text, const validator_context& ctx);

}  // namespace plv
