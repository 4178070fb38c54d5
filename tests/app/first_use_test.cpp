// The program's pictures as a new user first meets them: the loading
// message sent before the help index is built, and every prompt kept on a
// terminal of 24 rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_fixture.h"
#include "screen/key_codes.h"
#include "screen/row_fold.h"

namespace plv::test {
namespace {

using namespace plv::keys;

class FirstUseScreens : public AppTest {
protected:
    // A row of the picture a 24-row terminal shows.
    std::string row24(int r) const {
        const cell_grid& screen = port.screen();
        const cell_grid shown = fold_rows(screen, folded_row(screen, 24));
        std::string s;
        for (int c = 0; c < shown.cols(); ++c) s += static_cast<char>(shown.at(r, c).ch);
        return s;
    }
};

std::string grid_row(const cell_grid& g, int r) {
    std::string s;
    for (int c = 0; c < g.cols(); ++c) s += static_cast<char>(g.at(r, c).ch);
    return s;
}

TEST_F(FirstUseScreens, LoadingMessageIsSentBeforeTheHelpIndexIsBuilt) {
    std::vector<std::string> last_rows;
    port.on_present = [&](const cell_grid& g) { last_rows.push_back(grid_row(g, 24)); };
    port.feed({esc});
    port.then([] {});
    run();
    ASSERT_FALSE(last_rows.empty());
    EXPECT_TRUE(last_rows.front().starts_with("Please wait while PLVSET is loading")) << last_rows.front();
}

TEST_F(FirstUseScreens, EveryPromptStaysOn24Rows) {
    port.then([&] {
        // The opening screen: its prompt on the last row, its page prompt
        // on the row above.
        EXPECT_TRUE(row24(23).starts_with("Press either ESC or F1 keys to exit to menus.")) << row24(23);
        EXPECT_TRUE(row24(22).find("More") != std::string::npos || row24(22).find("End") != std::string::npos)
            << row24(22);
    });
    port.feed({esc});
    port.then([&] {
        // The menus: bar on top, description and sort mode at the foot.
        EXPECT_NE(row24(1).find("Edit"), std::string::npos) << row24(1);
        EXPECT_NE(row24(22).find_first_not_of(' '), std::string::npos) << "description line";
        EXPECT_TRUE(row24(23).starts_with("Sort and Compress Output")) << row24(23);
    });
    port.feed({enter, enter});  // General Data
    port.then([&] { EXPECT_TRUE(row24(22).find_first_not_of(' ') != std::string::npos); });
    port.feed({f2});
    port.then([&] {
        EXPECT_NE(row24(23).find("Use Arrows to Move Window"), std::string::npos) << row24(23);
    });
    port.feed({enter, esc, esc});
    port.then([&] { EXPECT_TRUE(row24(23).starts_with("Sort and Compress Output")) << row24(23); });
    EXPECT_EQ(run(), -1);
}

}  // namespace
}  // namespace plv::test
