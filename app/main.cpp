// plvset: the full-screen editor of PLOVIK.CFG. Takes no arguments.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "app/program.h"
#include "terminal/terminal_ncurses.h"

int main() {
    // A write beyond the file size limit must fail with EFBIG, which Save
    // reports, instead of killing the program with the terminal still raw.
    std::signal(SIGXFSZ, SIG_IGN);
    std::unique_ptr<plv::terminal_port> port = plv::make_ncurses_port();
    plv::process_env env;
    env.write_stdout = [](std::string_view s) {
        std::fwrite(s.data(), 1, s.size(), stdout);
        std::fflush(stdout);
    };
    env.exit = [](int status) { std::exit(status); };
    const char* path = std::getenv("PATH");
    env.path = path != nullptr ? path : "";

    auto p = std::make_unique<plv::program>(*port, env);
    plv::run_program(*p);
}
