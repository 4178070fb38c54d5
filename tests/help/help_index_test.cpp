// Building the topic index: '@' pairing, keyword rules, offsets in bytes as
// stored, the topic limit, and lookups.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "help/help_index.h"
#include "help/help_reader.h"
#include "help_test_support.h"

namespace plv {
namespace {

using test::crlf;
using test::scratch_file;

// Writes the bytes to a scratch file and loads its index. A failed load is recorded as a test
// failure and yields an empty index, so later checks report instead of touching an empty optional.
help_index index_of(const std::string& bytes) {
    scratch_file f(bytes);
    auto index = load_help_index(f.path());
    EXPECT_TRUE(index.has_value());
    return index.value_or(help_index{});
}

// The first line of the topic found by key, read from the file at the
// topic's offset; "<not found>" when the key finds nothing.
std::string first_line_of(const std::string& bytes, const std::string& key) {
    // The scratch file lives until the function returns. The topic offsets are read back from that
    // same file by a help_reader. Each early return gives its own marker string, so a failed
    // expectation shows which step went wrong.
    scratch_file f(bytes);
    auto index = load_help_index(f.path());
    if (!index) return "<no index>";
    const help_topic* t = index->find(key);
    if (t == nullptr) return "<not found>";
    help_reader r;
    if (!r.open(f.path()) || !r.seek(t->offset)) return "<no file>";
    std::string line;
    // "<end>" means the topic's offset is at the end of the file, as for a header on the last
    // line.
    if (!r.read_line(line, 159)) return "<end>";
    return line;
}

struct lookup_case {
    const char* name;
    std::string bytes;
    std::string key;
    std::string first_line;  // "<not found>" when the key must find nothing
};

// Lets googletest show a case by its name instead of its raw bytes.
void PrintTo(const lookup_case& c, std::ostream* os) { *os << c.name; }

class HelpIndexLookup : public ::testing::TestWithParam<lookup_case> {};

TEST_P(HelpIndexLookup, FindsTheExpectedText) {
    const lookup_case& c = GetParam();
    EXPECT_EQ(first_line_of(c.bytes, c.key), c.first_line);
}

// The '@' inside the first topic's text shifts the pairing of '@' bytes. The next header is
// indexed under "@TWO" rather than "TWO", while the first and third topics are found as usual.
const std::string stray_at = crlf("@@one\nmail me@home\n@@two\ntwo text\n@@three\nthree text\n");

INSTANTIATE_TEST_SUITE_P(
    Cases, HelpIndexLookup,
    ::testing::Values(
        lookup_case{"LowerCaseKeywordByLowerKey", crlf("@@open_menu\nwelcome\n"), "open_menu", "welcome\n"},
        lookup_case{"LowerCaseKeywordByUpperKey", crlf("@@open_menu\nwelcome\n"), "OPEN_MENU", "welcome\n"},
        lookup_case{"MixedCaseKey", crlf("@@ignore_IP_cmd\nip\n"), "Ignore_ip_CMD", "ip\n"},
        lookup_case{"TrailingSpaceIsPartOfKeyword", crlf("@@key \ntext\n"), "key", "<not found>"},
        lookup_case{"TrailingSpaceFoundWithSpace", crlf("@@key \ntext\n"), "key ", "text\n"},
        lookup_case{"TabEndsKeywordRestIsText", crlf("@@key\trest of header\nnext\n"), "key", "rest of header\n"},
        lookup_case{"EmptyKeyword", crlf("@@\nmenus\n"), "", "menus\n"},
        lookup_case{"EmptyKeyNotFoundWithoutEmptyTopic", crlf("@@a\ntext\n"), "", "<not found>"},
        lookup_case{"DuplicateFirstWins", crlf("@@dup\nfirst\n@@dup\nsecond\n"), "dup", "first\n"},
        lookup_case{"PreambleNeverFound", crlf("preamble\n@@a\ntext\n"), "preamble", "<not found>"},
        lookup_case{"StrayAtLosesNextTopic", stray_at, "two", "<not found>"},
        lookup_case{"StrayAtShiftsItIntoKeyword", stray_at, "@two", "two text\n"},
        lookup_case{"StrayAtPairingRecovers", stray_at, "three", "three text\n"},
        lookup_case{"StrayAtEarlierTopicIntact", stray_at, "one", "mail me@home\n"},
        lookup_case{"LfOnlyLinesAccepted", "@@a\nlf text\n", "a", "lf text\n"},
        lookup_case{"CtrlZEndsTheFile", crlf("@@a\nx\n") + "\x1a" + crlf("@@b\ny\n"), "b", "<not found>"},
        lookup_case{"Byte128UpStoredUnchanged", crlf("@@caf\xe9\ntext\n"), "CAF\xe9", "text\n"},
        lookup_case{"PunctuationComparesExactly", crlf("@@a-b_c\ntext\n"), "a_b_c", "<not found>"}),
    [](const auto& tp) { return std::string(tp.param.name); });

// An offset is the byte position of the first text line after the header, CR bytes included.
// "pre\r\n@@one\r\n" is 5 + 7 = 12 bytes, and "line\r\n@@two\r\n" adds 6 + 7 = 13, giving 25.
// Keywords are stored upper-cased.
TEST(HelpIndex, OffsetsCountCarriageReturns) {
    const help_index index = index_of(crlf("pre\n@@one\nline\n@@two\n"));
    ASSERT_EQ(index.topic_count(), 2);
    EXPECT_EQ(index.topics[0].keyword, "ONE");
    EXPECT_EQ(index.topics[0].offset, 12);  // "pre\r\n@@one\r\n"
    EXPECT_EQ(index.topics[1].keyword, "TWO");
    EXPECT_EQ(index.topics[1].offset, 25);  // + "line\r\n@@two\r\n"
}

TEST(HelpIndex, HeaderOnTheLastLineWithoutLineEnd) {
    // A header with no line end gives an offset equal to the file size, so reading from it hits
    // the end at once.
    const std::string bytes = crlf("@@a\ntext\n") + "@@last_topic";
    const help_index index = index_of(bytes);
    ASSERT_EQ(index.topic_count(), 2);
    EXPECT_EQ(index.topics[1].keyword, "LAST_TOPIC");
    EXPECT_EQ(index.topics[1].offset, static_cast<long>(bytes.size()));
    EXPECT_EQ(first_line_of(bytes, "last_topic"), "<end>");
}

TEST(HelpIndex, LongKeywordIsCutTo39Characters) {
    // The header line is "@@", 45 characters and "\r\n", 49 bytes in all. The next topic's text
    // offset is therefore 49, even though only 39 characters of the keyword are kept.
    const std::string long_key(45, 'k');
    const help_index index = index_of(crlf("@@" + long_key + "\ntext\n@@next\n"));
    ASSERT_EQ(index.topic_count(), 2);
    EXPECT_EQ(index.topics[0].keyword, std::string(39, 'K'));
    EXPECT_EQ(index.topics[0].offset, 49);  // the whole header line is skipped
    EXPECT_EQ(index.topics[1].keyword, "NEXT");
}

TEST(HelpIndex, At299TopicsTheRestOfTheFileIsNotIndexed) {
    std::string bytes;
    // There are 300 topics, but indexing stops after 299, so the 300th header is never found.
    for (int i = 1; i <= 300; ++i) bytes += crlf("@@topic" + std::to_string(i) + "\ntext " + std::to_string(i) + "\n");
    const help_index index = index_of(bytes);
    EXPECT_EQ(index.topic_count(), 299);
    EXPECT_EQ(first_line_of(bytes, "topic299"), "text 299\n");
    EXPECT_EQ(first_line_of(bytes, "topic300"), "<not found>");
}

TEST(HelpIndex, NoHeadersGiveAnEmptyIndex) {
    EXPECT_EQ(index_of("").topic_count(), 0);
    EXPECT_EQ(index_of(crlf("just text\nno topics\n")).topic_count(), 0);
    // A lookup in an empty index finds nothing, even with the empty key.
    EXPECT_EQ(index_of("").find(""), nullptr);
}

TEST(HelpIndex, UnopenableFileGivesNoIndex) {
    EXPECT_FALSE(load_help_index("/nonexistent/dir/plovik.hlp").has_value());
}

TEST(HelpIndex, KeysAreUpperCasedInAToZOnly) {
    // Only a to z are upper-cased. Digits, punctuation, the space and a byte above 127 stay as
    // they are.
    EXPECT_EQ(help_keyword_of("open_Menu 9-z\xe9"), "OPEN_MENU 9-Z\xe9");
}

}  // namespace
}  // namespace plv
