// plvset when things go wrong around it: a Save that cannot be written,
// signals in the middle of a form, a terminal that changes size or starts
// too small, and files full of control bytes and escape sequences.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <string>
#include <vector>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include "e2e/e2e_support.h"

namespace plv::e2e {
namespace {

std::size_t count_of(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// A small file system mounted for one test (root only), taken away again
// at the end of the test.
class scratch_mount {
public:
    // Mounts a tmpfs of `size` at dir; false when the system does not allow it.
    bool mount(const std::string& dir, const char* size) {
        if (::geteuid() != 0) return false;
        const std::string options = std::string("size=") + size;
        if (::mount("tmpfs", dir.c_str(), "tmpfs", 0, options.c_str()) != 0) return false;
        dir_ = dir;
        return true;
    }
    bool make_read_only() {
        return !dir_.empty() && ::mount(nullptr, dir_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }
    ~scratch_mount() {
        if (!dir_.empty()) ::umount2(dir_.c_str(), MNT_DETACH);
    }

private:
    std::string dir_;
};

// Fills the file system that holds dir until it has no room left.
void fill_up(const std::string& dir) {
    std::FILE* f = std::fopen((dir + "/filler").c_str(), "wb");
    if (f == nullptr) return;
    std::setvbuf(f, nullptr, _IONBF, 0);
    const std::string block(1024, 'x');
    while (std::fwrite(block.data(), 1, block.size(), f) == block.size()) {
    }
    while (std::fwrite("x", 1, 1, f) == 1) {
    }
    std::fclose(f);
}

class Faults : public plvset_fixture {
protected:
    // Runs plvset through the shell, which first does `setup`.
    session_options wrapped(const std::string& setup) const {
        session_options o = options();
        o.program = "/bin/sh";
        o.args = {"-c", setup + " && exec '" + PLV_BINARY + "'"};
        return o;
    }

    // Save on the bar must fail: the notice names the file and the reason,
    // the old file is untouched, nothing is left behind, and after the
    // notice the program goes on to a normal Quit.
    void expect_save_refused(const std::string& dir, const std::string& reason) {
        const std::string cfg = dir + "/PLOVIK.CFG";
        const std::string old = read_file(cfg);
        const std::vector<std::string> names = names_in(dir);
        struct stat before {};
        ASSERT_EQ(::stat(cfg.c_str(), &before), 0);
        ASSERT_TRUE(to_menus()) << dump();
        ASSERT_TRUE(save_from_bar()) << dump();
        ASSERT_TRUE(settle([&] { return s().screen_contains(text::not_saved); })) << dump();
        EXPECT_TRUE(s().screen_contains(reason)) << dump();
        EXPECT_TRUE(s().screen_contains("PLOVIK.CFG")) << dump();
        EXPECT_EQ(read_file(cfg), old);
        EXPECT_EQ(names_in(dir), names) << "a temporary file was left";
        struct stat after {};
        ASSERT_EQ(::stat(cfg.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_nlink, before.st_nlink);
        EXPECT_EQ(after.st_uid, before.st_uid);
        EXPECT_EQ(after.st_gid, before.st_gid);
        EXPECT_EQ(after.st_mode, before.st_mode);
        ASSERT_TRUE(press_away(key::enter, text::not_saved)) << dump();
        EXPECT_EQ(quit(), 0) << dump();
        EXPECT_EQ(read_file(cfg), old);
        EXPECT_EQ(mode_faults(s()), "");
    }

    // Shrinks the terminal to 60x20 and grows it back to 80x25: the picture
    // must come back exactly as it was (the rows and columns the small
    // terminal lacked are the program's to paint again), and the resize must
    // not reach the program as a key, which would sound the beep.
    void shrink_and_grow_back() {
        ASSERT_TRUE(s().wait_quiet(30));
        const screen_picture before = picture_of(s());
        const int bells = s().bells();
        s().resize(20, 60);
        EXPECT_TRUE(s().pump(1000)) << "no repaint for the smaller terminal";
        s().wait_quiet(50);
        EXPECT_EQ(s().cell(0, 0).ch, U'\u250C') << dump();
        s().resize(25, 80);
        EXPECT_TRUE(s().wait_until([&] { return picture_difference(picture_of(s()), before).empty(); }))
            << picture_difference(picture_of(s()), before) << dump();
        s().wait_quiet(30);
        EXPECT_EQ(s().bells(), bells) << "the resize reached the program as a key";
    }
};

// With no room for a single byte of file (ulimit -f 0) the write fails;
// the program must neither die of SIGXFSZ nor lose the old file.
TEST_F(Faults, SaveBeyondTheFileSizeLimitKeepsTheOldFileAndTheProgram) {
    ASSERT_TRUE(write_file(work_ + "/PLOVIK.CFG", default_cfg()));
    ASSERT_TRUE(start(wrapped("ulimit -f 0"))) << dump();
    expect_save_refused(work_, "File too large");
}

TEST_F(Faults, SaveOntoAFullFileSystemKeepsTheOldFile) {
    const std::string full = dir_.sub("full");
    scratch_mount m;
    if (!m.mount(full, "64k")) GTEST_SKIP() << "a small file system cannot be mounted here (needs root)";
    ASSERT_TRUE(write_file(full + "/PLOVIK.CFG", default_cfg()));
    fill_up(full);
    session_options o = options();
    o.cwd = full;
    o.path = work_ + ":/usr/bin:/bin";  // the help file
    ASSERT_TRUE(start(o)) << dump();
    expect_save_refused(full, "No space left on device");
}

// A directory where no temporary file can be made: read-only bits do not
// stop root, so as root a read-only mount stands in.
TEST_F(Faults, SaveIntoAReadOnlyDirectoryKeepsTheOldFile) {
    const std::string locked = dir_.sub("locked");
    ASSERT_TRUE(write_file(locked + "/PLOVIK.CFG", default_cfg()));
    scratch_mount m;
    std::string reason = "Permission denied";
    if (::geteuid() == 0) {
        if (!m.mount(locked, "64k")) GTEST_SKIP() << "running as root and no read-only file system can be mounted";
        ASSERT_TRUE(write_file(locked + "/PLOVIK.CFG", default_cfg()));
        if (!m.make_read_only()) GTEST_SKIP() << "the file system cannot be made read-only";
        reason = "Read-only file system";
    } else {
        // A writable file there is saved in place; a read-only one is not.
        ASSERT_EQ(::chmod((locked + "/PLOVIK.CFG").c_str(), 0444), 0);
        ASSERT_EQ(::chmod(locked.c_str(), 0555), 0);
    }
    session_options o = options();
    o.cwd = locked;
    o.path = work_ + ":/usr/bin:/bin";
    ASSERT_TRUE(start(o)) << dump();
    expect_save_refused(locked, reason);
    ::chmod(locked.c_str(), 0755);
}

// kill or a hang-up while a value is half typed: the signal's status, the terminal
// back in its modes, PLOVIK.CFG as it was and no temporary file.
TEST_F(Faults, EndSignalInTheMiddleOfAFormLeavesFileAndTerminalIntact) {
    const std::string cfg = work_ + "/PLOVIK.CFG";
    const std::string old = default_cfg();
    for (int sig : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(sig == SIGTERM ? "SIGTERM" : "SIGHUP");
        ASSERT_TRUE(write_file(cfg, old));
        ASSERT_TRUE(start()) << dump();
        ASSERT_TRUE(to_menus()) << dump();
        ASSERT_TRUE(open_form(0, text::general_data)) << dump();
        ASSERT_TRUE(press_to(key::ins, 6, 39)) << dump();  // the block cursor of insert mode
        ASSERT_TRUE(press_to("12", 6, 42)) << dump();
        s().signal(sig);
        EXPECT_EQ(s().wait_exit(), 128 + sig) << dump();
        EXPECT_EQ(mode_faults(s()), "") << dump();
        EXPECT_EQ(s().cursor().row, 23);
        EXPECT_EQ(s().cursor().col, 0);
        EXPECT_TRUE(s().screen_contains(text::general_data)) << "the picture stays" << dump();
        EXPECT_EQ(read_file(cfg), old);
        EXPECT_EQ(names_in(work_), (std::vector<std::string>{"PLOVIK.CFG", "plovik.hlp"}));
        session_.reset();
    }
}

// Shrinking the terminal to 60x20 in the middle of a form and growing it
// back: the picture comes back whole, the half-typed field is as it was,
// no key reached the program (no beep), and the form goes on to a Save.
TEST_F(Faults, ResizeInTheMiddleOfAFormRepaintsAndIsNoKey) {
    ASSERT_TRUE(start()) << dump();
    ASSERT_TRUE(to_menus()) << dump();
    ASSERT_TRUE(open_form(0, text::general_data)) << dump();
    ASSERT_TRUE(press_to("12", 6, 42)) << dump();
    shrink_and_grow_back();
    EXPECT_EQ(s().cursor().row, 6);
    EXPECT_EQ(s().cursor().col, 42);
    EXPECT_TRUE(s().cursor().visible);

    ASSERT_TRUE(press_to("34", 7, 39)) << dump();
    EXPECT_TRUE(shows_at(6, 39, "1.234")) << dump();
    ASSERT_TRUE(press_away(key::esc, text::general_data)) << dump();
    ASSERT_TRUE(press_away(key::esc, "General Data")) << dump();
    ASSERT_TRUE(save_from_bar()) << dump();
    const std::string expected = cfg_with(default_cfg(), {{3, "1.234"}});
    EXPECT_TRUE(wait_for_file(work_ + "/PLOVIK.CFG", expected)) << read_file(work_ + "/PLOVIK.CFG");
    EXPECT_EQ(quit(), 0);
}

// The same with a pick list open over the Serial Port form: the list stays,
// its highlight where it was, and it goes on taking keys.
TEST_F(Faults, ResizeWithAPickListOpenKeepsTheList) {
    ASSERT_TRUE(start()) << dump();
    ASSERT_TRUE(to_menus()) << dump();
    ASSERT_TRUE(open_form(3, text::serial_port)) << dump();
    for (int row : {7, 10}) ASSERT_TRUE(press(key::down, [&] { return s().cursor().row == row; })) << dump();
    ASSERT_TRUE(press_for(key::down, "Select Word Size")) << dump();
    ASSERT_TRUE(press_for(key::down, "Select Baud Rate")) << dump();
    // The list opens on the field's 9600; Home moves up to 4800.
    const screen_cell plain_item = s().cell(12, 61);
    ASSERT_TRUE(press(key::home, [&] { return !same_look(s().cell(17, 61), plain_item); })) << dump();
    shrink_and_grow_back();
    ASSERT_TRUE(press(key::home, [&] { return !same_look(s().cell(16, 61), s().cell(17, 61)); })) << dump();
    ASSERT_TRUE(press_for(key::enter, "Select Parity Setting")) << dump();
    EXPECT_TRUE(shows_at(12, 51, "2400 ")) << dump();
    ASSERT_TRUE(press_away(key::esc, text::serial_port)) << dump();
    ASSERT_TRUE(press_away(key::esc, "General Data")) << dump();
    ASSERT_TRUE(save_from_bar()) << dump();
    const std::string expected = cfg_with(default_cfg(), {{26, "2400 "}});
    EXPECT_TRUE(wait_for_file(work_ + "/PLOVIK.CFG", expected)) << read_file(work_ + "/PLOVIK.CFG");
    EXPECT_EQ(quit(), 0);
}

// Started in a 40x10 terminal the program shows what fits; enlarged to
// 80x25 it shows the same screen as one started at that size, and works.
TEST_F(Faults, TinyTerminalAtStartThenEnlargedShowsTheWholeScreen) {
    ASSERT_TRUE(start()) << dump();
    const screen_picture reference = picture_of(s());
    session_.reset();

    session_options o = options();
    o.rows = 10;
    o.cols = 40;
    launch(o);
    ASSERT_TRUE(s().started());
    ASSERT_TRUE(s().wait_for_text("PLVSET")) << dump();
    s().wait_quiet(50);
    EXPECT_FALSE(s().wait_exit(20).has_value()) << "the program ended in a small terminal" << dump();
    s().resize(25, 80);
    EXPECT_TRUE(s().wait_until([&] { return picture_difference(picture_of(s()), reference).empty(); }))
        << picture_difference(picture_of(s()), reference) << dump();

    ASSERT_TRUE(to_menus()) << dump();
    EXPECT_EQ(s().cell(0, 79).ch, U'\u2510') << dump();
    ASSERT_TRUE(open_form(0, text::general_data)) << dump();
    ASSERT_TRUE(press_to("1234", 7, 39)) << dump();
    ASSERT_TRUE(press_away(key::esc, text::general_data)) << dump();
    ASSERT_TRUE(press_away(key::esc, "General Data")) << dump();
    // The edit is not saved: Quit asks, and N leaves.
    ASSERT_TRUE(press("Q", [&] { return bar_item_highlighted(38); })) << dump();
    ASSERT_TRUE(press_for(key::enter, "Unsaved Changes")) << dump();
    s().send("n");
    EXPECT_EQ(s().wait_exit(), 0);
    EXPECT_EQ(mode_faults(s()), "");
}

// Files are text from outside. Escape sequences, C1 bytes, NULs and
// terminal queries in the help file and in PLOVIK.CFG must show as glyphs
// and never act on the terminal: no title, no alternate screen, no clear,
// no answer typed back at the program; and Save writes a file of the
// normal shape, the values kept as they were read.
TEST_F(Faults, ControlBytesInHelpAndConfigNeverReachTheTerminal) {
    const std::string hostile_lines = std::string("A\x1b]0;pwned\x07" "B\r\n") +
                                      "C\x1b[2JD\r\n"
                                      "E\x1b[?1049hF\r\n"
                                      "G\x9b" "2JH\r\n" +
                                      std::string("I\0J\r\n", 5) +
                                      "K\x1b]2;pwned2\x1b\\L\r\n"
                                      "M\x1b[6nN\x1b[cO\x05P\r\n"
                                      "Q\x0e\x1b(0qqq\x0f\x1b)0R\r\n";
    std::string help = read_file(source_path("data/plovik.hlp"));
    for (const std::string topic : {"@@open_menu\r\n", "@@\r\n"}) {
        const std::size_t at = help.find(topic);
        ASSERT_NE(at, std::string::npos);
        help.insert(at + topic.size(), hostile_lines);
    }
    ASSERT_TRUE(write_file(work_ + "/plovik.hlp", help));

    const std::string base = roundtrip_cfg();
    std::string hostile_cfg = cfg_with(base, {{0, "\x1b]0;pwned\x07\x1b[2J"},
                                              {30, "\x1b]0;pwned\x07XYZ"},
                                              {33, "\x1b[c\x05\x1b[0c"},
                                              {34, "\x1b[?1049h\x1b[2JAB"},
                                              {35, std::string("\x9b" "2J\0\x1b[6n", 8)}});
    hostile_cfg += "\r\n\x1b]0;pwned\x07\x1b[?1049h";  // after END: never read
    const std::string cfg = work_ + "/PLOVIK.CFG";
    // Saved back: the header is the program's own, the NUL read as a blank.
    const std::string expected = cfg_with(base, {{30, "\x1b]0;pwned\x07XYZ"},
                                                 {33, "\x1b[c\x05\x1b[0c"},
                                                 {34, "\x1b[?1049h\x1b[2JAB"},
                                                 {35, "\x9b" "2J \x1b[6n"}});

    for (const char* lang : {"C.UTF-8", "C"}) {
        SCOPED_TRACE(lang);
        ASSERT_TRUE(write_file(cfg, hostile_cfg));
        ASSERT_TRUE(start(options("xterm-256color", lang))) << dump();
        auto untouched = [&] {
            EXPECT_FALSE(s().title().has_value()) << *s().title();
            EXPECT_FALSE(s().icon_name().has_value());
            EXPECT_FALSE(s().alternate_screen());
        };
        // The opening screen: all eight lines drawn, nothing cleared under
        // them (the prompt on the last row still stands).
        untouched();
        EXPECT_TRUE(s().row_text(24).starts_with(text::opening)) << dump();
        EXPECT_TRUE(s().screen_contains("]0;pwned")) << dump();
        EXPECT_TRUE(s().screen_contains("[?1049hF")) << dump();
        EXPECT_TRUE(s().screen_contains("[6nN")) << dump();

        ASSERT_TRUE(to_menus()) << dump();
        // Any answer to a query would have arrived as keys by now.
        ASSERT_TRUE(press(key::f1, [&] { return s().screen_contains(text::help_title) && s().screen_contains("[2JD"); }))
            << dump();
        untouched();
        EXPECT_TRUE(s().screen_contains(text::bar_title)) << dump();
        ASSERT_TRUE(press_away(key::esc, text::help_title)) << dump();

        // The values with their control bytes, in the Disc Parameters form.
        ASSERT_TRUE(open_form(4, text::disc)) << dump();
        EXPECT_TRUE(shows_at(5, 53, "]0;pwned")) << dump();
        untouched();
        ASSERT_TRUE(press_away(key::esc, text::disc)) << dump();
        ASSERT_TRUE(press_away(key::esc, "General Data")) << dump();
        ASSERT_TRUE(save_from_bar()) << dump();
        EXPECT_TRUE(wait_for_file(cfg, expected));
        const std::vector<std::string> lines = cfg_lines(read_file(cfg));
        ASSERT_EQ(lines.size(), 37u);
        EXPECT_EQ(lines[0], "PLOVIK CONFIG FILE.  VER 1.0");
        EXPECT_EQ(lines[36], "END");
        EXPECT_EQ(read_file(cfg).find('\0'), std::string::npos);
        EXPECT_EQ(quit(), 0) << dump();
        untouched();
        EXPECT_EQ(mode_faults(s()), "");

        const std::string& out = s().output();
        EXPECT_EQ(out.find("pwned\x07"), std::string::npos);
        EXPECT_EQ(out.find("\x1b]"), std::string::npos);
        EXPECT_EQ(out.find("\x1b[6n"), std::string::npos);
        EXPECT_EQ(out.find("\x1b[c"), std::string::npos);
        EXPECT_EQ(out.find('\x05'), std::string::npos);
        EXPECT_EQ(out.find('\0'), std::string::npos);
        EXPECT_LE(count_of(out, "\x1b[?1049h"), 1u) << "only the program's own switch at its start";
        if (std::string(lang) == "C") {
            EXPECT_EQ(std::count_if(out.begin(), out.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }), 0);
        } else {
            EXPECT_TRUE(test::valid_utf8(out));
        }
        session_.reset();
    }
}

}  // namespace
}  // namespace plv::e2e
