// The checks a field runs as it is left. Ranges are checked on the number
// a text shows, compared digit by digit (never converted); a value in range
// stays exactly as typed, and no validator changes the text's length.
#pragma once

#include <string>
#include <string_view>

#include "forms/form.h"

namespace plv {

// Compares the numbers two texts show (blanks before the number skipped,
// digits with an optional point, read up to the first other character):
// -1, 0 or 1. A text showing no number is below every number.
int compare_number(std::string_view a, std::string_view b);

// Y or N (either case) as first character becomes "YES" or "NO "; anything
// else sounds the bell and is refused.
int yes_no_validator(std::string& text, const validator_context& ctx);
// A number below 0.010, or none, becomes "0.010".
int minimum_0_010_validator(std::string& text, const validator_context& ctx);
// Below 10 (or blank) becomes "10  ", above 2000 becomes "2000".
int range_10_2000_validator(std::string& text, const validator_context& ctx);
// Below 3 (or blank) becomes "3 ", above 64 becomes "64".
int range_3_64_validator(std::string& text, const validator_context& ctx);
// Below 3 (or blank) becomes "3 ", above 32 becomes "32".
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
