// The real binary with options: the command-line modes run without any
// terminal (no controlling terminal, no TERM, pipes for every stream) and
// say nothing to one; --file gives the editor its file.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include "e2e/e2e_support.h"

namespace plv::e2e {
namespace {

struct process_result {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs plvset in `cwd` with standard input from /dev/null, standard output
// and error into files, in a session of its own (so no controlling
// terminal) and with only PATH in its environment.
process_result run_plvset(const std::string& cwd, const std::vector<std::string>& args) {
    process_result r;
    const std::string out_path = cwd + "/../stdout";
    const std::string err_path = cwd + "/../stderr";
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setsid();
        if (::chdir(cwd.c_str()) != 0) ::_exit(126);
        const int in = ::open("/dev/null", O_RDONLY);
        const int out = ::open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(in, 0);
        ::dup2(out, 1);
        ::dup2(err, 2);
        std::vector<char*> argv{const_cast<char*>(PLV_BINARY)};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        char path_var[] = "PATH=/usr/bin:/bin";
        char* envp[] = {path_var, nullptr};
        ::execve(PLV_BINARY, argv.data(), envp);
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = read_file(out_path);
    r.err = read_file(err_path);
    return r;
}

bool has_escape(const std::string& s) { return s.find('\x1b') != std::string::npos; }

class CommandLine : public plvset_fixture {};

TEST_F(CommandLine, ModesWorkWithoutATerminalAndWriteNoTerminalCodes) {
    const process_result set = run_plvset(work_, {"--set", "serial_io_baud=19200", "zip_file=plots"});
    EXPECT_EQ(set.status, 0) << set.err;
    EXPECT_EQ(set.out + set.err, "");
    const std::string saved = read_file(work_ + "/PLOVIK.CFG");
    EXPECT_EQ(cfg_lines(saved)[26], "19200          ");

    const process_result list = run_plvset(work_, {"--list"});
    EXPECT_EQ(list.status, 0);
    EXPECT_NE(list.out.find("\nserial_io_baud=19200\nserial_io_parity=NONE\n"), std::string::npos) << list.out;
    EXPECT_NE(list.out.find("\nzip_file=PLOTS\n"), std::string::npos);

    const process_result get = run_plvset(work_, {"--get", "serial_io_baud"});
    EXPECT_EQ(get.out, "19200\n");

    const process_result check = run_plvset(work_, {"--check"});
    EXPECT_EQ(check.status, 0);
    EXPECT_EQ(check.out + check.err, "");

    const process_result refused = run_plvset(work_, {"--set", "serial_io_baud=19201"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_NE(refused.err.find("serial_io_baud takes one of 110, 150"), std::string::npos);
    EXPECT_EQ(read_file(work_ + "/PLOVIK.CFG"), saved);

    const process_result usage = run_plvset(work_, {"--frobnicate"});
    EXPECT_EQ(usage.status, 2);
    EXPECT_EQ(usage.out, "");
    EXPECT_EQ(usage.err, "plvset: unrecognized option '--frobnicate'\nTry 'plvset --help' for more information.\n");

    const process_result version = run_plvset(work_, {"-V"});
    EXPECT_EQ(version.status, 0);
    EXPECT_TRUE(version.out.starts_with("plvset ")) << version.out;

    for (const process_result* r : {&set, &list, &get, &check, &refused, &usage, &version})
        EXPECT_FALSE(has_escape(r->out) || has_escape(r->err));
}

TEST_F(CommandLine, EachModeAnswersWithinAFewMilliseconds) {
    ASSERT_EQ(run_plvset(work_, {"--apply", "orcad"}).status, 0);
    const std::vector<std::vector<std::string>> modes{
        {"--list"}, {"--get", "lt_divider"}, {"--check"}, {"--set", "lt_divider=2.5"}, {"--apply", "serial"}};
    for (const auto& m : modes) {
        // The best of a few runs, so that a busy machine does not decide; a
        // generous bound (bench/ records the real figures).
        auto best = std::chrono::nanoseconds::max();
        for (int i = 0; i < 5; ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            const process_result r = run_plvset(work_, m);
            best = std::min(best, std::chrono::steady_clock::now() - t0);
            ASSERT_EQ(r.status, 0) << m.front() << r.err;
        }
        EXPECT_LT(best, std::chrono::milliseconds(100)) << m.front();
    }
}

TEST_F(CommandLine, EditorWithoutArgumentsStartsAsBefore) {
    ASSERT_TRUE(start()) << dump();
    ASSERT_TRUE(to_menus()) << dump();
    EXPECT_EQ(quit(), 0);
    EXPECT_FALSE(file_exists(work_ + "/PLOVIK.CFG"));
}

TEST_F(CommandLine, EditorFileOptionReadsAndSavesThatFile) {
    const std::string site = work_ + "/site.cfg";
    // lt_divider (line 8) as ORCAD has it, with bare LF line ends: Save
    // writes the value back with CR LF, which shows both the read and the
    // write went to this file. The file the search would find stays.
    const std::string want = cfg_with(roundtrip_cfg(), {{8, "3.500"}});
    std::string lf = want;
    for (std::size_t at; (at = lf.find("\r\n")) != std::string::npos;) lf.erase(at, 1);
    ASSERT_TRUE(write_file(site, lf));
    ASSERT_TRUE(write_file(work_ + "/PLOVIK.CFG", roundtrip_cfg()));
    session_options o = options();
    o.args = {"--file", "site.cfg"};
    ASSERT_TRUE(start(o)) << dump();
    ASSERT_TRUE(to_menus()) << dump();
    ASSERT_TRUE(save_from_bar());
    EXPECT_TRUE(wait_for_file(site, want)) << read_file(site);
    EXPECT_EQ(quit(), 0);
    EXPECT_EQ(read_file(work_ + "/PLOVIK.CFG"), roundtrip_cfg());
}

// The binary as a package installs it (PLVSET_INSTALLED_BINARY names it;
// CI sets it after installing the .deb): started where neither the current
// directory nor PATH holds plovik.hlp, it finds the installed help file.
TEST_F(CommandLine, InstalledBinaryStartsWithTheInstalledHelpFile) {
    const char* installed = std::getenv("PLVSET_INSTALLED_BINARY");
    if (installed == nullptr) GTEST_SKIP() << "PLVSET_INSTALLED_BINARY is not set";
    session_options o = options();
    o.program = installed;
    o.cwd = dir_.sub("empty");
    o.path = "/usr/bin:/bin";
    ASSERT_TRUE(start(o)) << dump();
    ASSERT_TRUE(to_menus()) << dump();
    EXPECT_EQ(quit(), 0);
}

}  // namespace
}  // namespace plv::e2e
