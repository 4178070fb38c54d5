// A process environment for tests: standard output goes to a string and the
// exit throws, so that a fatal error or a quit can be observed.
#pragma once

#include <stdexcept>
#include <string>

#include "screen/process_env.h"

namespace plv::test {

struct program_exit : std::runtime_error {
    explicit program_exit(int s) : std::runtime_error("exit " + std::to_string(s)), status(s) {}
    int status;
};

struct test_env {
    std::string out;
    process_env env;
    explicit test_env(std::string path = "") {
        env.write_stdout = [this](std::string_view s) { out.append(s); };
        env.exit = [](int status) { throw program_exit(status); };
        env.path = std::move(path);
    }
};

}  // namespace plv::test
