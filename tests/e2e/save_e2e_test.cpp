// Save on the real binary against the file situations an administrator
// meets: protected, linked, shared, other owners, changed under it, swapped
// for a link, unreadable. Each case checks what Save said and, afterwards,
// the file's bytes, inode, links, owner, group and mode, and that no
// temporary file was left.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "e2e/e2e_support.h"

namespace plv::e2e {
namespace {

constexpr uid_t nobody = 65534;
constexpr gid_t nogroup = 65534;
constexpr const char* saved_line = "Saved to ";

// What a file is on disk.
struct file_facts {
    bool exists = false;
    std::string bytes;
    ino_t ino = 0;
    nlink_t links = 0;
    uid_t uid = 0;
    gid_t gid = 0;
    mode_t mode = 0;
};

file_facts facts_of(const std::string& path) {
    file_facts f;
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return f;
    f.exists = true;
    f.bytes = read_file(path);
    f.ino = st.st_ino;
    f.links = st.st_nlink;
    f.uid = st.st_uid;
    f.gid = st.st_gid;
    f.mode = st.st_mode & 07777;
    return f;
}

std::string describe(const file_facts& f) {
    if (!f.exists) return "(none)";
    return std::to_string(f.bytes.size()) + " bytes, inode " + std::to_string(f.ino) + ", " + std::to_string(f.links) +
           " links, " + std::to_string(f.uid) + ":" + std::to_string(f.gid) + ", mode " + std::to_string(f.mode);
}

// A small POSIX ACL as the kernel stores it: owner rw, user `who` rw, group
// r, mask rw, others none.
std::string acl_granting(uid_t who) {
    struct entry {
        std::uint16_t tag, perm;
        std::uint32_t id;
    };
    const entry entries[] = {{0x01, 6, 0xFFFFFFFF}, {0x02, 6, who}, {0x04, 4, 0xFFFFFFFF}, {0x10, 6, 0xFFFFFFFF},
                             {0x20, 0, 0xFFFFFFFF}};
    std::string out(4, '\0');
    const std::uint32_t version = 2;
    std::memcpy(out.data(), &version, 4);
    for (const entry& e : entries) out.append(reinterpret_cast<const char*>(&e), sizeof e);
    return out;
}

std::string xattr_of(const std::string& path, const char* name) {
    char buffer[256];
    const ssize_t n = ::getxattr(path.c_str(), name, buffer, sizeof buffer);
    return n < 0 ? std::string("(none)") : std::string(buffer, static_cast<std::size_t>(n));
}

class SaveSituations : public plvset_fixture {
protected:
    bool root() const { return ::geteuid() == 0; }

    // Runs plvset in `cwd`, finding plovik.hlp along PATH; as user nobody
    // when asked and running as root (setpriv does the setuid in the child).
    bool start_in(const std::string& cwd, bool as_nobody = false, const std::string& shell_setup = "") {
        session_options o = options();
        o.cwd = cwd;
        o.path = work_ + ":/usr/bin:/bin";
        std::vector<std::string> command{PLV_BINARY};
        if (!shell_setup.empty()) command = {"/bin/sh", "-c", shell_setup + " && exec '" + PLV_BINARY + "'"};
        if (as_nobody && root())
            command.insert(command.begin(), {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"});
        o.program = command.front();
        o.args.assign(command.begin() + 1, command.end());
        return start(o);
    }

    // Everything under the scratch directory open to nobody.
    void open_to_all() {
        ::chmod(dir_.path().c_str(), 0755);
        ::chmod(work_.c_str(), 0755);
        ::chmod((work_ + "/plovik.hlp").c_str(), 0644);
    }
    bool can_become_nobody() const { return !root() || ::access("/usr/bin/setpriv", X_OK) == 0; }

    // Save from the bar; true once the expected text shows.
    bool save_shows(std::string_view shown) {
        return save_from_bar() && settle([&] { return s().screen_contains(shown); });
    }
    bool saved() { return save_shows(saved_line); }

    // Save fails with the notice naming the file and the reason; the notice
    // is closed again.
    void expect_refused(const std::string& reason) {
        ASSERT_TRUE(save_shows(text::not_saved)) << dump();
        EXPECT_TRUE(s().screen_contains(reason)) << dump();
        EXPECT_TRUE(s().screen_contains("PLOVIK.CFG")) << dump();
        ASSERT_TRUE(press_away(key::enter, text::not_saved)) << dump();
    }

    void expect_untouched(const file_facts& before, const std::string& path) {
        const file_facts after = facts_of(path);
        EXPECT_EQ(after.bytes, before.bytes) << path;
        EXPECT_EQ(describe(after), describe(before)) << path;
    }

    // Saved bytes, and the owner, group, mode and links as before.
    void expect_rewritten(const file_facts& before, const std::string& path, bool same_inode) {
        const file_facts after = facts_of(path);
        EXPECT_EQ(after.bytes, roundtrip_cfg()) << path;
        EXPECT_EQ(after.uid, before.uid) << path;
        EXPECT_EQ(after.gid, before.gid) << path;
        EXPECT_EQ(after.mode, before.mode) << path;
        EXPECT_EQ(after.links, before.links) << path;
        if (same_inode) {
            EXPECT_EQ(after.ino, before.ino) << path;
        }
    }

    void quit_cleanly() {
        EXPECT_EQ(quit(), 0) << dump();
        EXPECT_EQ(mode_faults(s()), "");
    }
};

// A read-only file in a writable directory, as its unprivileged owner:
// never replaced.
TEST_F(SaveSituations, ReadOnlyFileIsNeverReplaced) {
    if (!can_become_nobody()) GTEST_SKIP() << "no setpriv to run as an unprivileged user";
    open_to_all();
    const std::string place = dir_.sub("mine");
    const std::string cfg = place + "/PLOVIK.CFG";
    ASSERT_TRUE(write_file(cfg, default_cfg()));
    ::chmod(cfg.c_str(), 0444);
    if (root()) {
        ASSERT_EQ(::chown(place.c_str(), nobody, nogroup), 0);
        ASSERT_EQ(::chown(cfg.c_str(), nobody, nogroup), 0);
    }
    const file_facts before = facts_of(cfg);
    const auto names = names_in(place);
    ASSERT_TRUE(start_in(place, true)) << dump();
    ASSERT_TRUE(to_menus()) << dump();
    expect_refused("Permission denied");
    expect_untouched(before, cfg);
    EXPECT_EQ(names_in(place), names);
    quit_cleanly();
}

// A writable file in a directory the user may not write (a shared settings
// directory): saved in place, the same inode.
TEST_F(SaveSituations, WritableFileInReadOnlyDirectoryIsRewrittenInPlace) {
    if (!can_become_nobody()) GTEST_SKIP() << "no setpriv to run as an unprivileged user";
    open_to_all();
    const std::string place = dir_.sub("shared");
    const std::string cfg = place + "/PLOVIK.CFG";
    ASSERT_TRUE(write_file(cfg, default_cfg()));
    ::chmod(cfg.c_str(), 0664);
    if (root()) {
        ASSERT_EQ(::chown(cfg.c_str(), nobody, nogroup), 0);
    }
    ::chmod(place.c_str(), 0555);
    const file_facts before = facts_of(cfg);
    const auto names = names_in(place);
    ASSERT_TRUE(start_in(place, true)) << dump();
    ASSERT_TRUE(to_menus()) << dump();
    ASSERT_TRUE(saved()) << dump();
    EXPECT_TRUE(s().row_text(22).starts_with(saved_line + cfg)) << dump();
    expect_rewritten(before, cfg, true);
    EXPECT_EQ(names_in(place), names);
    quit_cleanly();
    ::chmod(place.c_str(), 0755);
}

// The other situations run as whoever runs the tests.
struct situation {
    const char* name;
    // Makes the files in `place`; returns the path whose bytes Save writes
    // (the link's target, or PLOVIK.CFG).
    std::function<std::string(const std::string& place)> setup;
    bool needs_root;
    bool same_inode;  // in place: the inode stays
    std::vector<std::string> also_rewritten;  // other names of the same file
};

TEST_F(SaveSituations, SavedFilesKeepOwnerGroupModeAndLinks) {
    const situation table[] = {
        {"two hard links",
         [](const std::string& p) {
             write_file(p + "/PLOVIK.CFG", default_cfg());
             ::link((p + "/PLOVIK.CFG").c_str(), (p + "/other-name.cfg").c_str());
             return p + "/PLOVIK.CFG";
         },
         false, true, {"other-name.cfg"}},
        {"symbolic link",
         [](const std::string& p) {
             ::mkdir((p + "/real").c_str(), 0755);
             write_file(p + "/real/target.cfg", default_cfg());
             ::chmod((p + "/real/target.cfg").c_str(), 0640);
             ::symlink("real/target.cfg", (p + "/PLOVIK.CFG").c_str());
             return p + "/real/target.cfg";
         },
         false, false, {}},
        {"another owner's file saved by root",
         [](const std::string& p) {
             write_file(p + "/PLOVIK.CFG", default_cfg());
             ::chown((p + "/PLOVIK.CFG").c_str(), nobody, nogroup);
             ::chmod((p + "/PLOVIK.CFG").c_str(), 0604);
             return p + "/PLOVIK.CFG";
         },
         true, false, {}},
    };
    for (const situation& c : table) {
        SCOPED_TRACE(c.name);
        if (c.needs_root && !root()) {
            std::printf("skipped '%s': only root can make another user's file\n", c.name);
            continue;
        }
        const std::string place = dir_.sub(std::string("case-") + std::to_string(&c - table));
        const std::string file = c.setup(place);
        const file_facts before = facts_of(file);
        std::vector<std::string> names = names_in(place);
        ASSERT_TRUE(start_in(place)) << dump();
        ASSERT_TRUE(to_menus()) << dump();
        ASSERT_TRUE(saved()) << dump();
        expect_rewritten(before, file, c.same_inode);
        for (const std::string& other : c.also_rewritten) expect_rewritten(before, place + "/" + other, true);
        EXPECT_EQ(names_in(place), names) << "a temporary file was left";
        if (file != place + "/PLOVIK.CFG") {
            struct stat st {};
            EXPECT_EQ(::lstat((place + "/PLOVIK.CFG").c_str(), &st), 0);
            EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link was replaced";
            EXPECT_EQ(names_in(place + "/real"), std::vector<std::string>{"target.cfg"});
        }
        quit_cleanly();
        session_.reset();
    }
}

// Another program rewrites the file after start-up: Save asks; any key
// but Y keeps the other program's bytes, Y overwrites them.
TEST_F(SaveSituations, FileChangedOnDiskIsOverwrittenOnlyAfterY) {
    const std::string cfg = work_ + "/PLOVIK.CFG";
    ASSERT_TRUE(write_file(cfg, default_cfg()));
    ASSERT_TRUE(start()) << dump();
    ASSERT_TRUE(to_menus()) << dump();
    const std::string theirs = cfg_with(default_cfg(), {{3, "9.999"}});
    ASSERT_TRUE(write_file(cfg, theirs));
    const file_facts before = facts_of(cfg);

    ASSERT_TRUE(save_shows("PLOVIK.CFG Changed on Disk")) << dump();
    EXPECT_TRUE(s().screen_contains("Overwrite it with these settings?")) << dump();
    ASSERT_TRUE(press_away(key::esc, "Changed on Disk")) << dump();
    EXPECT_FALSE(s().row_text(22).starts_with(saved_line));
    expect_untouched(before, cfg);

    ASSERT_TRUE(press_for(key::enter, "PLOVIK.CFG Changed on Disk")) << dump();  // Save is still highlighted
    ASSERT_TRUE(press_for("y", saved_line)) << dump();
    EXPECT_EQ(read_file(cfg), roundtrip_cfg());
    EXPECT_EQ(names_in(work_), (std::vector<std::string>{"PLOVIK.CFG", "plovik.hlp"}));

    // Saved now: a second Save asks nothing.
    ASSERT_TRUE(press(key::right, [&] { return !s().row_text(22).starts_with(saved_line); })) << dump();
    ASSERT_TRUE(press(key::left, [&] { return bar_item_highlighted(32); })) << dump();
    ASSERT_TRUE(press_for(key::enter, saved_line)) << dump();
    quit_cleanly();
}

// A file-size limit that leaves no room: refused, the old file whole.
TEST_F(SaveSituations, FileSizeLimitKeepsTheOldFile) {
    const std::string cfg = work_ + "/PLOVIK.CFG";
    ASSERT_TRUE(write_file(cfg, default_cfg()));
    const file_facts before = facts_of(cfg);
    ASSERT_TRUE(start_in(work_, false, "ulimit -f 0")) << dump();
    ASSERT_TRUE(to_menus()) << dump();
    expect_refused("File too large");
    expect_untouched(before, cfg);
    EXPECT_EQ(names_in(work_), (std::vector<std::string>{"PLOVIK.CFG", "plovik.hlp"}));
    quit_cleanly();
}

// Root edits a PLOVIK.CFG planted by another user in a sticky, world-writable
// directory; that user swaps in a link to a root-only script before Save.
// The script is untouched and Save says why.
TEST_F(SaveSituations, LinkSwappedInBeforeSaveIsRefused) {
    const std::string shared = dir_.sub("shared");
    ::chmod(shared.c_str(), 01777);
    const std::string cfg = shared + "/PLOVIK.CFG";
    ASSERT_TRUE(write_file(cfg, default_cfg()));
    if (root()) ::chown(cfg.c_str(), nobody, nogroup);
    const std::string script = dir_.sub("private").string() + "/script.sh";
    ASSERT_TRUE(write_file(script, "#!/bin/sh\necho safe\n"));
    ::chmod(script.c_str(), 0700);
    const file_facts script_before = facts_of(script);

    ASSERT_TRUE(start_in(shared)) << dump();
    ASSERT_TRUE(to_menus()) << dump();
    ASSERT_EQ(::unlink(cfg.c_str()), 0);
    ASSERT_EQ(::symlink(script.c_str(), cfg.c_str()), 0);
    if (root()) ::lchown(cfg.c_str(), nobody, nogroup);
    expect_refused("It is now a link");
    expect_untouched(script_before, script);
    EXPECT_EQ(names_in(shared), std::vector<std::string>{"PLOVIK.CFG"});
    quit_cleanly();
}

// A link to a missing file: start-up takes the defaults, Save creates
// nothing where it points.
TEST_F(SaveSituations, DanglingLinkCreatesNothing) {
    const std::string cfg = work_ + "/PLOVIK.CFG";
    const std::string aim = dir_.sub("elsewhere").string() + "/made-by-save.cfg";
    ASSERT_EQ(::symlink(aim.c_str(), cfg.c_str()), 0);
    ASSERT_TRUE(start()) << dump();
    ASSERT_TRUE(to_menus()) << dump();
    expect_refused("A link to a missing file");
    EXPECT_FALSE(file_exists(aim));
    EXPECT_TRUE(names_in(dir_.path().string() + "/elsewhere").empty());
    quit_cleanly();
}

// A PLOVIK.CFG its user may write but not read: a notice after the opening
// screen, and Save asks before replacing the settings it never read.
TEST_F(SaveSituations, UnreadableFileIsToldAndSaveAsks) {
    if (!can_become_nobody()) GTEST_SKIP() << "no setpriv to run as an unprivileged user";
    open_to_all();
    const std::string place = dir_.sub("mine");
    const std::string cfg = place + "/PLOVIK.CFG";
    ASSERT_TRUE(write_file(cfg, cfg_with(default_cfg(), {{3, "7.777"}})));
    ::chmod(cfg.c_str(), 0200);
    if (root()) {
        ASSERT_EQ(::chown(place.c_str(), nobody, nogroup), 0);
        ASSERT_EQ(::chown(cfg.c_str(), nobody, nogroup), 0);
    }
    const file_facts before = facts_of(cfg);
    ASSERT_TRUE(start_in(place, true)) << dump();
    ASSERT_TRUE(press_for(key::esc, "PLOVIK.CFG Could Not Be Read")) << dump();
    EXPECT_TRUE(s().screen_contains("Permission denied")) << dump();
    EXPECT_TRUE(s().screen_contains(cfg)) << dump();
    ASSERT_TRUE(press_away(key::enter, "Could Not Be Read")) << dump();

    ASSERT_TRUE(save_shows("PLOVIK.CFG Was Never Read")) << dump();
    ASSERT_TRUE(press_away("n", "Was Never Read")) << dump();
    expect_untouched(before, cfg);

    ASSERT_TRUE(press_for(key::enter, "PLOVIK.CFG Was Never Read")) << dump();
    ASSERT_TRUE(press_for("y", saved_line)) << dump();
    const file_facts after = facts_of(cfg);
    EXPECT_EQ(after.bytes, default_cfg());
    EXPECT_EQ(after.mode, 0200u);
    EXPECT_EQ(after.uid, before.uid);
    EXPECT_EQ(names_in(place), std::vector<std::string>{"PLOVIK.CFG"});
    quit_cleanly();
}

// An extended attribute and a POSIX ACL stay on the saved file.
TEST_F(SaveSituations, ExtendedAttributesAndAclAreKept) {
    const std::string cfg = work_ + "/PLOVIK.CFG";
    ASSERT_TRUE(write_file(cfg, default_cfg()));
    ::chmod(cfg.c_str(), 0660);
    if (::setxattr(cfg.c_str(), "user.origin", "hand made", 9, 0) != 0)
        GTEST_SKIP() << "this file system takes no user attributes: " << std::strerror(errno);
    const std::string acl = acl_granting(nobody);
    if (::setxattr(cfg.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0)
        GTEST_SKIP() << "this file system takes no ACLs: " << std::strerror(errno);
    const std::string acl_before = xattr_of(cfg, "system.posix_acl_access");
    const file_facts before = facts_of(cfg);

    ASSERT_TRUE(start()) << dump();
    ASSERT_TRUE(to_menus()) << dump();
    ASSERT_TRUE(saved()) << dump();
    expect_rewritten(before, cfg, false);
    EXPECT_EQ(xattr_of(cfg, "user.origin"), "hand made");
    EXPECT_EQ(xattr_of(cfg, "system.posix_acl_access"), acl_before);
    EXPECT_EQ(names_in(work_), (std::vector<std::string>{"PLOVIK.CFG", "plovik.hlp"}));
    quit_cleanly();
}

// Leaving with a setting changed (Compress): the question, and what each
// answer does; with the change undone by hand, no question.
TEST_F(SaveSituations, LeavingWithUnsavedChangesAsks) {
    const std::string cfg = work_ + "/PLOVIK.CFG";
    const struct {
        const char* name;
        const char* leave;  // ESC on the bar, or Enter on Quit
        const char* answer;
        bool written;
    } cases[] = {{"ESC then Y", key::esc, "y", true},
                 {"Quit then N", key::enter, "n", false},
                 {"ESC then ESC stays, Quit then N", key::esc, key::esc, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ::unlink(cfg.c_str());
        ASSERT_TRUE(start()) << dump();
        ASSERT_TRUE(to_menus()) << dump();
        ASSERT_TRUE(press("C", [&] { return bar_item_highlighted(22); })) << dump();
        ASSERT_TRUE(press_for(key::enter, "Compress PLOVIK Output")) << dump();
        ASSERT_TRUE(press(key::enter, [&] { return s().row_text(24).starts_with("Compress Output Only"); })) << dump();
        if (std::string(c.leave) == key::enter) {
            ASSERT_TRUE(press("Q", [&] { return bar_item_highlighted(38); })) << dump();
        }
        ASSERT_TRUE(press_for(c.leave, "Unsaved Changes")) << dump();
        if (std::string(c.answer) == key::esc) {
            ASSERT_TRUE(press_away(c.answer, "Unsaved Changes")) << dump();
            EXPECT_FALSE(s().wait_exit(100).has_value()) << "ESC in the question ended the program";
            ASSERT_TRUE(press_for(key::esc, "Unsaved Changes")) << dump();
            s().send("n");
        } else {
            s().send(c.answer);
        }
        EXPECT_EQ(s().wait_exit(), 0) << dump();
        EXPECT_EQ(mode_faults(s()), "");
        EXPECT_EQ(file_exists(cfg), c.written);
        if (c.written) {
            EXPECT_EQ(read_file(cfg).substr(30, 15), "NO           \r\n");
        }
        session_.reset();
    }

    // Compress, then Sort again: nothing differs, Quit ends at once.
    ASSERT_TRUE(start()) << dump();
    ASSERT_TRUE(to_menus()) << dump();
    ASSERT_TRUE(press("C", [&] { return bar_item_highlighted(22); })) << dump();
    ASSERT_TRUE(press_for(key::enter, "Compress PLOVIK Output")) << dump();
    ASSERT_TRUE(press(key::enter, [&] { return s().row_text(24).starts_with("Compress Output Only"); })) << dump();
    ASSERT_TRUE(press(key::left, [&] { return bar_item_highlighted(16); })) << dump();
    ASSERT_TRUE(press_for(key::enter, "Sort & Compress PLOVIK Output")) << dump();
    ASSERT_TRUE(press(key::enter, [&] { return s().row_text(24).starts_with(text::sort_mode); })) << dump();
    EXPECT_EQ(quit(), 0) << dump();
    EXPECT_FALSE(file_exists(cfg));
}

// Faults no output check can see, made by a library preloaded into plvset.
class SaveFaults : public SaveSituations {
protected:
    bool start_with_fault(const std::string& fault, const std::string& mark = "") {
        session_options o = options();
        o.program = "/usr/bin/env";
        std::string asan = "verify_asan_link_order=0";
        if (const char* given = std::getenv("ASAN_OPTIONS")) asan = std::string(given) + ":" + asan;
        o.args = {std::string("LD_PRELOAD=") + PLV_SAVE_FAULTS, "PLV_FAULT=" + fault, "PLV_FAULT_MARK=" + mark,
                  "ASAN_OPTIONS=" + asan, PLV_BINARY};
        return start(o);
    }
};

// An fsync or a rename that fails: the failure is reported, the old file
// stays whole under each of its names, no temporary file is left.
TEST_F(SaveFaults, FailingFsyncOrRenameKeepsTheOldFile) {
    const struct {
        const char* fault;
        bool second_link;  // two names: written in place
    } cases[] = {{"fsync-fails", false}, {"fsync-fails", true}, {"rename-fails", false}};
    const std::string cfg = work_ + "/PLOVIK.CFG";
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.fault) + (c.second_link ? ", two links" : ""));
        ::unlink((work_ + "/other-name.cfg").c_str());
        ASSERT_TRUE(write_file(cfg, default_cfg()));
        if (c.second_link) {
            ASSERT_EQ(::link(cfg.c_str(), (work_ + "/other-name.cfg").c_str()), 0);
        }
        const file_facts before = facts_of(cfg);
        const auto names = names_in(work_);
        ASSERT_TRUE(start_with_fault(c.fault)) << dump();
        ASSERT_TRUE(to_menus()) << dump();
        expect_refused("Input/output error");
        expect_untouched(before, cfg);
        if (c.second_link) {
            EXPECT_EQ(read_file(work_ + "/other-name.cfg"), default_cfg());
        }
        EXPECT_EQ(names_in(work_), names);
        quit_cleanly();
        session_.reset();
    }
}

// SIGTERM while Save is in the middle of a slow fsync: Save finishes, then
// the signal ends the program; no temporary file is left.
TEST_F(SaveFaults, EndSignalDuringASlowSaveLeavesNoTemporaryFile) {
    const std::string cfg = work_ + "/PLOVIK.CFG";
    ASSERT_TRUE(write_file(cfg, default_cfg()));
    const std::string mark = dir_.path().string() + "/in-fsync";
    ASSERT_TRUE(start_with_fault("fsync-slow", mark)) << dump();
    ASSERT_TRUE(to_menus()) << dump();
    ASSERT_TRUE(save_from_bar()) << dump();
    ASSERT_TRUE(s().wait_until([&] { return file_exists(mark); }, 3000)) << "Save never reached fsync";
    s().signal(SIGTERM);
    const std::optional<int> status = s().wait_exit();
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(*status == 1 || *status == 128 + SIGTERM) << *status;
    EXPECT_EQ(mode_faults(s()), "");
    EXPECT_EQ(names_in(work_), (std::vector<std::string>{"PLOVIK.CFG", "plovik.hlp"}));
    EXPECT_EQ(read_file(cfg), roundtrip_cfg()) << "a Save under way is finished, never torn";
}

}  // namespace
}  // namespace plv::e2e
