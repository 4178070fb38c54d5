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
#include "support/program_windows.h"
#include "support/test_env.h"

namespace plv::test {

inline constexpr text_attribute field_attr = 56;
inline constexpr text_attribute active_attr = 112;

class FormFixture : public ::testing::Test {
protected:
    FormFixture() {
        program_schemes(con.layer);
        con.init_screen();
        status = open_status(con.layer);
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
