// On the real binary: walking through every form without typing keeps a
// PLOVIK.CFG of valid values byte for byte through Save, and values typed or
// loaded are stored as the user typed or loaded them.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "e2e/e2e_support.h"

namespace plv::e2e {
namespace {

// A PLOVIK.CFG of valid values other than the defaults (the sort mode aside,
// which the forms do not edit), each as long as its
// setting holds, so that Save writes the same bytes back: word size 7,
// buffer 16, 2400 baud, EVEN parity, a thirteen-character output file name
// and program parameters longer than their field shows.
const std::vector<std::string> hand_made_values{
    "YES", "250  ", "0.500", "1.250", "120", "0.010", "12.50", "9.999", "YES", "YES", "NO ", "d",
    "  7", "YES", "YES", "NO ", "YES", "NO ", "NO ", "999", "500 ", "03", "YES", "16", "YES", "2400 ",
    "EVEN", "2", "7", "PLOVIK_OUT.PL", "NO ", "YES", "PKZIP   ", "-EX -RP C:\\TMP", "ARCHIVE ",
};

std::string cfg_of(const std::vector<std::string>& values) {
    std::string text = "PLOVIK CONFIG FILE.  VER 1.0\r\n";
    for (const std::string& v : values) text += v + "          \r\n";
    return text + "END";
}

class SettingsKept : public plvset_fixture {
protected:
    std::string cfg() const { return work_ + "/PLOVIK.CFG"; }

    // Sends keys one at a time, each once the program has taken the last.
    void send_each(const std::vector<const char*>& keys) {
        for (const char* k : keys) {
            s().send(k);
            s().wait_quiet(20, 1000);
        }
    }

    // From the bar into the index-th form, the keys, and back to the bar.
    bool through_form(int index, const char* title, const std::vector<const char*>& keys) {
        if (!open_form(index, title)) return false;
        send_each(keys);
        if (!settle([&] { return !s().screen_contains(title); })) return false;
        return press_away(key::esc, "General Data");
    }

    // Saves, and once the program says where it saved, the lines found.
    std::vector<std::string> save_and_read() {
        if (!save_from_bar()) return {};
        if (!s().wait_until([&] { return s().screen_contains("Saved to "); }, 3000)) return {};
        return cfg_lines(read_file(cfg()));
    }
};

TEST_F(SettingsKept, WalkingThroughEveryFormKeepsTheFileByteForByte) {
    const std::string loaded = cfg_of(hand_made_values);
    ASSERT_TRUE(write_file(cfg(), loaded));
    ASSERT_TRUE(start()) << dump();
    ASSERT_TRUE(to_menus()) << dump();

    const std::vector<const char*> enter8(8, key::enter);
    ASSERT_TRUE(through_form(0, text::general_data, enter8)) << dump();
    ASSERT_TRUE(through_form(1, text::swap_file, {key::down, key::down, key::down, key::down, key::down, key::esc}))
        << dump();
    ASSERT_TRUE(through_form(2, text::lables, enter8)) << dump();
    // The pick lists open on the values loaded: Enter keeps each of them.
    ASSERT_TRUE(open_form(3, text::serial_port)) << dump();
    send_each({key::enter, key::enter, key::enter});
    ASSERT_TRUE(settle([&] { return s().screen_contains("Select Word Size"); })) << dump();
    send_each({key::enter});
    ASSERT_TRUE(settle([&] { return s().screen_contains("Select Baud Rate"); })) << dump();
    // 2400 is the sixth item, on the list's sixth row (the list starts at
    // row 10 of the screen): it is the highlighted one.
    EXPECT_TRUE(shows_at(16, 61, "2400")) << dump();
    EXPECT_FALSE(same_look(s().cell(16, 61), s().cell(11, 61))) << "2400 is not highlighted" << dump();
    send_each({key::enter, key::enter, key::enter});
    ASSERT_TRUE(settle([&] { return !s().screen_contains(text::serial_port); })) << dump();
    ASSERT_TRUE(press_away(key::esc, "General Data")) << dump();
    ASSERT_TRUE(through_form(4, text::disc, {key::down, key::down, key::down, key::down, key::down, key::down,
                                             key::esc}))
        << dump();

    const std::vector<std::string> want = cfg_lines(loaded);
    const std::vector<std::string> got = save_and_read();
    ASSERT_EQ(got.size(), 37u) << read_file(cfg()) << dump();
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_EQ(got[i], want[i]) << "line " << i;
    EXPECT_EQ(quit(), 0);
}

// What the user types or loads is stored as typed or loaded: a file name
// typed over a longer one, program parameters shortened, numbers in the
// ranges the help lines state, and 0.010 loaded into the "99.99" distance.
TEST_F(SettingsKept, TypedAndLoadedValuesAreStoredAsTheyAre) {
    std::vector<std::string> values = hand_made_values;
    values[6] = "0.010";  // short_near_vector_lengh, point in the second column
    ASSERT_TRUE(write_file(cfg(), cfg_of(values)));
    ASSERT_TRUE(start()) << dump();
    ASSERT_TRUE(to_menus()) << dump();

    ASSERT_TRUE(open_form(0, text::general_data)) << dump();
    EXPECT_TRUE(shows_at(8, 39, " 0.01")) << dump();
    ASSERT_TRUE(press_away(key::esc, text::general_data)) << dump();
    ASSERT_TRUE(press_away(key::esc, "General Data")) << dump();

    // Lables: 2 labels are raised to 10, 25 kb kept.
    ASSERT_TRUE(through_form(2, text::lables, {key::enter, key::enter, key::enter, key::enter, key::enter,
                                               key::enter, "2", key::enter, "2", "5"}))
        << dump();
    // Serial Port: a buffer of 99 kb is lowered to 32; the rest kept.
    ASSERT_TRUE(through_form(3, text::serial_port, {key::enter, "9", "9", key::enter, key::enter, key::enter,
                                                    key::enter, key::enter}))
        << dump();
    // Disc Parameters: a.out over PLOVIK_OUT.PL, -a over -EX -RP C:\TMP.
    ASSERT_TRUE(through_form(4, text::disc, {"a", ".", "o", "u", "t", key::enter, key::down, key::down, key::down, "-", "a",
                                             key::esc}))
        << dump();

    std::vector<std::string> want_values = values;
    want_values[6] = " 0.01";
    want_values[20] = "10  ";
    want_values[21] = "25";
    want_values[23] = "32";
    want_values[29] = "A.OUT        ";
    want_values[33] = "-A            ";
    const std::vector<std::string> want = cfg_lines(cfg_of(want_values));
    const std::vector<std::string> got = save_and_read();
    ASSERT_EQ(got.size(), 37u) << read_file(cfg()) << dump();
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_EQ(got[i], want[i]) << "line " << i;
    EXPECT_EQ(quit(), 0);
}

}  // namespace
}  // namespace plv::e2e
