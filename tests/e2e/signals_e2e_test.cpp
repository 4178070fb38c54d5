// Job control, ending signals and a terminal that does not take output, on
// the real binary: a stop gives the terminal back and a continue takes it
// again with the whole picture; every signal that ends the program leaves
// the terminal usable and the status of the signal; a stalled terminal
// holds up no ending; a terminal set to O_NONBLOCK still gets every byte.
// Also the bounds of start-up: a huge help file, a huge reported size.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "e2e/e2e_support.h"

namespace plv::e2e {
namespace {

using namespace std::chrono_literals;

class Signals : public plvset_fixture {
protected:
    // Stops the terminal's output the way a frozen link does: flow control
    // on, and XOFF from the terminal's side.
    void stall_output() {
        termios t = s().modes();
        t.c_iflag |= IXON;
        t.c_iflag &= ~static_cast<tcflag_t>(IXANY);
        s().set_modes(t);
        s().send("\x13");
    }
    void resume_output() { s().send("\x11"); }

    // The modes a shell puts back while its job is stopped.
    void shell_sets_cooked_modes() {
        termios t = s().modes();
        t.c_lflag |= ICANON | ECHO | ISIG | IEXTEN;
        t.c_iflag |= ICRNL;
        t.c_oflag |= OPOST;
        s().set_modes(t);
    }

    bool wait_stopped() {
        return s().wait_until([&] { return s().stopped(); }, 3000);
    }

    // The bytes that switch the alternate screen on or off, in any form.
    static bool has_alternate_screen_bytes(const std::string& out) {
        for (const char* seq : {"\x1b[?1049", "\x1b[?1047", "\x1b[?47"})
            if (out.find(seq) != std::string::npos) return true;
        return false;
    }

    // The keypad's application mode and xterm's key reporting were switched
    // off after they were last switched on.
    static std::string modes_left_on(const std::string& out) {
        auto off_last = [&](const char* off, const char* on) {
            const std::size_t off_at = out.rfind(off);
            const std::size_t on_at = out.rfind(on);
            return off_at != std::string::npos && (on_at == std::string::npos || off_at > on_at);
        };
        std::string faults;
        if (!off_last("\x1b[?1l", "\x1b[?1h")) faults += "keypad; ";
        if (!off_last("\x1b[>4m", "\x1b[>4;1m")) faults += "modifyOtherKeys; ";
        return faults;
    }
};

// SIGTSTP (kill -TSTP; Ctrl+Z is a key) and SIGSTOP: while stopped the shell
// puts its own modes back and writes over the screen; after SIGCONT the
// whole picture is back, a single key acts at once, Ctrl+C is still a key,
// and the alternate screen was never asked for.
TEST_F(Signals, StopAndContinueGiveTheTerminalBackAndTakeItAgain) {
    session_options o = options();
    o.job_control = true;
    for (int stop : {SIGTSTP, SIGSTOP}) {
        SCOPED_TRACE(stop == SIGTSTP ? "SIGTSTP" : "SIGSTOP");
        ASSERT_TRUE(start(o)) << dump();
        ASSERT_TRUE(to_menus()) << dump();
        const screen_picture before = picture_of(s());
        const std::size_t mark = s().output().size();

        s().signal(stop);
        ASSERT_TRUE(wait_stopped());
        s().wait_quiet(50, 500);
        if (stop == SIGTSTP) {
            EXPECT_EQ(mode_faults(s()), "") << "stopped with the terminal in the program's modes" << dump();
            EXPECT_EQ(modes_left_on(s().output().substr(mark)), "");
        }
        shell_sets_cooked_modes();
        s().show("\r\n[1]+  Stopped                 plvset\r\n$ \x1b[2J\x1b[H$ fg\r\n");

        s().signal(SIGCONT);
        EXPECT_TRUE(settle([&] { return picture_difference(before, picture_of(s())).empty(); }))
            << picture_difference(before, picture_of(s())) << dump();
        EXPECT_EQ(s().modes().c_lflag & (ICANON | ECHO | ISIG), 0u) << "raw mode is back";
        EXPECT_TRUE(press("S", [&] { return bar_item_highlighted(16); }, 1000)) << "one key, no Enter" << dump();
        s().send("\x03");
        EXPECT_FALSE(s().wait_exit(200).has_value()) << "Ctrl+C is a key";
        EXPECT_FALSE(has_alternate_screen_bytes(s().output().substr(mark)));

        EXPECT_EQ(quit(), 0) << dump();
        EXPECT_EQ(mode_faults(s()), "") << dump();
        session_.reset();
    }
}

// Each signal whose default action ends a process: the terminal gets its
// modes back, the picture stays, and the program ends as the signal ends
// it (status 128 + signal, as the shell reports it; cores not written).
TEST_F(Signals, EveryEndingSignalRestoresTheTerminalAndEndsAsTheSignal) {
    rlimit old_core{};
    ::getrlimit(RLIMIT_CORE, &old_core);
    rlimit no_core = old_core;
    no_core.rlim_cur = 0;
    ::setrlimit(RLIMIT_CORE, &no_core);
    for (int sig : {SIGTERM, SIGHUP, SIGQUIT, SIGINT, SIGPIPE, SIGUSR1, SIGUSR2, SIGALRM, SIGXCPU, SIGABRT, SIGSEGV,
                    SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS, SIGVTALRM, SIGPROF, SIGRTMIN}) {
        SCOPED_TRACE(std::string("signal ") + std::to_string(sig));
        ASSERT_TRUE(start()) << dump();
        ASSERT_TRUE(to_menus()) << dump();
        s().signal(sig);
        EXPECT_EQ(s().wait_exit(), 128 + sig) << dump();
        EXPECT_EQ(mode_faults(s()), "") << dump();
        EXPECT_EQ(modes_left_on(s().output()), "");
        EXPECT_EQ(s().cursor().row, 23);
        EXPECT_TRUE(s().screen_contains(text::bar_title)) << "the picture stays" << dump();
        session_.reset();
    }
    ::setrlimit(RLIMIT_CORE, &old_core);
}

// A terminal that takes no output (a frozen SSH link: XOFF) with the
// program blocked writing: SIGTERM and SIGHUP still end it within a second,
// with the shell's modes back.
TEST_F(Signals, StalledTerminalDoesNotHoldUpAnEnding) {
    for (int sig : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(sig == SIGTERM ? "SIGTERM" : "SIGHUP");
        ASSERT_TRUE(start()) << dump();
        ASSERT_TRUE(to_menus()) << dump();
        stall_output();
        s().send(key::enter);  // the pull-down: output the terminal does not take
        s().send(key::down);
        std::this_thread::sleep_for(200ms);
        const auto sent = std::chrono::steady_clock::now();
        s().signal(sig);
        const std::optional<int> status = s().wait_exit(3000);
        const auto took = std::chrono::steady_clock::now() - sent;
        ASSERT_TRUE(status.has_value()) << "still running with the terminal stalled";
        EXPECT_EQ(*status, 128 + sig);
        EXPECT_LT(took, 1000ms);
        const termios modes = s().modes();
        EXPECT_NE(modes.c_lflag & ICANON, 0u);
        EXPECT_NE(modes.c_lflag & ECHO, 0u);
        session_.reset();
    }
}

// The terminal shared with O_NONBLOCK set (another program left it so):
// output that meets a full terminal is waited for, not dropped, so the
// picture of a form opened while the output was held is whole.
TEST_F(Signals, NonBlockingTerminalGetsEveryByte) {
    session_options o = options();
    o.nonblocking = true;
    ASSERT_TRUE(start(o)) << dump();
    ASSERT_TRUE(to_menus()) << dump();
    stall_output();
    s().send(key::enter);
    s().send(key::enter);  // General Data
    std::this_thread::sleep_for(300ms);
    resume_output();
    ASSERT_TRUE(settle([&] { return s().screen_contains(text::general_data) && s().cursor().visible; })) << dump();
    s().wait_quiet(100, 1000);
    const screen_picture held = picture_of(s());
    const cursor_state held_cursor = s().cursor();

    // The same form opened again with nothing held back.
    ASSERT_TRUE(press_away(key::esc, text::general_data)) << dump();
    ASSERT_TRUE(press(key::enter, [&] { return s().screen_contains(text::general_data) && s().cursor().visible; }))
        << dump();
    s().wait_quiet(100, 1000);
    EXPECT_EQ(picture_difference(held, picture_of(s())), "") << dump();
    EXPECT_EQ(held_cursor.row, s().cursor().row);
    EXPECT_EQ(held_cursor.col, s().cursor().col);
}

// A sparse help file of 4 GiB (the shipped help text first): start-up reads
// only up to the help file limit, so the opening screen shows at once and
// the help still works.
TEST_F(Signals, HugeHelpFileStartsWithinTheBound) {
    const std::string help = work_ + "/plovik.hlp";
    ASSERT_EQ(::truncate(help.c_str(), 4LL << 30), 0);
    const auto began = std::chrono::steady_clock::now();
    ASSERT_TRUE(start()) << dump();
    EXPECT_LT(std::chrono::steady_clock::now() - began, 1500ms);
    ASSERT_TRUE(to_menus()) << dump();
    EXPECT_TRUE(press_for(key::f1, text::help_title)) << dump();
    EXPECT_TRUE(press_away(key::esc, text::help_title)) << dump();
    EXPECT_EQ(quit(), 0);
}

// A FIFO in the help file's place cannot hang start-up.
TEST_F(Signals, FifoAsHelpFileEndsStartUpAtOnce) {
    const std::string help = work_ + "/plovik.hlp";
    ASSERT_EQ(::unlink(help.c_str()), 0);
    ASSERT_EQ(::mkfifo(help.c_str(), 0600), 0);
    launch(options());
    const std::optional<int> status = s().wait_exit(3000);
    ASSERT_TRUE(status.has_value()) << "start-up hangs" << dump();
    EXPECT_EQ(*status, 1);
    EXPECT_TRUE(s().screen_contains("TERMINAL ERROR")) << dump();
    EXPECT_EQ(mode_faults(s()), "") << dump();
}

// A terminal that says it is 5000 x 5000 (at start and after a resize):
// memory stays near what an 80 x 25 terminal costs (within 16 MiB, room
// for the sanitizers' own costs; unbounded it was 2.1 GB), since only
// 80 x 25 cells are ever drawn.
TEST_F(Signals, HugeReportedSizeKeepsMemorySmall) {
    ASSERT_TRUE(start()) << dump();
    ASSERT_TRUE(to_menus()) << dump();
    const long ordinary = s().peak_memory_kib();
    ASSERT_GT(ordinary, 0);
    session_.reset();

    session_options o = options();
    o.reported_rows = 5000;
    o.reported_cols = 5000;
    ASSERT_TRUE(start(o)) << dump();
    ASSERT_TRUE(to_menus()) << dump();
    const long at_start = s().peak_memory_kib();
    s().report_size(25, 80);
    s().wait_quiet(100, 2000);
    s().report_size(5000, 5000);
    s().wait_quiet(100, 2000);
    const long after_resize = s().peak_memory_kib();
    RecordProperty("ordinary_peak_kib", std::to_string(ordinary));
    RecordProperty("huge_peak_kib", std::to_string(after_resize));
    EXPECT_LT(at_start, ordinary + 16 * 1024) << "KiB";
    EXPECT_LT(after_resize, ordinary + 16 * 1024) << "KiB";
    s().report_size(25, 80);
    EXPECT_EQ(quit(), 0) << dump();
}

}  // namespace
}  // namespace plv::e2e
