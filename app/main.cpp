// plvset: the full-screen editor of PLOVIK.CFG, and with options the
// command-line modes that read, set and check it without a terminal.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "app/program.h"
#include "app/settings_cli.h"
#include "terminal/terminal_ncurses.h"

#ifndef PLVSET_VERSION
#define PLVSET_VERSION "0.0.0"
#endif
#ifndef PLVSET_HELP_FILE
#define PLVSET_HELP_FILE ""
#endif

namespace {

void write_to(std::FILE* f, std::string_view s) {
    std::fwrite(s.data(), 1, s.size(), f);
    std::fflush(f);
}

}  // namespace

int main(int argc, char** argv) {
    // A write beyond the file size limit must fail with EFBIG, which Save
    // reports, instead of killing the program (with the terminal still raw).
    std::signal(SIGXFSZ, SIG_IGN);
    const char* path = std::getenv("PATH");

    const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const plv::parsed_command_line parsed = plv::parse_command_line(args);
    if (!parsed.error.empty() || parsed.cmd.mode != plv::cli_mode::editor) {
        plv::cli_env cli;
        cli.out = [](std::string_view s) { write_to(stdout, s); };
        cli.err = [](std::string_view s) { write_to(stderr, s); };
        cli.path = path != nullptr ? path : "";
        cli.version = PLVSET_VERSION;
        if (!parsed.error.empty()) return plv::usage_error(cli, parsed.error);
        return plv::run_settings_command(parsed.cmd, cli);
    }

    std::unique_ptr<plv::terminal_port> port = plv::make_ncurses_port(parsed.cmd.mouse);
    plv::process_env env;
    env.write_stdout = [](std::string_view s) { write_to(stdout, s); };
    env.write_stderr = [](std::string_view s) { write_to(stderr, s); };
    env.exit = [](int status) { std::exit(status); };
    env.path = path != nullptr ? path : "";

    auto p = std::make_unique<plv::program>(*port, env);
    p->cfg_file_option = parsed.cmd.file;
    p->installed_help_file = PLVSET_HELP_FILE;
    plv::run_program(*p);
}
