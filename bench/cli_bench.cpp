// The command-line modes of the real binary, timed from fork to exit: each
// mode run RUNS times in a scratch directory holding a PLOVIK.CFG, with no
// terminal (standard input /dev/null, output to /dev/null, a session of its
// own). /bin/true run the same way gives the cost of a process alone.
//   plvset_cli_bench [--runs N] [--plvset PATH]
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/scratch_dir.h"

namespace {

// Times one fork-to-exit of program with args in cwd, from before fork until waitpid returns;
// status gets the exit code, or -1 when the child ended without exiting normally (a signal).
double run_once(const std::string& program, const std::vector<std::string>& args, const std::string& cwd, int& status) {
    const auto t0 = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setsid();
        // Exit codes 126 (no chdir) and 127 (execve failed) come back as status, so a mode
        // expecting 0 or 1 counts them as failures.
        if (::chdir(cwd.c_str()) != 0) ::_exit(126);
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, 0);
        ::dup2(null, 1);
        ::dup2(null, 2);
        // argv[0] is the program path itself; execve needs the array to end with a null pointer.
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        // A bare environment with only PATH, so the caller's variables cannot change what a mode
        // does or how long it takes.
        char path_var[] = "PATH=/usr/bin:/bin";
        char* envp[] = {path_var, nullptr};
        ::execve(program.c_str(), argv.data(), envp);
        ::_exit(127);
    }
    int raw = 0;
    ::waitpid(pid, &raw, 0);
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 50;
    std::string plvset = PLV_BINARY;
    // Options come in pairs, so a final option with no value after it is ignored.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        // A non-numeric or negative count becomes 1, which keeps the percentile indexing below on
        // a non-empty vector.
        if (a == "--runs") runs = std::max(1, std::atoi(argv[i + 1]));
        else if (a == "--plvset") plvset = argv[i + 1];
    }

    const plv::test::scratch_dir scratch{"plvset-cli-bench"};
    const std::string dir = scratch.path().string();
    int status = 0;
    // Puts PLOVIK.CFG into the scratch directory before any mode is timed; if this fails nothing
    // else is run.
    run_once(plvset, {"--apply", "orcad"}, dir, status);
    if (status != 0) {
        std::fprintf(stderr, "plvset --apply failed (status %d)\n", status);
        return 1;
    }

    struct mode {
        const char* label;
        std::string program;
        std::vector<std::string> args;
        int status = 0;  // the exit status every run must give
    };
    const std::vector<mode> modes{
        {"/bin/true (a process alone)", "/bin/true", {}},
        {"--version", plvset, {"--version"}},
        {"--list", plvset, {"--list"}},
        {"--get lt_divider", plvset, {"--get", "lt_divider"}},
        {"--check", plvset, {"--check"}},
        {"--set (3 values, saved)", plvset, {"--set", "lt_divider=2.5", "serial_io_baud=19200", "zip_file=plots"}},
        {"--set refused (nothing saved)", plvset, {"--set", "serial_io_baud=19201"}, 1},
        {"--apply orcad (saved)", plvset, {"--apply", "orcad"}},
    };

    std::printf("plvset command-line modes, fork to exit, no terminal; %d runs each\n\n", runs);
    std::printf("%-32s %10s %10s %10s\n", "mode", "median ms", "p90 ms", "max ms");
    int failures = 0;
    for (const mode& m : modes) {
        std::vector<double> t;
        for (int i = 0; i < runs; ++i) {
            // status is overwritten by every run, so each run is checked against the mode's
            // expected status on its own.
            t.push_back(run_once(m.program, m.args, dir, status));
            if (status != m.status) ++failures;
        }
        std::sort(t.begin(), t.end());
        // Indices on the sorted times: with 50 runs the median is t[25], p90 is t[45]; with 1 run
        // all three are t[0].
        std::printf("%-32s %10.2f %10.2f %10.2f\n", m.label, t[t.size() / 2], t[t.size() * 9 / 10], t.back());
    }
    if (failures != 0) std::fprintf(stderr, "%d runs ended with an unexpected status\n", failures);
    // Any run that ended with an unexpected status makes the exit status 1, even though every row
    // has already been printed.
    return failures == 0 ? 0 : 1;
}
