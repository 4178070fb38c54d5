// Whole user flows on the real binary in a pseudo-terminal: from the start
// through menus, forms and help to Save and Quit, checked on the screen the
// terminal shows and on the PLOVIK.CFG left behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "e2e/e2e_support.h"

namespace plv::e2e {
namespace {

namespace fs = std::filesystem;

class UserFlows : public plvset_fixture {
protected:
    std::string cfg() const { return work_ + "/PLOVIK.CFG"; }

    // Leaves the Edit pull-down for the bar.
    bool close_edit_menu() { return press_away(key::esc, "General Data"); }
};

// The first Save of a run without PLOVIK.CFG writes the defaults in the
// current directory; Quit leaves the last picture and a usable terminal.
TEST_F(UserFlows, SaveWithoutAConfigFileWritesTheDefaultsAndQuitKeepsThePicture) {
    ASSERT_TRUE(start()) << dump();
    ASSERT_TRUE(to_menus()) << dump();
    EXPECT_EQ(s().row_text(24), std::string(text::sort_mode) + std::string(80 - 24, ' ')) << dump();

    const std::string expected = default_cfg();
    ASSERT_EQ(expected.size(), 595u);
    ASSERT_TRUE(save_from_bar()) << dump();
    EXPECT_TRUE(wait_for_file(cfg(), expected)) << "PLOVIK.CFG holds:\n" << read_file(cfg());
    EXPECT_EQ(names_in(work_), (std::vector<std::string>{"PLOVIK.CFG", "plovik.hlp"})) << "a temporary file left";

    EXPECT_EQ(quit(), 0) << dump();
    EXPECT_EQ(mode_faults(s()), "");
    EXPECT_EQ(s().cursor().row, 23);
    EXPECT_EQ(s().cursor().col, 0);
    // The bar stays where it was drawn, rows 0 to 2.
    EXPECT_EQ(s().cell(0, 0).ch, U'\u250C') << dump();
    EXPECT_NE(s().row_text(0).find(text::bar_title), std::string::npos);
    EXPECT_TRUE(s().row_text(1).starts_with("\u2502Edit  Default  Sort  Compress  Save  Quit")) << dump();
    EXPECT_EQ(s().cell(2, 79).ch, U'\u2518');
    EXPECT_TRUE(s().row_text(24).starts_with(text::sort_mode));
}

// A PLOVIK.CFG found only along PATH is the one read and the one Save
// rewrites; the current directory gets no file.
TEST_F(UserFlows, ConfigFileAlongPathIsReadAndRewrittenWhereItWasFound) {
    const std::string elsewhere = dir_.sub("bin");
    const std::string found = elsewhere + "/PLOVIK.CFG";
    ASSERT_TRUE(write_file(found, default_cfg()));
    session_options o = options();
    o.path = elsewhere + ":/usr/bin:/bin";
    ASSERT_TRUE(start(o)) << dump();
    ASSERT_TRUE(to_menus()) << dump();

    // Read back, PLOVIK.OUT comes padded to its field: 597 bytes.
    const std::string expected = roundtrip_cfg();
    ASSERT_EQ(expected.size(), 597u);
    ASSERT_TRUE(save_from_bar()) << dump();
    EXPECT_TRUE(wait_for_file(found, expected)) << "PLOVIK.CFG holds:\n" << read_file(found);
    EXPECT_FALSE(file_exists(cfg())) << "Save wrote into the current directory";
    EXPECT_EQ(names_in(elsewhere), std::vector<std::string>{"PLOVIK.CFG"});
    EXPECT_EQ(quit(), 0);
}

// Two values of General Data, accepted with ESC and saved, land in their
// own lines: max_rel_move comes second in the file although it is the sixth
// field of the form.
TEST_F(UserFlows, GeneralDataValuesAcceptedWithEscAreSavedInTheirLines) {
    ASSERT_TRUE(start()) << dump();
    ASSERT_TRUE(to_menus()) << dump();
    ASSERT_TRUE(open_form(0, text::general_data)) << dump();
    ASSERT_EQ(s().cursor().row, 6);
    ASSERT_EQ(s().cursor().col, 39);

    // nearzeromovedelta: the old value goes at the first key, the point
    // stays, the fourth digit moves on to the next field.
    ASSERT_TRUE(press_to("1234", 7, 39)) << dump();
    EXPECT_TRUE(shows_at(6, 39, "1.234")) << dump();
    for (int row : {8, 9, 10, 11}) ASSERT_TRUE(press_to(key::down, row, 39)) << dump();
    ASSERT_TRUE(press_to("12345", 16, 39)) << dump();  // max_rel_move, then on to lt_divider
    EXPECT_TRUE(shows_at(11, 39, "12345")) << dump();

    ASSERT_TRUE(press_away(key::esc, text::general_data)) << dump();
    // Back in the Edit menu on General Data.
    EXPECT_TRUE(s().row_text(22).starts_with("General Data used overall by program")) << dump();
    ASSERT_TRUE(close_edit_menu()) << dump();
    ASSERT_TRUE(save_from_bar()) << dump();

    const std::string expected = cfg_with(default_cfg(), {{2, "12345"}, {3, "1.234"}});
    EXPECT_TRUE(wait_for_file(cfg(), expected)) << read_file(cfg());
    const std::vector<std::string> lines = cfg_lines(read_file(cfg()));
    ASSERT_EQ(lines.size(), 37u);
    EXPECT_EQ(lines[0], "PLOVIK CONFIG FILE.  VER 1.0");
    EXPECT_EQ(lines[1], "YES          ");    // sort_mode
    EXPECT_EQ(lines[2], "12345          ");  // max_rel_move
    EXPECT_EQ(lines[3], "1.234          ");  // nearzeromovedelta
    EXPECT_EQ(lines[4], "0.030          ");  // pen_width_move_delta, untouched
    EXPECT_EQ(lines[36], "END");
    EXPECT_EQ(quit(), 0);
}

// One setting changed in each of the five forms, a pick list among them,
// then one Save: every one of the 37 lines as it must be.
TEST_F(UserFlows, OneChangeInEveryFormThenSaveWritesEveryLine) {
    ASSERT_TRUE(start()) << dump();
    ASSERT_TRUE(to_menus()) << dump();

    // General Data: lt_divider, the seventh field.
    ASSERT_TRUE(open_form(0, text::general_data)) << dump();
    for (int row : {7, 8, 9, 10, 11, 16}) ASSERT_TRUE(press_to(key::down, row, 39)) << dump();
    ASSERT_TRUE(press_to("3500", 17, 39)) << dump();
    EXPECT_TRUE(shows_at(16, 39, "3.500")) << dump();
    ASSERT_TRUE(press_away(key::esc, text::general_data)) << dump();

    // Swap File: the drive letter, kept in the case typed.
    ASSERT_TRUE(close_edit_menu()) << dump();
    ASSERT_TRUE(open_form(1, text::swap_file)) << dump();
    ASSERT_TRUE(press_to(key::down, 8, 54)) << dump();
    ASSERT_TRUE(press_to(key::down, 11, 46)) << dump();
    ASSERT_TRUE(press_to("d", 12, 46)) << dump();
    EXPECT_TRUE(shows_at(11, 46, "d")) << dump();
    ASSERT_TRUE(press_away(key::esc, text::swap_file)) << dump();

    // Lables: 5 labels in memory is raised to the lower bound, 10.
    ASSERT_TRUE(close_edit_menu()) << dump();
    ASSERT_TRUE(open_form(2, text::lables)) << dump();
    const int lable_rows[][2] = {{7, 49}, {8, 49}, {9, 49}, {12, 51}, {13, 51}, {16, 56}};
    for (const auto& at : lable_rows) ASSERT_TRUE(press_to(key::down, at[0], at[1])) << dump();
    ASSERT_TRUE(press_to("5", 16, 57)) << dump();
    ASSERT_TRUE(press_to(key::enter, 17, 56)) << dump();
    EXPECT_TRUE(shows_at(16, 56, "10  ")) << dump();
    ASSERT_TRUE(press_away(key::esc, text::lables)) << dump();

    // Serial Port: buffering on, and 19200 baud from its pick list.
    ASSERT_TRUE(close_edit_menu()) << dump();
    ASSERT_TRUE(open_form(3, text::serial_port)) << dump();
    ASSERT_TRUE(press_to("Y", 6, 51)) << dump();
    ASSERT_TRUE(press_to(key::enter, 7, 50)) << dump();
    EXPECT_TRUE(shows_at(6, 50, "YES")) << dump();
    ASSERT_TRUE(press_to(key::down, 10, 51)) << dump();
    ASSERT_TRUE(press_for(key::down, "Select Word Size")) << dump();
    ASSERT_TRUE(press_for(key::down, "Select Baud Rate")) << dump();
    // The list stands at rows 10 to 21, its items from row 11, and opens
    // on the field's 9600; End moves the highlight down one item.
    const screen_cell plain_item = s().cell(12, 61);
    ASSERT_FALSE(same_look(s().cell(18, 61), plain_item)) << "9600 is highlighted" << dump();
    ASSERT_TRUE(press(key::end, [&] { return !same_look(s().cell(19, 61), plain_item); })) << dump();
    EXPECT_TRUE(shows_at(19, 61, "19200")) << dump();
    ASSERT_TRUE(press_for(key::enter, "Select Parity Setting")) << dump();
    EXPECT_TRUE(shows_at(12, 51, "19200")) << dump();
    // ESC in the parity list takes NONE and ends the form, storing it all.
    ASSERT_TRUE(press_away(key::esc, text::serial_port)) << dump();

    // Disc Parameters: a file name closed up and in capitals, and the
    // name of the compression program.
    ASSERT_TRUE(close_edit_menu()) << dump();
    ASSERT_TRUE(open_form(4, text::disc)) << dump();
    ASSERT_TRUE(press_to("my out.plt", 5, 62)) << dump();
    EXPECT_TRUE(shows_at(5, 52, "MY OUT.PLT ")) << dump();
    ASSERT_TRUE(press_to(key::enter, 6, 52)) << dump();
    EXPECT_TRUE(shows_at(5, 52, "MYOUT.PLT  ")) << dump();
    ASSERT_TRUE(press_to(key::down, 15, 58)) << dump();
    ASSERT_TRUE(press_to(key::down, 16, 58)) << dump();
    ASSERT_TRUE(press_to("pkzip", 16, 63)) << dump();
    ASSERT_TRUE(press_away(key::esc, text::disc)) << dump();

    ASSERT_TRUE(close_edit_menu()) << dump();
    ASSERT_TRUE(save_from_bar()) << dump();
    const std::string expected = cfg_with(default_cfg(), {{8, "3.500"},
                                                                        {12, "d"},
                                                                        {21, "10  "},
                                                                        {23, "YES"},
                                                                        {26, "19200"},
                                                                        {27, "NONE"},
                                                                        {30, "MYOUT.PLT  "},
                                                                        {33, "PKZIP   "}});
    EXPECT_TRUE(wait_for_file(cfg(), expected));
    const std::vector<std::string> want = cfg_lines(expected);
    const std::vector<std::string> got = cfg_lines(read_file(cfg()));
    ASSERT_EQ(want.size(), 37u);
    ASSERT_EQ(got.size(), 37u) << read_file(cfg());
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_EQ(got[i], want[i]) << "line " << i + 1;
    EXPECT_EQ(read_file(cfg()), expected) << "line ends or the end of the file";
    EXPECT_EQ(quit(), 0);
}

// F1 on a bar item shows the topic of its (empty) help key, four pages
// long: PgDn and PgUp page through it with their labels, the ends stop the
// paging, ESC closes it and the screen is as it was.
TEST_F(UserFlows, HelpOnAMenuItemPagesAndClosesLeavingTheScreenAsItWas) {
    ASSERT_TRUE(start()) << dump();
    ASSERT_TRUE(to_menus()) << dump();
    const screen_picture before = picture_of(s());
    const cursor_state cursor_before = s().cursor();

    // The prompt row of the help window is screen row 20: "More" at column
    // 64, the page label at 69; the text starts at row 10, column 2.
    auto on_page = [&](const char* first_line, const char* label) {
        return [=, this] { return shows_at(10, 2, first_line) && shows_at(20, 64, "More") && shows_at(20, 69, label); };
    };
    struct page {
        const char* first_line;
        const char* label;
    };
    const page pages[] = {
        {"                            The PLVSET Menus", "PgDn     "},
        {"Edit      opens a menu of five forms", "PgUp/PgDn"},
        {"Default   gives every setting", "PgUp/PgDn"},
        {"Sort      makes PLOVIK sort and compress", "PgUp     "},
    };

    ASSERT_TRUE(press(key::f1, on_page(pages[0].first_line, pages[0].label))) << dump();
    EXPECT_TRUE(s().screen_contains(text::help_title));
    for (int p = 1; p < 4; ++p) {
        ASSERT_TRUE(press(key::pgdn, on_page(pages[p].first_line, pages[p].label))) << "page " << p + 1 << dump();
    }
    // PgDn on the last page: nothing, not even a beep.
    const int bells = s().bells();
    s().send(key::pgdn);
    s().wait_quiet(60);
    EXPECT_TRUE(on_page(pages[3].first_line, pages[3].label)()) << dump();
    EXPECT_EQ(s().bells(), bells);
    for (int p = 2; p >= 0; --p) {
        ASSERT_TRUE(press(key::pgup, on_page(pages[p].first_line, pages[p].label))) << "page " << p + 1 << dump();
    }

    ASSERT_TRUE(press_away(key::esc, text::help_title)) << dump();
    ASSERT_TRUE(s().wait_quiet(30));
    EXPECT_EQ(picture_difference(picture_of(s()), before), "") << dump();
    EXPECT_EQ(s().cursor().visible, cursor_before.visible);
    // The ESC that closed the help did not reach the bar: the program runs.
    EXPECT_FALSE(s().wait_exit(100).has_value());
    EXPECT_EQ(quit(), 0);
}

// Without plovik.hlp anywhere the program ends at start-up with its message
// as the last thing written, status 1, and the terminal as it found it. The
// terminal is set not to turn LF into CR LF, so the bytes seen are the
// program's own.
TEST_F(UserFlows, MissingHelpFileIsAFatalErrorWithItsMessageLast) {
    fs::remove(work_ + "/plovik.hlp");
    const std::string empty = dir_.sub("empty");
    session_options o = options();
    o.program = "/bin/sh";
    o.args = {"-c", std::string("/bin/stty -onlcr && exec '") + PLV_BINARY + "'"};
    o.path = empty;
    launch(o);
    ASSERT_TRUE(s().started());
    EXPECT_EQ(s().wait_exit(), 1) << dump();
    const std::string message = "\nTERMINAL ERROR: Unable to find PLOVIK.HLP\n";
    const std::string& out = s().output();
    ASSERT_GE(out.size(), message.size());
    EXPECT_EQ(out.substr(out.size() - message.size()), message) << out;
    EXPECT_NE(out.find("Please wait while PLVSET is loading"), std::string::npos);
    EXPECT_FALSE(s().screen_contains(text::bar_title)) << dump();
    EXPECT_EQ(mode_faults(s()), "");
    EXPECT_EQ(s().modes().c_oflag & ONLCR, 0u) << "the modes the program found come back";
}

}  // namespace
}  // namespace plv::e2e
