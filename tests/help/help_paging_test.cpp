// Paging through topics in the help window: page division, the prompt row,
// and the keys that turn, end or are ignored.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "help_screen_fixture.h"
#include "help_test_support.h"

namespace plv {
namespace {

using test::HelpScreenTest;
using test::scratch_file;

// Each test in this suite starts the help screen on the paging.hlp fixture. Its topics have the
// line counts the test names state.
class HelpPaging : public HelpScreenTest {
protected:
    void SetUp() override {
        HelpScreenTest::SetUp();
        start(test::help_fixture("paging.hlp"));
    }
};

// A page holds ten text rows, help rows 0 to 9. Help row 10 carries the prompt.
TEST_F(HelpPaging, TenLinesAreOnePageWithEnd) {
    press_f1_for("ten");
    port.then([&] {
        EXPECT_EQ(help_page(), lines("ten", 1, 10));
        EXPECT_EQ(help_row(10), end_prompt());
        // The prompt is in the window's border colour.
        EXPECT_EQ(port.attr_at(20, 64), 7);
        EXPECT_EQ(port.attr_at(20, 66), 7);
        // The text in the window's text colour.
        EXPECT_EQ(port.attr_at(10, 2), 14);
    });
    // Paging keys and other keys do nothing on a single page.
    port.feed({keys::pgdn, keys::pgup, 'q', keys::enter, keys::down, keys::f3});
    port.then([&] {
        EXPECT_EQ(help_page(), lines("ten", 1, 10));
        EXPECT_EQ(help_row(10), end_prompt());
    });
    port.feed({keys::esc});
    // ESC ends the display. The bell count of zero shows that none of the ignored keys rang.
    expect_next_key_after_help();
    EXPECT_EQ(port.bells(), 0);
}

TEST_F(HelpPaging, ElevenLinesAreTwoPages) {
    // Eleven lines split into pages of 10 and 1. The prompt is "More" at column 64, followed by a
    // nine-column field that names the working keys, padded with blanks.
    press_f1_for("eleven");
    port.then([&] {
        EXPECT_EQ(help_page(), lines("eleven", 1, 10));
        EXPECT_EQ(help_row(10), more_prompt("PgDn     "));
        EXPECT_EQ(port.row_text(20, 64, 4), "More");
        EXPECT_EQ(port.row_text(20, 69, 9), "PgDn     ");
    });
    port.feed({keys::pgup});  // first page: ignored
    port.then([&] { EXPECT_EQ(help_page(), lines("eleven", 1, 10)); });
    port.feed({keys::pgdn});
    port.then([&] {
        EXPECT_EQ(help_page(), lines("eleven", 11, 11));
        EXPECT_EQ(help_row(10), more_prompt("PgUp     "));
    });
    port.feed({keys::pgdn});  // last page: ignored
    port.then([&] { EXPECT_EQ(help_page(), lines("eleven", 11, 11)); });
    port.feed({keys::pgup});
    port.then([&] {
        EXPECT_EQ(help_page(), lines("eleven", 1, 10));
        EXPECT_EQ(help_row(10), more_prompt("PgDn     "));
    });
    port.feed({keys::esc});
    expect_next_key_after_help();
    EXPECT_EQ(port.bells(), 0);
}

// The topic key, the word its lines are built from, and the topic's total line count.
struct three_page_case {
    const char* key;
    const char* word;
    int lines;
};

void PrintTo(const three_page_case& c, std::ostream* os) { *os << c.key; }

// Combines the HelpPaging fixture with a parameter, so the 21-line and 30-line topics take the
// same three-page walk.
class HelpPagingThreePages : public HelpPaging, public ::testing::WithParamInterface<three_page_case> {};

TEST_P(HelpPagingThreePages, MiddlePageOffersBothWays) {
    const three_page_case& c = GetParam();
    press_f1_for(c.key);
    port.then([&] {
        EXPECT_EQ(help_page(), lines(c.word, 1, 10));
        EXPECT_EQ(help_row(10), more_prompt("PgDn     "));
    });
    port.feed({keys::pgdn});
    port.then([&] {
        EXPECT_EQ(help_page(), lines(c.word, 11, 20));
        EXPECT_EQ(help_row(10), more_prompt("PgUp/PgDn"));
    });
    port.feed({keys::pgdn});
    port.then([&] {
        EXPECT_EQ(help_page(), lines(c.word, 21, c.lines));
        EXPECT_EQ(help_row(10), more_prompt("PgUp     "));
    });
    // PgDn on the last page is ignored, so the PgUp after it lands on page two.
    port.feed({keys::pgdn, keys::pgup});
    port.then([&] {
        EXPECT_EQ(help_page(), lines(c.word, 11, 20));
        EXPECT_EQ(help_row(10), more_prompt("PgUp/PgDn"));
    });
    port.feed({keys::f1});  // F1 ends the display like ESC
    expect_next_key_after_help();
    EXPECT_EQ(port.bells(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, HelpPagingThreePages,
                         ::testing::Values(three_page_case{"twenty_one", "twenty_one", 21},
                                           three_page_case{"thirty", "thirty", 30}));

// An empty topic still shows ten blank text rows and the end prompt, and the paging keys do
// nothing.
TEST_F(HelpPaging, EmptyTopicIsAnEmptyPageWithEnd) {
    press_f1_for("empty");
    port.feed({keys::pgdn, keys::pgup});
    port.then([&] {
        EXPECT_EQ(help_page(), std::vector<std::string>(10));
        EXPECT_EQ(help_row(10), end_prompt());
    });
    port.feed({keys::esc});
    expect_next_key_after_help();
    EXPECT_EQ(port.bells(), 0);
}

TEST_F(HelpPaging, TopicEndedByTheEndOfTheFile) {
    // The topic has no next header, so its four lines end at the end of the file.
    press_f1_for("tail");
    port.then([&] {
        EXPECT_EQ(help_page(), lines("tail", 1, 4));
        EXPECT_EQ(help_row(10), end_prompt());
    });
    port.feed({keys::esc});
    expect_next_key_after_help();
}

TEST_F(HelpPaging, EmptyKeyFindsTheEmptyKeywordTopic) {
    // The empty key finds the topic whose header has an empty keyword.
    press_f1_for("");
    port.then([&] { EXPECT_EQ(help_page(), lines("menus", 1, 3)); });
    port.feed({keys::esc});
    expect_next_key_after_help();
}

class HelpPagingOwnFile : public HelpScreenTest {};

TEST_F(HelpPagingOwnFile, PagesAfterThe26thCannotBeReached) {
    std::string text = "@@long\n";
    for (int i = 1; i <= 275; ++i) text += "long line " + std::to_string(i) + "\n";
    scratch_file f(test::crlf(text));
    start(f.path());
    press_f1_for("long");
    for (int i = 0; i < 30; ++i) port.feed({keys::pgdn});
    port.then([&] {
        EXPECT_EQ(help_page(), lines("long", 251, 260));
        EXPECT_EQ(help_row(10), more_prompt("PgUp     "));
    });
    port.feed({keys::esc});
    expect_next_key_after_help();
}

TEST_F(HelpPagingOwnFile, LinesWiderThanTheWindowWrapInsideIt) {
    // Ten lines, the first two rows wide: the text that would reach the
    // prompt row is dropped, and nothing is written outside the window.
    std::string text = "@@wide\n" + std::string(77, 'a') + std::string(10, 'b') + "\n";
    for (int i = 2; i <= 10; ++i) text += "wide line " + std::to_string(i) + "\n";
    scratch_file f(test::crlf(text));
    start(f.path());
    std::string row_under;  // screen row 21 before help
    port.then([&] { row_under = port.row_text(21); });
    press_f1_for("wide");
    port.then([&] {
        EXPECT_EQ(help_row(0), std::string(77, 'a'));
        EXPECT_EQ(help_row(1, 0, 11), "bbbbbbbbbb ");
        EXPECT_EQ(help_row(2, 0, 11), "wide line 2");
        EXPECT_EQ(help_row(9, 0, 11), "wide line 9");
        EXPECT_EQ(help_row(10), end_prompt());
        // The frame is intact around the wrapped text.
        EXPECT_EQ(port.screen().at(10, 1).ch, 179);
        EXPECT_EQ(port.screen().at(10, 79).ch, 179);
        EXPECT_EQ(port.screen().at(11, 79).ch, 179);
        EXPECT_EQ(port.screen().at(21, 1).ch, 212);
        EXPECT_EQ(port.screen().at(21, 40).ch, 205);
    });
    port.feed({keys::esc});
    expect_next_key_after_help();
    // After ESC, screen row 21, the window's bottom border row, again holds what it held before
    // help opened.
    EXPECT_EQ(port.row_text(21), row_under);
}

}  // namespace
}  // namespace plv
