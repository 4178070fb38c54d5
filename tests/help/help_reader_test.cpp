// The help file reader: CR bytes skipped but counted in positions, Ctrl-Z as
// the end, lines with a length limit, and returning to recorded positions.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "help/help_reader.h"
#include "help_test_support.h"

namespace plv {
namespace {

using test::scratch_file;

// get skips each CR. The '\n' after 'a' comes from offset 2, so tell is 3. After 'b', two CRs are
// skipped and tell reaches 7. At the end tell is 8, the file size.
TEST(HelpReader, SkipsCarriageReturnsButCountsThemInPositions) {
    scratch_file f("a\r\nb\r\r\nc");
    help_reader r;
    ASSERT_TRUE(r.open(f.path()));
    EXPECT_EQ(r.tell(), 0);
    EXPECT_EQ(r.get(), 'a');
    EXPECT_EQ(r.tell(), 1);
    EXPECT_EQ(r.get(), '\n');
    EXPECT_EQ(r.tell(), 3);
    EXPECT_EQ(r.get(), 'b');
    EXPECT_EQ(r.get(), '\n');
    EXPECT_EQ(r.tell(), 7);
    EXPECT_EQ(r.get(), 'c');
    EXPECT_EQ(r.get(), help_reader::end_of_file);
    EXPECT_EQ(r.tell(), 8);
}

TEST(HelpReader, CtrlZEndsTheFileUntilASeekPassesIt) {
    // The Ctrl-Z byte at offset 2 acts as the end: tell stays at 2 and repeated gets keep
    // returning end_of_file. A seek to 3, past it, lets reading go on.
    scratch_file f("ab\x1a" "cd");
    help_reader r;
    ASSERT_TRUE(r.open(f.path()));
    EXPECT_EQ(r.get(), 'a');
    EXPECT_EQ(r.get(), 'b');
    EXPECT_EQ(r.get(), help_reader::end_of_file);
    EXPECT_EQ(r.get(), help_reader::end_of_file);
    EXPECT_EQ(r.tell(), 2);
    std::string line;
    EXPECT_FALSE(r.read_line(line, 159));
    ASSERT_TRUE(r.seek(3));
    EXPECT_EQ(r.get(), 'c');
}

// Bytes come back as values 0 to 255 rather than as negative char values.
TEST(HelpReader, BytesAbove127ComeBackUnsigned) {
    scratch_file f("\xb3\xff");
    help_reader r;
    ASSERT_TRUE(r.open(f.path()));
    EXPECT_EQ(r.get(), 0xb3);
    EXPECT_EQ(r.get(), 0xff);
}

// A named case: the file bytes, the character limit per read_line call, and the pieces expected in
// order.
struct line_case {
    const char* name;
    std::string bytes;
    std::size_t max_chars;
    std::vector<std::string> lines;
};

void PrintTo(const line_case& c, std::ostream* os) { *os << c.name; }

class HelpReaderLines : public ::testing::TestWithParam<line_case> {};

TEST_P(HelpReaderLines, ReadsTheExpectedLines) {
    const line_case& c = GetParam();
    scratch_file f(c.bytes);
    help_reader r;
    ASSERT_TRUE(r.open(f.path()));
    std::vector<std::string> got;
    std::string line;
    while (r.read_line(line, c.max_chars)) got.push_back(line);
    EXPECT_EQ(got, c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HelpReaderLines,
    ::testing::Values(
        line_case{"CrLfLines", "one\r\ntwo\r\n", 159, {"one\n", "two\n"}},
        line_case{"LastLineWithoutEnd", "one\r\ntwo", 159, {"one\n", "two"}},
        line_case{"EmptyLines", "\r\n\r\nx\r\n", 159, {"\n", "\n", "x\n"}},
        line_case{"LongLineInPieces", "abcdefgh\r\n", 3, {"abc", "def", "gh\n"}},
        // A line of exactly the limit keeps its line end: no empty line after.
        line_case{"LineOfExactlyTheLimit", "abc\r\nd\r\n", 3, {"abc\n", "d\n"}},
        line_case{"LimitThenCarriageReturnThenText", "abc\rd\r\n", 3, {"abc", "d\n"}},
        line_case{"StopsAtCtrlZ", "one\r\ntw\x1ao\r\n", 159, {"one\n", "tw"}},
        line_case{"EmptyFile", "", 159, {}}),
    [](const auto& tp) { return std::string(tp.param.name); });

// Each line is "line N\r\n", so 2000 of them make a file of over 17,000 bytes.
TEST(HelpReader, SeeksBackToRecordedPositionsAcrossBufferRefills) {
    // Long enough to need several buffer fills; every line is numbered.
    std::string bytes;
    for (int i = 0; i < 2000; ++i) bytes += "line " + std::to_string(i) + "\r\n";
    scratch_file f(bytes);
    help_reader r;
    ASSERT_TRUE(r.open(f.path()));
    std::vector<long> starts;
    std::string line;
    for (int i = 0; i < 2000; ++i) {
        starts.push_back(r.tell());
        ASSERT_TRUE(r.read_line(line, 159));
        ASSERT_EQ(line, "line " + std::to_string(i) + "\n");
    }
    // After the last line, read_line fails and tell equals the file size.
    EXPECT_FALSE(r.read_line(line, 159));
    EXPECT_EQ(r.tell(), static_cast<long>(bytes.size()));
    // The order jumps back and forth, covers the first and last lines and two neighbours. Each
    // seek must land on its line whatever data is buffered at the time.
    for (int i : {1500, 3, 1999, 0, 700, 701}) {
        ASSERT_TRUE(r.seek(starts[static_cast<std::size_t>(i)]));
        ASSERT_TRUE(r.read_line(line, 159));
        EXPECT_EQ(line, "line " + std::to_string(i) + "\n");
    }
}

// After a failed open, every call returns end_of_file or false, and tell stays at 0.
TEST(HelpReader, WithoutAFileNothingIsRead) {
    help_reader r;
    EXPECT_FALSE(r.open("/nonexistent/dir/plovik.hlp"));
    EXPECT_FALSE(r.is_open());
    EXPECT_EQ(r.get(), help_reader::end_of_file);
    std::string line;
    EXPECT_FALSE(r.read_line(line, 159));
    EXPECT_FALSE(r.seek(0));
    EXPECT_EQ(r.tell(), 0);
}

}  // namespace
}  // namespace plv
