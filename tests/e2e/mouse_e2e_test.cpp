// The mouse through a real terminal: libvterm reports clicks in the
// encoding the program asked for, and every way out switches the reporting
// off again.
#include <csignal>
#include <string>

#include "e2e_support.h"

namespace plv::e2e {
namespace {

class Mouse : public plvset_fixture {
protected:
    // Each mouse mode was switched off after it was last switched on.
    static std::string mouse_modes_left_on(const std::string& out) {
        std::string faults;
        for (const char* mode : {"1000", "1002", "1006"}) {
            const std::size_t on = out.rfind(std::string("\x1b[?") + mode + "h");
            const std::size_t off = out.rfind(std::string("\x1b[?") + mode + "l");
            if (on == std::string::npos) faults += std::string(mode) + " never on; ";
            else if (off == std::string::npos || off < on) faults += std::string(mode) + " left on; ";
        }
        return faults;
    }
    bool general_data_field(int row) {
        return settle([&] { return s().cursor().visible && s().cursor().row == row && s().cursor().col == 39; });
    }
};

TEST_F(Mouse, EditAFormAndSaveByClicks) {
    ASSERT_TRUE(start()) << dump();
    ASSERT_TRUE(to_menus()) << dump();
    EXPECT_EQ(s().mouse_mode(), 2) << "button and drag reports";

    s().click(1, 2);  // Edit
    ASSERT_TRUE(settle([&] { return s().screen_contains("General Data"); })) << dump();
    s().click(3, 5);  // General Data
    ASSERT_TRUE(settle([&] { return s().screen_contains(text::general_data); })) << dump();
    ASSERT_TRUE(general_data_field(6)) << dump();
    s().click(7, 41);  // the pen width field
    ASSERT_TRUE(general_data_field(7)) << dump();
    s().send("7");
    ASSERT_TRUE(settle([&] { return shows_at(7, 39, "7.   "); })) << dump();
    s().click(20, 75);  // outside the form: accepted
    ASSERT_TRUE(settle([&] { return !s().screen_contains(text::general_data); })) << dump();
    s().click(1, 33);  // Save, from the open Edit menu
    ASSERT_TRUE(s().wait_until([&] { return read_file(work_ + "/PLOVIK.CFG").find("\r\n7.             \r\n") !=
                                            std::string::npos; }))
        << dump();
    s().click(1, 39);  // Quit
    EXPECT_EQ(s().wait_exit(), 0) << dump();
    EXPECT_EQ(s().mouse_mode(), 0);
    EXPECT_EQ(mouse_modes_left_on(s().output()), "");
}

TEST_F(Mouse, EveryWayOutSwitchesTheMouseOff) {
    struct way_out {
        const char* name;
        std::optional<int> status;  // none: stopped, not ended
    };
    for (const way_out w : {way_out{"Quit", 0}, way_out{"ESC on the bar", 0}, way_out{"SIGTERM", 128 + SIGTERM},
                            way_out{"SIGHUP", 128 + SIGHUP}, way_out{"SIGTSTP", std::nullopt}}) {
        SCOPED_TRACE(w.name);
        session_options o = options();
        o.job_control = !w.status.has_value();
        ASSERT_TRUE(start(o)) << dump();
        ASSERT_TRUE(to_menus()) << dump();
        ASSERT_EQ(s().mouse_mode(), 2);
        const std::string name = w.name;
        if (name == "Quit") {
            EXPECT_EQ(quit(), w.status);
        } else if (name == "ESC on the bar") {
            s().send(key::esc);
            EXPECT_EQ(s().wait_exit(), w.status);
        } else if (w.status) {
            s().signal(*w.status - 128);
            EXPECT_EQ(s().wait_exit(), w.status);
        } else {
            s().signal(SIGTSTP);
            ASSERT_TRUE(s().wait_until([&] { return s().stopped(); }, 3000));
            s().wait_quiet(50, 500);
        }
        EXPECT_EQ(s().mouse_mode(), 0) << dump();
        EXPECT_EQ(mouse_modes_left_on(s().output()), "");
        if (!w.status) {
            // Continued: asked for again.
            s().signal(SIGCONT);
            EXPECT_TRUE(s().wait_until([&] { return s().mouse_mode() == 2; }, 3000));
            EXPECT_EQ(quit(), 0);
            EXPECT_EQ(s().mouse_mode(), 0);
        }
        session_.reset();
    }
}

TEST_F(Mouse, FatalErrorSwitchesTheMouseOff) {
    session_options o = options();
    std::filesystem::remove(work_ + "/plovik.hlp");  // no help file anywhere
    session_ = std::make_unique<vterm_session>(o);
    ASSERT_TRUE(s().started());
    EXPECT_EQ(s().wait_exit(), 1);
    EXPECT_TRUE(s().screen_contains("TERMINAL ERROR: Unable to find PLOVIK.HLP")) << dump();
    EXPECT_EQ(s().mouse_mode(), 0);
    EXPECT_EQ(mouse_modes_left_on(s().output()), "");
}

TEST_F(Mouse, NoMouseOptionAndTerminalsWithoutAMouseAskForNone) {
    for (const bool no_mouse : {true, false}) {
        session_options o = options(no_mouse ? "xterm-256color" : "vt100");
        if (no_mouse) o.args = {"--no-mouse"};
        ASSERT_TRUE(start(o)) << dump();
        ASSERT_TRUE(to_menus()) << dump();
        EXPECT_EQ(s().output().find("\x1b[?100"), std::string::npos);
        s().click(1, 2);  // nothing is reported, nothing happens
        s().wait_quiet(50, 300);
        EXPECT_FALSE(s().screen_contains("General Data")) << dump();
        s().send(key::esc);
        EXPECT_EQ(s().wait_exit(), 0);
        session_.reset();
    }
}

// A report split over two writes with a pause longer than the escape
// timeout is still one click, and none of it is typed.
TEST_F(Mouse, SlowReportIsNotTyped) {
    ASSERT_TRUE(start()) << dump();
    ASSERT_TRUE(to_menus()) << dump();
    ASSERT_TRUE(press_for(key::enter, "General Data")) << dump();
    ASSERT_TRUE(press(key::enter, [&] { return s().screen_contains(text::general_data); })) << dump();
    ASSERT_TRUE(general_data_field(6)) << dump();
    s().send("\x1b[<0;41;");
    s().wait_quiet(60, 200);
    s().send("8M\x1b[<0;41;8m");  // row 8, column 41 (1-based): the pen width field
    EXPECT_TRUE(general_data_field(7)) << dump();
    EXPECT_TRUE(shows_at(6, 39, "0.010")) << dump();
    EXPECT_TRUE(shows_at(7, 39, "0.030")) << dump();
}

}  // namespace
}  // namespace plv::e2e
