// A console over the headless terminal with the program's colour schemes
// and its status line open, as the keyboard and the console find them once
// the program has started.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "screen/console.h"
#include "screen/headless_port.h"
#include "support/test_env.h"
#include "window_layer_test.h"

namespace plv::test {

struct ConsoleTest : ::testing::Test {
    headless_port port;
    test_env env;
    std::string err;  // what the console wrote to standard error
    console con{port, env.env};

    void SetUp() override {
        env.env.write_stderr = [this](std::string_view s) { err.append(s); };
        con.init_screen();
        program_schemes(con.layer);
        open_status(con.layer);
    }
};

}  // namespace plv::test
