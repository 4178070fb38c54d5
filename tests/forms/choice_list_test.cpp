// Pick lists on their own: the definition string, where the window goes,
// what it shows, and how each key moves the highlight or leaves the list.
// Lists only run inside forms, so the form keys are swapped here too: ESC
// takes an item and ends the form, Ctrl+Enter abandons it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "form_fixture.h"
#include "forms/choice_list.h"

namespace plv::test {
namespace {

namespace k = plv::keys;

// Corner characters of the list's frame, one byte each, compared against the cells the window
// writes.
constexpr std::uint8_t top_left = 201, top_right = 187, bottom_left = 200, bottom_right = 188;
// Attribute of an item that is not highlighted; plain() checks cells against it.
constexpr text_attribute text_attr = 56;

// ---- the definition string ----

struct definition_case {
    const char* definition;
    int row, col, max_shown;
    const char* title;
};

class ChoiceDefinition : public ::testing::TestWithParam<definition_case> {};

// The definition is "row column count title"; the parsed list keeps the whole string as well.
TEST_P(ChoiceDefinition, ReadsCornerCountAndTitle) {
    const definition_case& c = GetParam();
    const choice_list list = make_choice_list(c.definition, {"a"});
    EXPECT_EQ(list.definition, c.definition);
    EXPECT_EQ(list.row, c.row);
    EXPECT_EQ(list.col, c.col);
    EXPECT_EQ(list.max_shown, c.max_shown);
    EXPECT_EQ(list.title, c.title);
}

// The last two cases: blanks before the title are dropped while digits inside it stay, and a count
// of 0 is raised to 1.
INSTANTIATE_TEST_SUITE_P(Definitions, ChoiceDefinition,
                         ::testing::Values(definition_case{"10 60 10 Select Baud Rate", 10, 60, 10, "Select Baud Rate"},
                                           definition_case{"11 60 3 Select Parity Setting", 11, 60, 3,
                                                           "Select Parity Setting"},
                                           definition_case{"12 60 2 Select Word Size", 12, 60, 2, "Select Word Size"},
                                           // The title starts at the first letter; blanks before it go.
                                           definition_case{"3 4 5   Pick 2 of them", 3, 4, 5, "Pick 2 of them"},
                                           // Nothing shown at all makes no sense: at least one row.
                                           definition_case{"1 2 0 None", 1, 2, 1, "None"}));

// ---- the window's rectangle ----

struct rect_case {
    const char* name;
    const char* definition;
    int items;
    rect area;
};

// Gives gtest the case name to print in failure messages.
void PrintTo(const rect_case& c, std::ostream* os) { *os << c.name; }

class ChoiceRect : public ::testing::TestWithParam<rect_case> {};

// Builds the given number of items "i0", "i1", ... and places the window on a 25-by-80 screen.
TEST_P(ChoiceRect, StaysOnTheScreen) {
    const rect_case& c = GetParam();
    std::vector<std::string> items;
    for (int i = 0; i < c.items; ++i) items.push_back("i" + std::to_string(i));
    const choice_rect r = choice_list_rect(make_choice_list(c.definition, items), 25, 80);
    EXPECT_EQ(r.area, c.area);
}

// The width is the wider of title and items plus two frame columns, the height the rows shown (no
// more than the items) plus two. Parity: 21 + 2 = 23 columns from 60 would end at 82, so the
// window moves left to end at 79. Low: 5 rows + 2 from row 22 would end at 28, so it moves up to
// rows 18 to 24. Word Size: only 2 items, so rows 12 to 15.
INSTANTIATE_TEST_SUITE_P(
    Rectangles, ChoiceRect,
    ::testing::Values(rect_case{"FitsWhereDefined", "10 60 10 Select Baud Rate", 10, {10, 60, 21, 77}},
                      rect_case{"MovedLeftToEndOnLastColumn", "11 60 3 Select Parity Setting", 3, {11, 57, 15, 79}},
                      rect_case{"FewerItemsThanShown", "12 60 5 Select Word Size", 2, {12, 60, 15, 77}},
                      rect_case{"MovedUpToEndOnLastRow", "22 10 5 Low", 8, {18, 10, 24, 14}},
                      rect_case{"EndsExactlyOnLastColumn", "0 74 1 Abcd", 1, {0, 74, 2, 79}}),
    [](const auto& p) { return std::string(p.param.name); });

// ---- running a list ----

std::vector<std::string> numbered(int n) {
    // Item texts "i0" to "i<n-1>", two or more characters wide.
    std::vector<std::string> items;
    for (int i = 0; i < n; ++i) items.push_back("i" + std::to_string(i));
    return items;
}

class ChoiceRun : public FormFixture {
protected:
    // Lists run inside forms, so every test starts with the form keys: ESC accepts, Ctrl+Enter
    // abandons.
    ChoiceRun() { con.keys.swap_form_keys(); }

    // Runs the list over the keys fed before; fails the test when the keys
    // run out before the list is left.
    choice_outcome pick(const choice_list& list) {
        choice_outcome out;
        // run() returns false when the fed keys run out before the list returns, which fails the
        // test here.
        EXPECT_TRUE(run([&] { out = run_choice_list(con, list); }));
        return out;
    }

    // The list of seven items, three shown at once, at rows 5 to 9 and
    // columns 10 to 19 ("Pick One" is the widest text).
    const choice_list seven = make_choice_list("5 10 3 Pick One", numbered(7));

    // True only when every cell of the run has the active attribute, so a highlight narrower than
    // the inner width fails.
    bool highlighted(int screen_row, int col, int width) const {
        for (int c = col; c < col + width; ++c)
            if (port.attr_at(screen_row, c) != active_attr) return false;
        return true;
    }
    bool plain(int screen_row, int col, int width) const {
        for (int c = col; c < col + width; ++c)
            if (port.attr_at(screen_row, c) != text_attr) return false;
        return true;
    }
};

TEST_F(ChoiceRun, ShowsFramedItemsWithFirstHighlighted) {
    const choice_list baud = make_choice_list(
        "10 60 10 Select Baud Rate",
        {"110", "150", "300", "600", "1200", "2400", "4800", "9600", "19200", "38400"});
    // Snapshot of what lies under the list, compared after the list closes.
    const cell_grid before = con.layer.screen();
    // Queued before any key, this check sees the list as first drawn.
    port.then([&] {
        EXPECT_EQ(port.screen().at(10, 60).ch, top_left);
        EXPECT_EQ(port.screen().at(10, 77).ch, top_right);
        EXPECT_EQ(port.screen().at(21, 60).ch, bottom_left);
        EXPECT_EQ(port.screen().at(21, 77).ch, bottom_right);
        EXPECT_NE(port.row_text(10, 60, 18).find("Select Baud Rate"), std::string::npos);
        for (std::size_t i = 0; i < baud.items.size(); ++i) {
            const int r = 11 + static_cast<int>(i);
            // Each item is padded or cut to the inner width of 16 columns, from column 61 to 76.
            EXPECT_EQ(port.row_text(r, 61, 16), (baud.items[i] + std::string(16, ' ')).substr(0, 16)) << i;
            // The highlight covers the whole inner width.
            if (i == 0) EXPECT_TRUE(highlighted(r, 61, 16));
            else EXPECT_TRUE(plain(r, 61, 16)) << i;
        }
        EXPECT_EQ(port.cursor().shape, cursor_shape::hidden);
    });
    port.feed({k::enter});
    const choice_outcome out = pick(baud);
    EXPECT_EQ(out.how, choice_outcome::taken);
    EXPECT_EQ(out.item, 0);
    EXPECT_EQ(out.text, "110");
    // Closing the list gives back what lay under it.
    EXPECT_EQ(con.layer.screen(), before);
    // Only the status line stays open once the list has closed.
    EXPECT_EQ(con.layer.open_count(), 1);
}

TEST_F(ChoiceRun, MovingRecoloursOldAndNewRow) {
    // Items start one row under the frame at row 5: two Ends move the highlight from item 0 on row
    // 6 to item 2 on row 8.
    port.feed({k::end, k::end});
    port.then([&] {
        EXPECT_TRUE(plain(6, 11, 8));
        EXPECT_TRUE(plain(7, 11, 8));
        EXPECT_TRUE(highlighted(8, 11, 8));
    });
    // Home moves back one item, to item 1 on row 7.
    port.feed({k::home});
    port.then([&] {
        EXPECT_TRUE(plain(6, 11, 8));
        EXPECT_TRUE(highlighted(7, 11, 8));
        EXPECT_TRUE(plain(8, 11, 8));
    });
    port.feed({k::enter});
    EXPECT_EQ(pick(seven).item, 1);
}

TEST_F(ChoiceRun, ViewFollowsHighlightPastShownRows) {
    // The fourth End reaches item 4, past the three rows shown, so the view scrolls and keeps the
    // highlight on the bottom row.
    port.feed({k::end, k::end, k::end, k::end});
    port.then([&] {
        // Items 2 to 4 are shown, the last of them highlighted.
        EXPECT_EQ(port.row_text(6, 11, 2), "i2");
        EXPECT_EQ(port.row_text(7, 11, 2), "i3");
        EXPECT_EQ(port.row_text(8, 11, 2), "i4");
        EXPECT_TRUE(highlighted(8, 11, 8));
        EXPECT_TRUE(plain(6, 11, 8));
    });
    // Ctrl+Home moves up by the rows shown, 3: from item 4 to 1, which scrolls to the top row.
    port.feed({k::ctrl_home});
    port.then([&] {
        EXPECT_EQ(port.row_text(6, 11, 2), "i1");
        EXPECT_TRUE(highlighted(6, 11, 8));
        EXPECT_TRUE(plain(7, 11, 8));
    });
    // From item 1, Ctrl+End goes to 4, then 7 is clamped to the last item, 6.
    port.feed({k::ctrl_end, k::ctrl_end});
    port.then([&] {
        EXPECT_EQ(port.row_text(8, 11, 2), "i6");
        EXPECT_TRUE(highlighted(8, 11, 8));
    });
    port.feed({k::enter});
    EXPECT_EQ(pick(seven).text, "i6");
}

struct key_case {
    const char* name;
    std::vector<int> keys;
    choice_outcome::kind how;
    // Number of beeps the keys must cause.
    int item;  // -1 when nothing was taken
    int bells;
};

void PrintTo(const key_case& c, std::ostream* os) { *os << c.name; }

class ChoiceKey : public ChoiceRun, public ::testing::WithParamInterface<key_case> {};

TEST_P(ChoiceKey, KeysMoveOrLeave) {
    const key_case& c = GetParam();
    port.feed(c.keys);
    const choice_outcome out = pick(seven);
    EXPECT_EQ(out.how, c.how);
    EXPECT_EQ(out.item, c.item);
    // An outcome that takes nothing carries an empty text.
    if (c.item >= 0) EXPECT_EQ(out.text, seven.items[static_cast<std::size_t>(c.item)]);
    else EXPECT_EQ(out.text, "");
    EXPECT_EQ(port.bells(), c.bells);
    EXPECT_EQ(con.layer.open_count(), 1);  // only the status line is left
}

// Steps that would pass an end are clamped to the first or last item with no wrap, and beep only
// when the highlight is already there; Ctrl+End from item 4 goes to 6 silently. Left, Right, PgUp,
// PgDn, Ins, Del and F3 do nothing, while a letter, Tab or Backspace ends the list as typed.
INSTANTIATE_TEST_SUITE_P(
    Keys, ChoiceKey,
    ::testing::Values(
        key_case{"EnterTakesFirst", {k::enter}, choice_outcome::taken, 0, 0},
        key_case{"EndMovesDown", {k::end, k::end, k::enter}, choice_outcome::taken, 2, 0},
        key_case{"HomeMovesUp", {k::end, k::end, k::home, k::enter}, choice_outcome::taken, 1, 0},
        key_case{"HomeOnFirstBeeps", {k::home, k::enter}, choice_outcome::taken, 0, 1},
        key_case{"EndOnLastBeepsNoWrap",
                 {k::end, k::end, k::end, k::end, k::end, k::end, k::end, k::enter},
                 choice_outcome::taken, 6, 1},
        key_case{"CtrlEndByRowsShown", {k::ctrl_end, k::enter}, choice_outcome::taken, 3, 0},
        key_case{"CtrlEndStopsAtLast", {k::ctrl_end, k::end, k::ctrl_end, k::enter}, choice_outcome::taken, 6, 0},
        key_case{"CtrlEndOnLastBeeps", {k::ctrl_end, k::ctrl_end, k::ctrl_end, k::enter},
                 choice_outcome::taken, 6, 1},
        key_case{"CtrlHomeStopsAtFirst", {k::ctrl_end, k::end, k::ctrl_home, k::ctrl_home, k::enter},
                 choice_outcome::taken, 0, 0},
        key_case{"CtrlHomeOnFirstBeeps", {k::ctrl_home, k::enter}, choice_outcome::taken, 0, 1},
        key_case{"AcceptKeyTakesAndEndsForm", {k::end, k::esc}, choice_outcome::taken_accept, 1, 0},
        key_case{"AbortKeyLeaves", {k::end, k::ctrl_enter}, choice_outcome::aborted, -1, 0},
        key_case{"UpLeaves", {k::end, k::up}, choice_outcome::up, -1, 0},
        key_case{"DownLeaves", {k::down}, choice_outcome::down, -1, 0},
        key_case{"ExtendedKeysIgnored",
                 {k::left, k::right, k::pgup, k::pgdn, k::ins, k::del, k::f3, k::end, k::enter},
                 choice_outcome::taken, 1, 0},
        key_case{"LetterLeavesByTyping", {k::end, 'q'}, choice_outcome::typed, -1, 0},
        key_case{"TabLeavesByTyping", {k::tab}, choice_outcome::typed, -1, 0},
        key_case{"BackspaceLeavesByTyping", {k::backspace}, choice_outcome::typed, -1, 0}),
    [](const auto& p) { return std::string(p.param.name); });

// The key that ends the list is given back before any later key, so the caller reads '7' first and
// then '8'.
TEST_F(ChoiceRun, TypedKeyIsPushedBackForTheCaller) {
    port.feed({'7'});
    EXPECT_EQ(pick(seven).how, choice_outcome::typed);
    port.feed({'8'});
    EXPECT_EQ(con.keys.read_key(), '7');
    EXPECT_EQ(con.keys.read_key(), '8');
}

TEST_F(ChoiceRun, OutsideFormsEscAbandonsAndCtrlEnterTakes) {
    // A second swap restores the menu keys, under which ESC abandons and Ctrl+Enter takes and
    // accepts.
    con.keys.swap_form_keys();  // back to the keys of the menus
    port.feed({k::esc});
    EXPECT_EQ(pick(seven).how, choice_outcome::aborted);
    port.feed({k::ctrl_enter});
    EXPECT_EQ(pick(seven).how, choice_outcome::taken_accept);
}

TEST_F(ChoiceRun, ReopensWithFirstItemHighlighted) {
    // The highlight does not remember the last pick: the second run opens on item 0, row 6.
    port.feed({k::end, k::end, k::enter});
    EXPECT_EQ(pick(seven).item, 2);
    port.then([&] { EXPECT_TRUE(highlighted(6, 11, 8)); });
    port.feed({k::enter});
    EXPECT_EQ(pick(seven).item, 0);
}

// A list opened on an item past the rows shown scrolls it into view, and
// the highlight moves on from there.
TEST_F(ChoiceRun, OpensOnTheStartItemInView) {
    // Whatever scroll the list chooses, i5 must be on one of the three rows, and that row alone
    // must be highlighted.
    port.then([&] {
        int shown_at = -1;
        for (int r = 6; r <= 8; ++r)
            if (port.row_text(r, 11, 2) == "i5") shown_at = r;
        ASSERT_NE(shown_at, -1);
        for (int r = 6; r <= 8; ++r) EXPECT_EQ(highlighted(r, 11, 8), r == shown_at) << r;
    });
    port.feed({k::end, k::enter});
    choice_outcome out;
    // Started on item 5, one End moves to item 6.
    EXPECT_TRUE(run([&] { out = run_choice_list(con, seven, 5); }));
    EXPECT_EQ(out.item, 6);
}

// Only trailing blanks are ignored and case counts; text matching no item gives 0, the first item.
TEST(ChoiceMatchingItem, ItemEqualToTheTextWithoutTrailingBlanks) {
    const choice_list baud = make_choice_list(
        "10 60 10 Select Baud Rate",
        {"110", "150", "300", "600", "1200", "2400", "4800", "9600", "19200", "38400"});
    EXPECT_EQ(matching_item(baud, "9600 "), 7);
    EXPECT_EQ(matching_item(baud, "19200"), 8);
    EXPECT_EQ(matching_item(baud, "110  "), 0);
    EXPECT_EQ(matching_item(baud, "300"), 2);
    EXPECT_EQ(matching_item(baud, " 300 "), 0);  // no item: the first
    EXPECT_EQ(matching_item(baud, "960  "), 0);
    EXPECT_EQ(matching_item(baud, "     "), 0);
    EXPECT_EQ(matching_item(make_choice_list("1 1 1 P", {"NONE", "EVEN", "ODD"}), "ODD "), 2);
    EXPECT_EQ(matching_item(make_choice_list("1 1 1 P", {"NONE", "EVEN", "ODD"}), "even"), 0);
}

TEST_F(ChoiceRun, FormWindowIsCurrentAgainAfterwards) {
    // Closing the list must make the window under it current again.
    const int form = open_form_window();
    port.feed({k::enter});
    pick(seven);
    EXPECT_EQ(con.layer.current_window(), form);
}

TEST_F(ChoiceRun, WindowThatCannotOpenIsFatal) {
    // Opens windows until none is left, so the list's own window cannot open.
    while (con.layer.open_window({.area = {0, 0, 0, 0}, .scheme = 0}) != -1) {
    }
    int exit_status = 0;
    // The fatal error comes out as program_exit with the status, and its message goes to tenv.out.
    try {
        run_choice_list(con, seven);
    } catch (const program_exit& e) {
        exit_status = e.status;
    }
    EXPECT_EQ(exit_status, 1);
    EXPECT_EQ(tenv.out, "\nTERMINAL ERROR: Unable to open choice list.  Aborting\n");
}

}  // namespace
}  // namespace plv::test
