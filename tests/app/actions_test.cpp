// Default sets, sort mode, Save and the start-up failures, through the
// whole program.
#include <sys/stat.h>

#include <string>

#include "app_fixture.h"
#include "screen/key_codes.h"
#include "settings/config_file.h"

namespace plv::test {
namespace {

using namespace plv::keys;

// Each test feeds keys through the headless port, checks the screen and settings in then()
// callbacks, and run() reports the exit status or -1 when the keys run out.
class Actions : public AppTest {
protected:
    // Keys from the bar (Edit highlighted) to a Default menu item, and Enter.
    void choose_default(int downs) {
        // Right moves the highlight from Edit to Default, and Enter opens its pull-down on the
        // first item.
        port.feed({right, enter});
        for (int i = 0; i < downs; ++i) port.feed({down});
        port.feed({enter});
    }
    std::string value(setting_id id) const { return prog->settings.value(id); }
};

// While the notice is up the values are still the old ones; they change only after the key that
// closes it.
TEST_F(Actions, VendorNoticeComesBeforeTheValues) {
    port.feed({esc});
    choose_default(1);  // ORCAD
    port.then([&] {
        // Notice box 7,10,11,70: double frame, title centred, prompt at (1,1).
        EXPECT_EQ(row(7, 10, 1), "\xC9");
        EXPECT_NE(row(7).find("Default OrCad Parameters Set"), std::string::npos);
        EXPECT_EQ(row(9, 12, 23), "Press ENTER to Continue");
        EXPECT_EQ(value(setting_id::lt_divider), "1.000");
        EXPECT_EQ(value(setting_id::ignore_IP_cmd), "NO ");
        EXPECT_EQ(port.cursor().shape, cursor_shape::underline);
    });
    // Once the notice closes, the vendor's values are in place and the pull-down is back with
    // ORCAD highlighted.
    port.feed({'x'});  // any key closes it
    port.then([&] {
        EXPECT_EQ(value(setting_id::lt_divider), "3.500");
        EXPECT_EQ(value(setting_id::ignore_IP_cmd), "YES");
        EXPECT_EQ(value(setting_id::no_lables_flag), "YES");
        EXPECT_EQ(value(setting_id::max_number_lables), "1000");
        EXPECT_EQ(value(setting_id::label_buffer_space), "48");
        EXPECT_EQ(row(9).find("Press ENTER"), std::string::npos);
        EXPECT_EQ(port.attr_at(4, 8), 113);  // back on ORCAD
    });
    // Three downs go from ORCAD past the separator to Default CAD, and the second Enter closes its
    // notice.
    port.feed({down, down, down, enter, enter});  // Default CAD
    port.then([&] {
        EXPECT_EQ(value(setting_id::lt_divider), "1.000");
        EXPECT_EQ(value(setting_id::ignore_IP_cmd), "NO ");
        EXPECT_EQ(value(setting_id::no_lables_flag), "NO ");
        EXPECT_EQ(value(setting_id::max_number_lables), "1000");
        EXPECT_EQ(value(setting_id::label_buffer_space), "32");
        EXPECT_EQ(value(setting_id::serial_io_baud), "9600 ");
        EXPECT_EQ(value(setting_id::sort_mode), "YES");
    });
    // No key ends the program here, so the script runs out and run() gives -1.
    EXPECT_EQ(run(), -1);
}

TEST_F(Actions, NoticeTitles) {
    const struct {
        int downs;
        const char* title;
    } cases[] = {{0, "Default AutoCad Parameters Set"},
                 {2, "Default Point Line CADD Parameters Set"},
                 {3, "Default Schema Parameters Set"},
                 {4, "Default Cad Parameters Set"}};
    port.feed({esc});
    for (const auto& c : cases) {
        choose_default(c.downs);
        // The title is copied into the callback because c, the loop's reference, no longer exists
        // when the callback runs during run().
        port.then([&, title = std::string(c.title)] { EXPECT_NE(row(7).find(title), std::string::npos) << title; });
        // Enter closes the notice, Esc closes the pull-down, and Left moves the bar back to Edit,
        // where the next choose_default expects to start.
        port.feed({enter, esc, left});
    }
    EXPECT_EQ(run(), -1);
}

TEST_F(Actions, SerialResetChangesValuesBeforeItsNotice) {
    port.feed({esc});
    // A non-default baud is set first so the reset is visible as a change back to "9600 ".
    port.then([&] { prog->settings.set(setting_id::serial_io_baud, "110  "); });
    choose_default(5);  // Default Serial Parameters
    port.then([&] {
        EXPECT_EQ(value(setting_id::serial_io_baud), "9600 ");
        EXPECT_NE(row(7).find("Reset Serial Parameters"), std::string::npos);
        EXPECT_EQ(row(9, 12, 38), "Parameters have been Reset to defaults");
        EXPECT_EQ(row(10, 12, 55), "Options have not been enabled.  Change yes/no questions");
        EXPECT_EQ(row(11, 12, 37), "in SERIAL PORT under EDIT menu option");
        // This notice has more lines, so its frame reaches row 13 rather than row 11.
        EXPECT_EQ(static_cast<unsigned char>(row(13)[10]), 200);
    });
    EXPECT_EQ(run(), -1);
}

TEST_F(Actions, CompressThenSaveWritesNoOnTheSecondLine) {
    // Esc leaves the opening screen, C selects Compress, and Enter shows its notice; the next
    // Enter applies it.
    port.feed({esc, 'c', enter});
    port.then([&] { EXPECT_NE(row(7).find("Compress PLOVIK Output.  Do not Sort"), std::string::npos); });
    port.feed({enter});
    port.then([&] {
        EXPECT_EQ(row(24), "Compress Output Only.  Do not Sort Output" + std::string(39, ' '));
        EXPECT_EQ(port.attr_at(1, 22), 113);
    });
    port.feed({'s', enter});  // from Compress the next S is Save; Save shows nothing
    port.then([&] {
        EXPECT_EQ(port.attr_at(1, 32), 113);
        EXPECT_EQ(row(9, 12, 23), std::string(23, ' '));
    });
    port.feed({esc});
    EXPECT_EQ(run(), 0);
    const std::string file = read_file(dir / "PLOVIK.CFG");
    // The header line "PLOVIK CONFIG FILE.  VER 1.0" plus CR LF fills bytes 0 to 29, so the sort
    // flag is the second line: 13 padded characters and CR LF, 15 bytes from offset 30.
    EXPECT_EQ(file.substr(30, 15), "NO           \r\n");
    EXPECT_EQ(file.size(), 595u);

    // And Sort brings "YES" back.
    port.feed({esc, 's', enter, enter, 's', enter, esc});
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(read_file(dir / "PLOVIK.CFG").substr(30, 15), "YES          \r\n");
}

TEST_F(Actions, FailedSaveShowsANoticeAndKeepsTheOldFile) {
    // Root can write anywhere, so the failure here is a directory that is
    // gone by the time of Save.
    const std::string original = "PLOVIK CONFIG FILE.  VER 1.0\r\nhand made\r\n";
    // The settings are found in etc at start-up, and the directory is renamed once the program
    // runs, so the later save has nowhere to write.
    std::filesystem::create_directory(dir / "etc");
    write_file(dir / "etc" / "PLOVIK.CFG", original);
    env.env.path = (dir / "etc").string();
    port.feed({esc});
    port.then([&] { std::filesystem::rename(dir / "etc", dir / "moved"); });
    // The first S selects Sort and the second selects Save.
    port.feed({'s', 's', enter});
    port.then([&] {
        EXPECT_NE(row(7).find("Settings NOT Saved"), std::string::npos);
        EXPECT_NE(row(9).find("etc/PLOVIK.CFG"), std::string::npos) << row(9);
        EXPECT_NE(row(10).find("No such file or directory"), std::string::npos);
        EXPECT_NE(row(11).find("Press ENTER to Continue"), std::string::npos);
    });
    port.feed({enter});
    port.then([&] { EXPECT_EQ(port.attr_at(1, 32), 113); });
    port.feed({esc});
    EXPECT_EQ(run(), 0);
    // The failed save must leave the file that was read untouched.
    EXPECT_EQ(read_file(dir / "moved" / "PLOVIK.CFG"), original);
}

TEST_F(Actions, MissingHelpFileIsFatalAfterTheLoadingMessage) {
    std::filesystem::remove(dir / "plovik.hlp");
    // An empty path leaves no other place in which to find the help file.
    env.env.path = "";
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(env.out, "\nTERMINAL ERROR: Unable to find PLOVIK.HLP\n");
    // The loading message is already on the screen when the failure ends the program, before any
    // menu is drawn or key is read.
    EXPECT_EQ(row(24, 0, 35), "Please wait while PLVSET is loading");
    EXPECT_EQ(row(0), std::string(80, ' '));  // no menu yet
    EXPECT_EQ(port.keys_read(), 0);
}

TEST_F(Actions, UnreadableHelpFileNamesTheFile) {
    std::filesystem::remove(dir / "plovik.hlp");
    std::filesystem::create_directory(dir / "plovik.hlp");
    env.env.path = "";
    EXPECT_EQ(run(), 1);
    // A directory is not a help file: it is not found at all.
    EXPECT_EQ(env.out, "\nTERMINAL ERROR: Unable to find PLOVIK.HLP\n");
}

// A port that reports no terminal makes the start fatal, with status 1 and the message on standard
// output.
TEST_F(Actions, NoTerminalIsFatal) {
    port.set_usable(false);
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(env.out, "\nTERMINAL ERROR: Unknown Video Adapter Card.\n");
}

// The first callback runs before any key is fed, so it sees the opening screen.
TEST_F(Actions, StartUpWithoutCfgUsesDefaultsAndOpeningScreenConsumesItsKey) {
    port.then([&] {
        EXPECT_EQ(row(24, 0, 45), "Press either ESC or F1 keys to exit to menus.");
        EXPECT_EQ(port.attr_at(24, 0), 14);
        EXPECT_EQ(port.attr_at(5, 5), 56);  // the opening window, grey on cyan
        EXPECT_EQ(row(0), std::string(80, ' '));
        EXPECT_EQ(port.cursor().shape, cursor_shape::underline);
    });
    port.feed({f1});  // F1 leaves the opening screen too, and is consumed
    port.then([&] {
        EXPECT_EQ(row(24, 0, 24), "Sort and Compress Output");
        EXPECT_EQ(port.attr_at(1, 1), 113);
        // With no PLOVIK.CFG present, the program keeps the default file name and default values.
        EXPECT_EQ(prog->cfg_file_name, "PLOVIK.CFG");
        EXPECT_EQ(prog->settings.value(setting_id::default_output_file), "PLOVIK.OUT ");
    });
    EXPECT_EQ(run(), -1);
}

}  // namespace
}  // namespace plv::test
