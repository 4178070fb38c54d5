// Leaving with settings not saved, the "Saved to" line, and the notice for
// a PLOVIK.CFG that could not be read, through the whole program.
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "app_fixture.h"
#include "screen/key_codes.h"
#include "settings/config_file.h"

namespace plv::test {
namespace {

using namespace plv::keys;

class SaveAndLeave : public AppTest {
protected:
    // From the opening screen to the bar, then Compress (sort mode "NO "):
    // one setting differs from what was read.
    void change_a_setting() { port.feed({esc, 'c', enter, enter}); }
    bool asking() const { return row(7).find("Unsaved Changes") != std::string::npos; }
    bool file_written() const { return std::filesystem::exists(dir / "PLOVIK.CFG"); }
};

TEST_F(SaveAndLeave, LeavingQuestionAnswers) {
    const struct {
        const char* name;
        int leave_key;  // ESC on the bar, or Enter on Quit
        int answer;
        int status;  // -1: still running
        bool written;
    } cases[] = {
        {"ESC, Y saves and leaves", esc, 'y', 0, true},
        {"Quit, Y saves and leaves", enter, 'Y', 0, true},
        {"ESC, N leaves", esc, 'n', 0, false},
        {"Quit, N leaves", enter, 'N', 0, false},
        {"ESC, ESC stays", esc, esc, -1, false},
        {"Quit, another key stays", enter, 'x', -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(dir / "PLOVIK.CFG");
        port = headless_port();
        change_a_setting();
        if (c.leave_key == enter) port.feed({'q'});
        port.feed({c.leave_key});
        port.then([&] {
            EXPECT_TRUE(asking()) << row(7);
            EXPECT_EQ(row(9, 12, 45), "The settings have changes that are not saved.");
            EXPECT_EQ(row(11, 12, 57), "Y  Save and leave    N  Leave without saving    ESC  Stay");
        });
        port.feed({c.answer});
        if (c.status == -1) {
            port.then([&] {
                EXPECT_FALSE(asking());
                EXPECT_EQ(port.attr_at(1, c.leave_key == esc ? 22 : 38), 113) << "back on the bar, same item";
            });
        }
        EXPECT_EQ(run(), c.status);
        EXPECT_EQ(file_written(), c.written);
        if (c.written) {
            EXPECT_EQ(read_file(dir / "PLOVIK.CFG").substr(30, 15), "NO           \r\n");
        }
    }
}

// Nothing unsaved, or a change undone by hand: both leave at once.
TEST_F(SaveAndLeave, NoQuestionWithoutUnsavedChanges) {
    port.feed({esc, esc});
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(port.row_text(7).find("Unsaved"), std::string::npos);

    port = headless_port();
    change_a_setting();
    port.feed({'s', 's', enter, enter});  // past Save to Sort: "YES" again
    port.feed({'q', enter});
    EXPECT_EQ(run(), 0);
    EXPECT_FALSE(file_written());
}

TEST_F(SaveAndLeave, HelpInTheLeavingQuestionShowsItsTopic) {
    change_a_setting();
    port.feed({esc, f1});
    port.then([&] { EXPECT_NE(row(10).find("Leaving with Changes"), std::string::npos) << row(10); });
    port.feed({esc});
    port.then([&] { EXPECT_TRUE(asking()); });
    port.feed({'n'});
    EXPECT_EQ(run(), 0);
}

// A successful Save names the file on the description line until the next
// key; nothing else changes.
TEST_F(SaveAndLeave, SaveSaysWhereItSaved) {
    port.feed({esc, 's', 's'});
    std::string before;
    port.then([&] { before = port.row_text(0) + port.row_text(1) + port.row_text(2) + port.row_text(24); });
    port.feed({enter});
    port.then([&] {
        const std::string path = (dir / "PLOVIK.CFG").string();
        EXPECT_EQ(row(22, 0, 9 + static_cast<int>(path.size())), "Saved to " + path);
        EXPECT_EQ(port.row_text(0) + port.row_text(1) + port.row_text(2) + port.row_text(24), before);
        EXPECT_EQ(port.attr_at(1, 32), 113);
    });
    port.feed({right});
    port.then([&] { EXPECT_EQ(row(22, 0, 18), "Exit this program "); });
    port.feed({esc});
    EXPECT_EQ(run(), 0);
    EXPECT_TRUE(file_written());
}

// Y in the leaving question with a Save that fails: the failure notice, and
// the program stays.
TEST_F(SaveAndLeave, FailedSaveOnLeavingStays) {
    std::filesystem::create_directory(dir / "etc");
    write_file(dir / "etc" / "PLOVIK.CFG", "old");
    env.env.path = (dir / "etc").string();
    change_a_setting();
    port.then([&] { std::filesystem::rename(dir / "etc", dir / "moved"); });
    port.feed({esc, 'y'});
    port.then([&] { EXPECT_NE(row(7).find("Settings NOT Saved"), std::string::npos) << row(7); });
    port.feed({enter});
    port.then([&] { EXPECT_EQ(port.attr_at(1, 22), 113); });
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(read_file(dir / "moved" / "PLOVIK.CFG"), "old");
}

// A PLOVIK.CFG that cannot be read is told after the opening screen. As
// root every file reads, so a link of another user in a shared directory,
// which is never followed, stands in.
TEST_F(SaveAndLeave, UnreadableFileIsToldAfterTheOpeningScreen) {
    std::string reason = "Permission denied";
    if (::geteuid() == 0) {
        std::filesystem::create_directory(dir / "shared");
        ::chmod((dir / "shared").c_str(), 01777);
        write_file(dir / "real.cfg", "PLOVIK CONFIG FILE.  VER 1.0\r\n");
        std::filesystem::create_symlink(dir / "real.cfg", dir / "shared" / "PLOVIK.CFG");
        ASSERT_EQ(::lchown((dir / "shared" / "PLOVIK.CFG").c_str(), 65534, 65534), 0);
        std::filesystem::current_path(dir / "shared");
        env.env.path = dir.string();
        reason = "A link owned by another user in a shared directory";
    } else {
        write_file(dir / "PLOVIK.CFG", "PLOVIK CONFIG FILE.  VER 1.0\r\n");
        ::chmod((dir / "PLOVIK.CFG").c_str(), 0);
    }
    port.feed({esc});
    port.then([&] {
        EXPECT_NE(row(7).find("PLOVIK.CFG Could Not Be Read"), std::string::npos) << row(7);
        EXPECT_NE(row(9).find("PLOVIK.CFG"), std::string::npos) << row(9);
        EXPECT_NE(row(10).find(reason), std::string::npos) << row(10);
        EXPECT_EQ(row(24, 0, 24), "Sort and Compress Output");
    });
    port.feed({f1});
    port.then([&] { EXPECT_NE(row(10).find("PLOVIK.CFG Could Not Be Read"), std::string::npos) << row(10); });
    port.feed({esc, enter});
    port.then([&] { EXPECT_EQ(port.attr_at(1, 1), 113); });
    EXPECT_EQ(run(), -1);
}

}  // namespace
}  // namespace plv::test
