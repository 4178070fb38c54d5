// Runs the whole program on the headless terminal in a scratch directory
// that holds a help file, with a key script.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/program.h"
#include "screen/headless_port.h"
#include "support/scratch_dir.h"
#include "support/test_env.h"

namespace plv::test {

class AppTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::copy_file(std::filesystem::path(PLV_SOURCE_DIR) / "data/plovik.hlp", dir / "plovik.hlp");
    }

    // Runs to the end of the script or the program; the exit status, or -1
    // when the script ran out first. `setup` has a say over the program
    // before it starts (the options the command line would give).
    int run(const std::function<void(program&)>& setup = {}) {
        prog = std::make_unique<program>(port, env.env);
        if (setup) setup(*prog);
        try {
            run_program(*prog);
        } catch (const program_exit& e) {
            return e.status;
        } catch (const script_exhausted&) {
            return -1;
        }
        return -2;
    }

    std::string row(int r, int c = 0, int n = -1) const { return port.row_text(r, c, n); }

    scratch_dir scratch{"plvset-app"};
    const std::filesystem::path dir = scratch.path();
    cwd_guard in_scratch{dir};
    headless_port port;
    test_env env;
    std::unique_ptr<program> prog;
};

}  // namespace plv::test
