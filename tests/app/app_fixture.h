// Runs the whole program on the headless terminal in a scratch directory
// that holds a help file, with a key script.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/program.h"
#include "screen/headless_port.h"
#include "support/test_env.h"

namespace plv::test {

inline std::string read_file(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class app_test : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/plvset-app-XXXXXX";
        dir = mkdtemp(tmpl);
        old_cwd = std::filesystem::current_path();
        std::filesystem::current_path(dir);
        std::filesystem::copy_file(std::filesystem::path(PLV_SOURCE_DIR) / "data/plovik.hlp", dir / "plovik.hlp");
    }
    void TearDown() override {
        std::filesystem::current_path(old_cwd);
        std::filesystem::remove_all(dir);
    }

    // Runs to the end of the script or the program; the exit status, or -1
    // when the script ran out first.
    int run() {
        prog = std::make_unique<program>(port, env.env);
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

    std::filesystem::path dir;
    std::filesystem::path old_cwd;
    headless_port port;
    test_env env;
    std::unique_ptr<program> prog;
};

}  // namespace plv::test
