// The answers of a question line that a click can choose.
#include <gtest/gtest.h>

#include <vector>

#include "app/answer_buttons.h"
#include "screen/key_codes.h"

namespace plv::test {
namespace {

// Each button runs from its key to the end of its label. For example, "Y  Save and leave" is
// columns 0 to 16. A single answer, a lowercase key, a key with no label, or plain prose gives no
// buttons.
TEST(AnswerButtons, LinesOfAnswersAndLinesWithout) {
    EXPECT_EQ(answer_buttons("Y  Save and leave    N  Leave without saving    ESC  Stay"),
              (std::vector<answer_button>{{0, 16, 'Y'}, {21, 43, 'N'}, {48, 56, keys::esc}}));
    EXPECT_EQ(answer_buttons("Y  Yes    N  No      "), (std::vector<answer_button>{{0, 5, 'Y'}, {10, 14, 'N'}}));
    for (const char* line : {"Overwrite it with these settings?  Y = Yes, other = No", "Save them before leaving?",
                             "Y  Save and leave", "Y  Save    no  Leave", "", "Y      N  No", "y  yes    n  no"})
        EXPECT_TRUE(answer_buttons(line).empty()) << line;
}

}  // namespace
}  // namespace plv::test
