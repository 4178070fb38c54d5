// A console on the headless terminal with the program's help colours, a
// status line as the first window, and the help system started on a help
// file; helpers read the help window back from the screen.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "help/help_startup.h"
#include "help/help_system.h"
#include "screen/console.h"
#include "screen/headless_port.h"
#include "screen/key_codes.h"
#include "support/program_windows.h"
#include "support/test_env.h"

namespace plv::test {

// Help window: content (0, 0) is screen (10, 2); 11 rows of 77 columns.
inline constexpr int help_top = 10;
inline constexpr int help_left = 2;
inline constexpr int help_cols = 77;

class HelpScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        con.init_screen();
        program_schemes(con.layer);
        status = open_status(con.layer);
    }

    void start(const std::string& path) {
        load_help(con, help, path);
        register_help(con, help);
    }

    // F1 with the given help key in force.
    void press_f1_for(const std::string& key) {
        con.keys.current_help_key = key;
        port.feed({keys::f1});
    }

    // Ends the script with a key that the test reads itself, and checks that
    // it is the next key to arrive: help passed nothing else on.
    void expect_next_key_after_help() {
        port.feed({'z'});
        EXPECT_EQ(con.keys.read_key(), 'z');
        EXPECT_TRUE(port.script_done());
    }

    // Row r of the help window's content as shown on the screen.
    std::string help_row(int r, int c = 0, int n = help_cols) const {
        return port.row_text(help_top + r, help_left + c, n);
    }

    // The ten text rows of the help window, trailing blanks removed.
    std::vector<std::string> help_page() const {
        std::vector<std::string> rows;
        for (int r = 0; r < 10; ++r) {
            std::string s = help_row(r);
            s.erase(s.find_last_not_of(' ') + 1);
            rows.push_back(s);
        }
        return rows;
    }

    // What the prompt row must show.
    static std::string more_prompt(const std::string& label) {
        return std::string(62, ' ') + "More " + label + " ";
    }
    static std::string end_prompt() { return std::string(62, ' ') + "End" + std::string(12, ' '); }

    // Expected page rows: "<word> line <first>" to "<word> line <last>",
    // blank rows after them.
    static std::vector<std::string> lines(const std::string& word, int first, int last) {
        std::vector<std::string> rows;
        for (int i = first; i <= last; ++i) rows.push_back(word + " line " + std::to_string(i));
        while (rows.size() < 10) rows.emplace_back();
        return rows;
    }

    headless_port port;
    test_env env;
    console con{port, env.env};
    help_system help{con};
    int status = -1;
};

}  // namespace plv::test
