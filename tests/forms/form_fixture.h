// A console on the headless terminal set up as start-up leaves it: the
// colour schemes written, the screen initialised and the status line open
// as description window. Forms are then opened over it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "forms/form.h"
#include "screen/console.h"
#include "screen/headless_port.h"
#include "screen/key_codes.h"
#include "settings/settings_block.h"
#include "support/test_env.h"

namespace plv::test {

inline constexpr colour_scheme form_colours{56, 56, 56, 56, 112, 48};
inline constexpr text_attribute field_attr = 56;
inline constexpr text_attribute active_attr = 112;

class FormFixture : public ::testing::Test {
protected:
    FormFixture() {
        auto& table = con.layer.colour_scheme_table;
        table[0] = form_colours;
        table[2] = colour_scheme{7, 15, 14, 7, 14, 15};
        for (std::size_t i = 3; i < table.size(); ++i) table[i] = form_colours;
        con.init_screen();
        status = con.layer.open_window({.area = {22, 0, 24, 79}, .options = win_shown | win_scroll | win_fixed, .rows = 2, .cols = 79, .scheme = 2});
        con.layer.set_description_window(status);
        settings.apply_startup_defaults();
    }

    // A form window like those of the Edit menu, with the form keys swapped
    // as a form has them (ESC accepts, Ctrl+Enter abandons).
    int open_form_window() {
        con.keys.swap_form_keys();
        return con.layer.open_window({.area = {top, left, 20, 70}, .title = "Test", .options = win_border | win_shown | win_cursor | win_grow, .rows = 13, .cols = 64, .scheme = 0});
    }

    // Runs fn until it returns or the key script runs out; true when it
    // returned.
    static bool run(const std::function<void()>& fn) {
        try {
            fn();
        } catch (const script_exhausted&) {
            return false;
        }
        return true;
    }

    // Screen position of a form-window content cell.
    static int screen_row(int row) { return top + 1 + row; }
    static int screen_col(int col) { return left + 1 + col; }

    std::string row_text(int row, int col, int n) const { return port.row_text(row, col, n); }

    static constexpr int top = 4;
    static constexpr int left = 10;

    headless_port port;
    test_env tenv;
    console con{port, tenv.env};
    settings_block settings;
    int status = 0;
};

}  // namespace plv::test
