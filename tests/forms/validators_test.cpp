// The validators on the edge cases of their text comparisons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/validators.h"

namespace plv {
namespace {

struct validator_case {
    std::string in;
    std::string out;
    int result;
    int bells;
};

using validator_fn = int (*)(std::string&, const validator_context&);

// For each case, the validator runs on a copy of the input with a fresh context whose bell routine
// counts its calls. The return value, the changed text, the unchanged length and the bell count
// are then checked. SCOPED_TRACE puts the input into any failure message.
void check_cases(validator_fn fn, const std::vector<validator_case>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE("input \"" + c.in + "\"");
        int bells = 0;
        // The lambda captures bells by reference, so this case's calls land in this case's own
        // counter and counts never add up across cases.
        const validator_context ctx{[&bells] { ++bells; }};
        std::string text = c.in;
        EXPECT_EQ(fn(text, ctx), c.result);
        EXPECT_EQ(text, c.out);
        // A validator may rewrite a value but never change its width: "Y  " becomes "YES" and "N
        // " becomes "NO ", three columns each.
        EXPECT_EQ(text.size(), c.in.size());
        EXPECT_EQ(bells, c.bells);
    }
}

// Only the sign of the result is checked. The texts compare by the numbers they show, not byte by
// byte.
TEST(CompareNumber, ComparesTheNumbersTheTextsShow) {
    EXPECT_LT(compare_number("2   ", "10"), 0);     // the number decides, not the first digit
    EXPECT_LT(compare_number("500 ", "2000"), 0);
    EXPECT_EQ(compare_number("03", "3"), 0);        // leading zeros
    EXPECT_EQ(compare_number(" 3", "3 "), 0);       // blanks before or after
    EXPECT_EQ(compare_number("0.01 ", "0.010"), 0); // trailing zeros of the fraction
    EXPECT_LT(compare_number("0.009", "0.010"), 0);
    EXPECT_GT(compare_number("0.011", "0.010"), 0);
    EXPECT_GT(compare_number("5.   ", "0.010"), 0);
    EXPECT_EQ(compare_number(" .5  ", "0.5"), 0);   // no digit before the point
    // "1 0 " reads as 1, because the number stops at the blank after the 1, so it is below 10.
    EXPECT_LT(compare_number("1 0 ", "10"), 0);     // the number ends at the first blank after it
    // A text with no digits compares below "0", yet two texts without digits, "" and " ", compare
    // equal.
    EXPECT_LT(compare_number("    ", "0"), 0);      // no number is below every number
    EXPECT_LT(compare_number(" .  ", "0"), 0);
    EXPECT_LT(compare_number("AB", "0"), 0);
    EXPECT_EQ(compare_number("", " "), 0);
    EXPECT_GT(compare_number("10000", "9999"), 0);  // more whole digits
}

// A first letter Y or N, in either case, rewrites the field to YES or NO padded to its width. A
// leading blank, any other letter or an empty field returns 1 and rings once. The one-column "Y"
// is accepted but left as it is, since "YES" would not fit.
TEST(YesNoValidator, FirstLetterDecides) {
    check_cases(yes_no_validator, {
        {"YES", "YES", 0, 0},
        {"Y  ", "YES", 0, 0},
        {"N  ", "NO ", 0, 0},
        {"NOX", "NO ", 0, 0},
        {"yes", "YES", 0, 0},
        {"no ", "NO ", 0, 0},
        {"X  ", "X  ", 1, 1},
        {"   ", "   ", 1, 1},
        {" Y ", " Y ", 1, 1},
        {"", "", 1, 1},
        {"Y", "Y", 0, 0},  // a short value keeps its length
    });
}

TEST(Minimum0010Validator, RaisesNumbersBelowTheBound) {
    // Every value below 0.010 is replaced by "0.010", including fields that show no number (" .
    // ", all blanks). Values at or above the bound keep their text, so "0.01 ", equal to the
    // bound, stays as typed.
    check_cases(minimum_0_010_validator, {
        {"0.000", "0.010", 0, 0},
        {"0.005", "0.010", 0, 0},
        {"0.009", "0.010", 0, 0},
        {"0.010", "0.010", 0, 0},
        {"0.011", "0.011", 0, 0},
        {"0.030", "0.030", 0, 0},
        {"1.   ", "1.   ", 0, 0},
        {"5.   ", "5.   ", 0, 0},
        {"9.999", "9.999", 0, 0},
        {"0.   ", "0.010", 0, 0},
        {" .   ", "0.010", 0, 0},
        {"     ", "0.010", 0, 0},
        {"0.01 ", "0.01 ", 0, 0},  // the bound itself, kept as typed
        {" .5  ", " .5  ", 0, 0},
        {" .009", "0.010", 0, 0},
    });
}

// Below the lower bound (a blank field counts as below) gives the lower
// bound's text, above the upper bound the upper one; in range stays as typed.
TEST(Range10To2000Validator, ComparesTheNumbers) {
    // The lower-bound text "10  " is padded to the field's four columns. "1 0 " reads as 1, so it
    // is raised to "10  ". "0010" reads as 10 and stays as typed.
    check_cases(range_10_2000_validator, {
        {"10  ", "10  ", 0, 0}, {"19  ", "19  ", 0, 0}, {"100 ", "100 ", 0, 0},
        {"1000", "1000", 0, 0}, {"1999", "1999", 0, 0}, {"2000", "2000", 0, 0},
        {"25  ", "25  ", 0, 0}, {"250 ", "250 ", 0, 0}, {"500 ", "500 ", 0, 0},
        {" 500", " 500", 0, 0}, {"0010", "0010", 0, 0},
        {"2   ", "10  ", 0, 0}, {"5   ", "10  ", 0, 0}, {"0   ", "10  ", 0, 0},
        {"1   ", "10  ", 0, 0}, {"    ", "10  ", 0, 0}, {"05  ", "10  ", 0, 0},
        {"1 0 ", "10  ", 0, 0},
        {"2001", "2000", 0, 0}, {"9999", "2000", 0, 0},
    });
}

TEST(Range3To64Validator, ComparesTheNumbers) {
    // In a two-column field, "03" and " 5" are in range and kept as typed. "00", "02" and a blank
    // field read as below 3 and become "3 ".
    check_cases(range_3_64_validator, {
        {"3 ", "3 ", 0, 0}, {"4 ", "4 ", 0, 0}, {"7 ", "7 ", 0, 0}, {"9 ", "9 ", 0, 0},
        {"25", "25", 0, 0}, {"30", "30", 0, 0}, {"48", "48", 0, 0}, {"64", "64", 0, 0},
        {"03", "03", 0, 0},  // the AutoCad default
        {" 5", " 5", 0, 0},
        {"0 ", "3 ", 0, 0}, {"2 ", "3 ", 0, 0}, {"00", "3 ", 0, 0}, {"02", "3 ", 0, 0},
        {"  ", "3 ", 0, 0},
        {"65", "64", 0, 0}, {"99", "64", 0, 0},
    });
}

TEST(Range3To32Validator, ComparesTheNumbers) {
    // Same rules as the 3 to 64 range with 32 as the upper bound, so "33" and "99" become "32".
    check_cases(range_3_32_validator, {
        {"3 ", "3 ", 0, 0}, {"4 ", "4 ", 0, 0}, {"9 ", "9 ", 0, 0}, {"15", "15", 0, 0},
        {"16", "16", 0, 0}, {"29", "29", 0, 0}, {"32", "32", 0, 0},
        {"0 ", "3 ", 0, 0}, {"1 ", "3 ", 0, 0}, {"  ", "3 ", 0, 0},
        {"33", "32", 0, 0}, {"40", "32", 0, 0}, {"99", "32", 0, 0},
    });
}

TEST(SqueezeBlanksValidator, ClosesUpAndPadsAtTheEnd) {
    // Blanks are removed and the remaining characters close up to the left. The freed columns are
    // padded with blanks at the end, so the length holds. No case fails or rings, not even an
    // empty or all-blank field. The thirteen-character case shows the whole string is processed.
    check_cases(squeeze_blanks_validator, {
        {"PLOVIK.OUT  ", "PLOVIK.OUT  ", 0, 0},
        {"PL OV IK.OUT", "PLOVIK.OUT  ", 0, 0},
        {"  A B       ", "AB          ", 0, 0},
        {"            ", "            ", 0, 0},
        // The whole setting text, also beyond what the field shows.
        {"PLOVIK .OUT X", "PLOVIK.OUTX  ", 0, 0},
        {"", "", 0, 0},
    });
}

TEST(StopBitsValidator, OneOrTwoOnlyAndSilent) {
    // Only "1" and "2" pass. Every other value, blank and empty included, returns 1 with no bell.
    check_cases(stop_bits_validator, {
        {"1", "1", 0, 0}, {"2", "2", 0, 0},
        {"0", "0", 1, 0}, {"3", "3", 1, 0}, {"9", "9", 1, 0}, {" ", " ", 1, 0}, {"", "", 1, 0},
    });
}

TEST(NotBlankValidator, RefusesBlanksSilently) {
    // An all-blank or empty field returns 1 with no bell. Any field with one non-blank character
    // passes unchanged.
    check_cases(not_blank_validator, {
        {"   ", "   ", 1, 0}, {"", "", 1, 0},
        {"  5", "  5", 0, 0}, {"0  ", "0  ", 0, 0}, {"16000", "16000", 0, 0},
    });
}

TEST(ShortLengthValidator, KeepsThePointInTheThirdColumn) {
    // Values in range are kept as typed, even oddly spaced ones like "5 .  ". Zero and no-number
    // fields become " 0.01", which has its point in the same column as " 5.00".
    check_cases(short_length_validator, {
        {" 5.00", " 5.00", 0, 0},
        {"10.00", "10.00", 0, 0},
        {" 0.05", " 0.05", 0, 0},
        {"99.99", "99.99", 0, 0},
        {"5 .  ", "5 .  ", 0, 0},
        {"00.00", " 0.01", 0, 0},
        {" 0.  ", " 0.01", 0, 0},
        {"  .  ", " 0.01", 0, 0},
        {"  .00", " 0.01", 0, 0},
    });
}

TEST(FieldValidator, HoldsEachValidator) {
    // Every validator fits the field's validator slot.
    const std::vector<field_validator> all{yes_no_validator, minimum_0_010_validator,
                                           range_10_2000_validator, range_3_64_validator,
                                           range_3_32_validator, squeeze_blanks_validator,
                                           stop_bits_validator, not_blank_validator,
                                           short_length_validator};
    // Each validator is called through the slot type with a default context. It must return
    // without trouble, and the one-character text must keep its length.
    for (const auto& v : all) {
        std::string text = "1";
        v(text, validator_context{});  // no bell routine: nothing happens
        EXPECT_EQ(text.size(), 1u);
    }
}

}  // namespace
}  // namespace plv
