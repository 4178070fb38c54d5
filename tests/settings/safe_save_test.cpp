// Save against what happens to PLOVIK.CFG between its reading and Save:
// changes by others, links swapped in, files appearing, and the choice
// between renaming and writing in place.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "settings/config_file.h"
#include "support/scratch_dir.h"

namespace plv {
namespace {

using test::cwd_guard;
using test::read_file;
using test::scratch_dir;
using test::write_file;
namespace fs = std::filesystem;

ino_t inode(const fs::path& p) {
    struct stat st {};
    return ::lstat(p.c_str(), &st) == 0 ? st.st_ino : 0;
}

class SafeSave : public ::testing::Test {
protected:
    void SetUp() override { guard.emplace(here.path()); }
    void TearDown() override { guard.reset(); }

    // Loads the PLOVIK.CFG of the current directory (or the defaults).
    void load() { load_settings(block, cfg, ""); }
    save_outcome save(save_leave leave = {}) { return save_settings(block, cfg, leave); }
    std::string new_bytes() const { return format_settings(block); }

    scratch_dir here;
    std::optional<cwd_guard> guard;
    settings_block block;
    cfg_file cfg;
    const fs::path file = here / "PLOVIK.CFG";
};

// The bytes and the identity are compared, not the time: a touch asks
// nothing, new bytes or a new file in the name's place ask first.
TEST_F(SafeSave, ChangeOnDiskIsToldFromATouch) {
    write_file(file, "PLOVIK CONFIG FILE.  VER 1.0\r\n");
    load();
    ASSERT_EQ(cfg.state, cfg_state::read);

    const timespec times[2] = {{0, UTIME_NOW}, {12345, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
    EXPECT_EQ(save().status, save_status::saved);
    EXPECT_EQ(read_file(file), new_bytes());

    const struct {
        const char* name;
        void (*change)(const fs::path&, const std::string&);
    } changes[] = {
        {"same length, other bytes", [](const fs::path& p, const std::string& b) {
             std::string other = b;
             other[40] = other[40] == 'X' ? 'Y' : 'X';
             write_file(p, other);
         }},
        {"replaced by rename", [](const fs::path& p, const std::string& b) {
             write_file(p.string() + ".new", b);
             fs::rename(p.string() + ".new", p);
         }},
        {"removed", [](const fs::path& p, const std::string&) { fs::remove(p); }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.name);
        c.change(file, new_bytes());
        const std::string theirs = fs::exists(file) ? read_file(file) : "(none)";
        const save_outcome asked = save();
        EXPECT_EQ(asked.status, save_status::changed_on_disk);
        EXPECT_FALSE(asked.reason.empty());
        EXPECT_EQ(fs::exists(file) ? read_file(file) : "(none)", theirs);
        EXPECT_EQ(save({true, false}).status, save_status::saved);
        EXPECT_EQ(read_file(file), new_bytes());
        EXPECT_EQ(save().status, save_status::saved) << "saved once, no question after";
    }
}

// Two names of one file: written in place, both names see the new bytes.
TEST_F(SafeSave, HardLinkedFileIsRewrittenInPlace) {
    write_file(file, "old contents that are longer than the new ones will be, by far: " + std::string(2000, 'x'));
    fs::create_hard_link(file, here / "second");
    const ino_t before = inode(file);
    load();
    ASSERT_EQ(save().status, save_status::saved);
    EXPECT_EQ(inode(file), before);
    EXPECT_EQ(read_file(file), new_bytes());
    EXPECT_EQ(read_file(here / "second"), new_bytes());
    EXPECT_EQ(fs::hard_link_count(file), 2u);
}

// A link where a file was read, another link in place of the one read, or
// a dangling link in place of a file that was absent: nothing is written.
TEST_F(SafeSave, LinksThatWereNotThereAreRefused) {
    write_file(here / "victim", "precious");
    const struct {
        const char* name;
        void (*before)(const scratch_dir&);  // what start-up sees
        void (*swap)(const scratch_dir&);    // what Save finds
        const char* reason;
    } cases[] = {
        {"file swapped for a link", [](const scratch_dir& d) { write_file(d / "PLOVIK.CFG", "mine"); },
         [](const scratch_dir& d) {
             fs::remove(d / "PLOVIK.CFG");
             fs::create_symlink(d / "victim", d / "PLOVIK.CFG");
         },
         "It is now a link, which it was not when read"},
        {"link swapped for another link",
         [](const scratch_dir& d) {
             write_file(d / "mine", "mine");
             fs::create_symlink(d / "mine", d / "PLOVIK.CFG");
         },
         [](const scratch_dir& d) {
             fs::remove(d / "PLOVIK.CFG");
             fs::create_symlink(d / "victim", d / "PLOVIK.CFG");
         },
         "The link "},  // replaced, or (its inode reused) leading elsewhere
        {"dangling link where nothing was", [](const scratch_dir&) {},
         [](const scratch_dir& d) { fs::create_symlink(d / "made-through-link", d / "PLOVIK.CFG"); },
         "A link to a missing file: nothing is created through it"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(here / "PLOVIK.CFG");
        fs::remove(here / "mine");
        c.before(here);
        load();
        c.swap(here);
        const save_outcome out = save({true, true});
        EXPECT_EQ(out.status, save_status::failed);
        EXPECT_TRUE(out.reason.starts_with(c.reason)) << out.reason;
        EXPECT_EQ(read_file(here / "victim"), "precious");
        EXPECT_FALSE(fs::exists(here / "made-through-link"));
    }
}

// A file absent at start-up is created only if still absent: one made
// meanwhile by someone else is not overwritten without leave.
TEST_F(SafeSave, FileAbsentAtStartUpIsCreatedExclusively) {
    load();
    ASSERT_EQ(cfg.state, cfg_state::absent);
    write_file(file, "someone else's");
    EXPECT_EQ(save().status, save_status::changed_on_disk);
    EXPECT_EQ(read_file(file), "someone else's");
    EXPECT_EQ(save({true, false}).status, save_status::saved);
    EXPECT_EQ(read_file(file), new_bytes());

    fs::remove(file);
    load();
    const mode_t mask = ::umask(027);
    EXPECT_EQ(save().status, save_status::saved);
    ::umask(mask);
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(fs::directory_iterator(here.path())->path().filename(), "PLOVIK.CFG");
}

// Attributes come along on the rename way.
TEST_F(SafeSave, ExtendedAttributesComeAlong) {
    write_file(file, "old");
    if (::setxattr(file.c_str(), "user.note", "kept", 4, 0) != 0)
        GTEST_SKIP() << "no user attributes here: " << std::strerror(errno);
    load();
    const ino_t before = inode(file);
    ASSERT_EQ(save().status, save_status::saved);
    EXPECT_NE(inode(file), before) << "expected the rename way";
    char value[16] = {};
    EXPECT_EQ(::getxattr(file.c_str(), "user.note", value, sizeof value), 4);
    EXPECT_STREQ(value, "kept");
    EXPECT_EQ(read_file(file), new_bytes());
}

// A directory's default ACL would give the new file an ACL the old one
// never had; the saved file has the old one's (none).
TEST_F(SafeSave, DefaultAclOfTheDirectoryDoesNotLandOnTheFile) {
    write_file(file, "old");
    ::chmod(file.c_str(), 0640);
    // Owner rw, user 65534 rw, group r, mask rw, others none.
    const std::uint32_t none = 0xFFFFFFFF;
    const std::uint16_t tags[] = {0x01, 0x02, 0x04, 0x10, 0x20};
    const std::uint16_t perms[] = {6, 6, 4, 6, 0};
    const std::uint32_t ids[] = {none, 65534, none, none, none};
    std::string acl(4, '\0');
    const std::uint32_t version = 2;
    std::memcpy(acl.data(), &version, 4);
    for (int i = 0; i < 5; ++i) {
        acl.append(reinterpret_cast<const char*>(&tags[i]), 2);
        acl.append(reinterpret_cast<const char*>(&perms[i]), 2);
        acl.append(reinterpret_cast<const char*>(&ids[i]), 4);
    }
    if (::setxattr(here.path().c_str(), "system.posix_acl_default", acl.data(), acl.size(), 0) != 0)
        GTEST_SKIP() << "no ACLs here: " << std::strerror(errno);
    load();
    ASSERT_EQ(save().status, save_status::saved);
    EXPECT_LT(::getxattr(file.c_str(), "system.posix_acl_access", nullptr, 0), 0) << "the file gained an ACL";
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(read_file(file), new_bytes());
}

}  // namespace
}  // namespace plv
