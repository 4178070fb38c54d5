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

void check_cases(validator_fn fn, const std::vector<validator_case>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE("input \"" + c.in + "\"");
        int bells = 0;
        const validator_context ctx{[&bells] { ++bells; }};
        std::string text = c.in;
        EXPECT_EQ(fn(text, ctx), c.result);
        EXPECT_EQ(text, c.out);
        EXPECT_EQ(text.size(), c.in.size());
        EXPECT_EQ(bells, c.bells);
    }
}

TEST(CompareText, ByteWiseShorterPrefixIsSmaller) {
    EXPECT_GT(compare_text("2", "10"), 0);    // first digit decides, not the number
    EXPECT_LT(compare_text("1 ", "10"), 0);   // blank below digits
    EXPECT_LT(compare_text(" .", "0."), 0);   // blank below the point
    EXPECT_LT(compare_text(".", "0"), 0);     // point below digits
    EXPECT_LT(compare_text("20", "2000"), 0); // a beginning is the smaller
    EXPECT_EQ(compare_text("64", "64"), 0);
    EXPECT_GT(compare_text("\x80", "9"), 0);  // codes above 127 compare as unsigned bytes
    EXPECT_LT(compare_text("", "0"), 0);
}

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

TEST(Minimum0010Validator, RaisesTextsBelowTheBound) {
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
        {"0.01 ", "0.010", 0, 0},
        {" 5.00", "0.010", 0, 0},  // why "99.99" needs a check of its own
    });
}

TEST(Range10To2000Validator, ComparesFromTheFirstColumn) {
    check_cases(range_10_2000_validator, {
        {"10  ", "10  ", 0, 0}, {"19  ", "19  ", 0, 0}, {"100 ", "100 ", 0, 0},
        {"199 ", "199 ", 0, 0}, {"1000", "1000", 0, 0}, {"1999", "1999", 0, 0},
        {"2   ", "2   ", 0, 0}, {"20  ", "20  ", 0, 0}, {"200 ", "200 ", 0, 0},
        {"2000", "2000", 0, 0},
        {"0   ", "10  ", 0, 0}, {"1   ", "10  ", 0, 0}, {"    ", "10  ", 0, 0},
        {" 500", "10  ", 0, 0}, {"05  ", "10  ", 0, 0},
        {"25  ", "2000", 0, 0}, {"250 ", "2000", 0, 0}, {"2001", "2000", 0, 0},
        {"5   ", "2000", 0, 0}, {"500 ", "2000", 0, 0}, {"9999", "2000", 0, 0},
    });
}

TEST(Range3To64Validator, ComparesFromTheFirstColumn) {
    check_cases(range_3_64_validator, {
        {"3 ", "3 ", 0, 0}, {"4 ", "4 ", 0, 0}, {"5 ", "5 ", 0, 0}, {"6 ", "6 ", 0, 0},
        {"30", "30", 0, 0}, {"48", "48", 0, 0}, {"64", "64", 0, 0},
        {"7 ", "64", 0, 0}, {"9 ", "64", 0, 0}, {"65", "64", 0, 0}, {"99", "64", 0, 0},
        {"0 ", "3 ", 0, 0}, {"2 ", "3 ", 0, 0}, {"00", "3 ", 0, 0}, {"29", "3 ", 0, 0},
        {"25", "3 ", 0, 0}, {"  ", "3 ", 0, 0},
        {"03", "3 ", 0, 0},  // the AutoCad default
    });
}

TEST(Range3To32Validator, ComparesFromTheFirstColumn) {
    check_cases(range_3_32_validator, {
        {"3 ", "3 ", 0, 0}, {"30", "30", 0, 0}, {"31", "31", 0, 0}, {"32", "32", 0, 0},
        {"0 ", "3 ", 0, 0}, {"1 ", "3 ", 0, 0}, {"15", "3 ", 0, 0}, {"29", "3 ", 0, 0},
        {"  ", "3 ", 0, 0},
        {"33", "32", 0, 0}, {"39", "32", 0, 0}, {"4 ", "32", 0, 0}, {"9 ", "32", 0, 0},
        {"40", "32", 0, 0},
    });
}

TEST(SqueezeBlanksValidator, ClosesUpAndPadsAtTheEnd) {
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
    check_cases(stop_bits_validator, {
        {"1", "1", 0, 0}, {"2", "2", 0, 0},
        {"0", "0", 1, 0}, {"3", "3", 1, 0}, {"9", "9", 1, 0}, {" ", " ", 1, 0}, {"", "", 1, 0},
    });
}

TEST(NotBlankValidator, RefusesBlanksSilently) {
    check_cases(not_blank_validator, {
        {"   ", "   ", 1, 0}, {"", "", 1, 0},
        {"  5", "  5", 0, 0}, {"0  ", "0  ", 0, 0}, {"16000", "16000", 0, 0},
    });
}

TEST(ShortLengthValidator, KeepsThePointInTheThirdColumn) {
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
    for (const auto& v : all) {
        std::string text = "1";
        v(text, validator_context{});  // no bell routine: nothing happens
        EXPECT_EQ(text.size(), 1u);
    }
}

}  // namespace
}  // namespace plv
