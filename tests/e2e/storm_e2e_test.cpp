// Bounded storms on the real binary, with fixed seeds so that a failure can
// be run again: random keys and bytes mixed with resizes, huge reported
// sizes, stops and continues; and damaged PLOVIK.CFG and plovik.hlp files
// at start-up. The program must never crash or end on its own with a
// fatal error, and each run must end with a usable terminal. The in-process
// fuzz targets cover the readers and the forms; these cover the terminal
// side that only the real binary has.
#include <gtest/gtest.h>

#include <csignal>
#include <random>
#include <string>
#include <vector>

#include <termios.h>

#include "e2e/e2e_support.h"

namespace plv::e2e {
namespace {

class Storm : public plvset_fixture {
protected:
    // Control sequences the program itself never sends: a byte from a file
    // that reached the terminal raw would show as one of them.
    static bool has_foreign_sequences(const std::string& out) {
        for (const char* seq : {"\x1b]", "\x1bP", "\x1b_", "\x1b^", "\x1b" "c"})
            if (out.find(seq) != std::string::npos) return true;
        return false;
    }

    bool raw_again() {
        return s().wait_until([&] { return (s().modes().c_lflag & ICANON) == 0; }, 3000);
    }
};

std::string random_token(std::mt19937& rng) {
    static const std::vector<std::string> keys = {
        key::up,  key::down, key::left, key::right, key::enter, key::enter, key::ctrl_enter, key::f1,
        key::f2,  key::pgup, key::pgdn, key::ins,   key::del,   key::home,  key::end,        "\t",
        "\x1b[Z", "\x7f",    "\b",      "\x03",     "\x1a",     "\x13",     "\x11",          "\x1c",
        "\x1b[1;5H", "\x1b[1;5F", "\x1b[", "\x1bO", "\x1b[27;5;13~", "\x1b[200~", "\xc3\xa9", "\xff",
    };
    const auto pick = rng() % 100;
    if (pick < 55) return keys[rng() % keys.size()];
    if (pick < 85) return std::string(1, static_cast<char>(' ' + rng() % 95));
    if (pick < 97) return std::string(1, static_cast<char>(rng() % 256));
    return key::esc;
}

// Random keys, with resizes, 5000 x 5000 reports, stops and continues in
// between. A Quit or ESC on the bar may end a run (status 0): the next one
// starts. Anything else that ends the program is a fault.
TEST_F(Storm, RandomKeysResizesAndStopsNeverBreakTheProgram) {
    session_options o = options();
    o.job_control = true;
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 rng(seed);
        ASSERT_TRUE(start(o)) << dump();
        for (int step = 0; step < 500; ++step) {
            const auto event = rng() % 200;
            if (event == 0) {
                const int rows = 15 + static_cast<int>(rng() % 30);
                const int cols = 40 + static_cast<int>(rng() % 100);
                s().resize(rows, cols);
            } else if (event == 1) {
                s().report_size(5000, 5000);
                s().wait_quiet(10, 200);
                s().report_size(s().rows(), s().cols());
            } else if (event == 2) {
                s().signal(SIGTSTP);
                ASSERT_TRUE(s().wait_until([&] { return s().stopped() || s().output_ended(); }, 3000));
                s().signal(SIGCONT);
                ASSERT_TRUE(raw_again() || s().output_ended());
            } else {
                s().send(random_token(rng));
            }
            s().pump(1);
            if (step % 50 == 49) s().wait_quiet(20, 500);
            const std::optional<int> ended = s().wait_exit(0);
            if (ended.has_value()) {
                ASSERT_EQ(*ended, 0) << "step " << step << dump();
                EXPECT_EQ(mode_faults(s()), "") << dump();
                ASSERT_TRUE(start(o)) << dump();
            }
        }
        // The last keys may still end the run through Quit.
        s().wait_quiet(50, 1000);
        s().signal(SIGTERM);
        const std::optional<int> status = s().wait_exit();
        EXPECT_TRUE(status == 128 + SIGTERM || status == 0) << dump();
        EXPECT_EQ(mode_faults(s()), "") << dump();
        session_.reset();
    }
}

// Damages a file: bytes changed to anything (control bytes, Ctrl-Z, ESC,
// '@', bytes above 127), runs inserted, pieces cut out.
std::string damaged(std::string bytes, std::mt19937& rng) {
    static const char specials[] = {'\x1b', '\x1a', '\r', '\n', '@', '\0', '\x9b', '\x07', '^', '\t'};
    const int edits = 1 + static_cast<int>(rng() % 40);
    for (int i = 0; i < edits && !bytes.empty(); ++i) {
        const std::size_t at = rng() % bytes.size();
        switch (rng() % 5) {
        case 0: bytes[at] = static_cast<char>(rng() % 256); break;
        case 1: bytes[at] = specials[rng() % sizeof specials]; break;
        case 2: bytes.insert(at, std::string(rng() % 400, static_cast<char>(rng() % 256))); break;
        case 3: bytes.erase(at, rng() % 200); break;
        default: bytes.insert(at, "\x1b]0;title\x07\x1b]52;c;eA==\x07\x1bP+q\x1b\\"); break;
        }
    }
    if (rng() % 8 == 0) bytes.resize(rng() % (bytes.size() + 1));
    return bytes;
}

// Damaged settings and help files at start-up, then a walk through the
// opening screen, the menus, a form and help: the program keeps running,
// no byte of the files reaches the terminal as a control sequence, and a
// SIGTERM leaves the terminal usable.
TEST_F(Storm, DamagedFilesNeverBreakTheProgram) {
    const std::string help = read_file(source_path("data/plovik.hlp"));
    for (unsigned seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 rng(seed);
        ASSERT_TRUE(write_file(work_ + "/PLOVIK.CFG", damaged(seed % 2 == 0 ? default_cfg() : roundtrip_cfg(), rng)));
        ASSERT_TRUE(write_file(work_ + "/plovik.hlp", damaged(help, rng)));
        ASSERT_TRUE(start()) << dump();
        for (const char* k : {key::pgdn, key::pgdn, key::esc, key::enter, key::enter, key::f1, key::pgdn, key::esc,
                              "9", key::down, key::f2, key::right, key::enter, key::esc, key::right, key::f1,
                              key::esc}) {
            s().send(k);
            s().wait_quiet(10, 300);
        }
        ASSERT_FALSE(s().wait_exit(0).has_value()) << "the program ended on its own" << dump();
        EXPECT_FALSE(has_foreign_sequences(s().output()));
        s().signal(SIGTERM);
        EXPECT_EQ(s().wait_exit(), 128 + SIGTERM) << dump();
        EXPECT_EQ(mode_faults(s()), "") << dump();
        session_.reset();
    }
}

}  // namespace
}  // namespace plv::e2e
