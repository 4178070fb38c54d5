/*
 * Tests find_on_path, which looks up a bare file name first in the current directory and then in
 * each entry of a colon-separated PATH string, and returns an absolute path to a regular file or
 * nothing. Each test runs in a fresh scratch directory holding cwd, a and b, with cwd made current
 * by a guard that SetUp installs and TearDown resets, so relative lookups start from cwd.
 */
#include "settings/file_search.h"

#include <gtest/gtest.h>

#include "support/scratch_dir.h"

namespace plv {
namespace {

using test::cwd_guard;
using test::scratch_dir;
using test::write_file;
namespace fs = std::filesystem;

// Three directories: the current one and two for PATH.
class FindOnPath : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directory(here / "cwd");
        fs::create_directory(here / "a");
        fs::create_directory(here / "b");
        // The guard is emplaced only after cwd exists, because changing into a missing directory
        // would throw.
        guard.emplace(here / "cwd");
    }
    void TearDown() override { guard.reset(); }

    std::string dir(const char* d) const { return (here / d).string(); }
    fs::path file(const char* d, const char* name) const { return here.path() / d / name; }
    std::string path_ab() const { return dir("a") + ":" + dir("b"); }

    scratch_dir here;
    std::optional<cwd_guard> guard;
};

TEST_F(FindOnPath, NothingAnywhere) {
    EXPECT_FALSE(find_on_path("PLOVIK.CFG", path_ab()));
    EXPECT_FALSE(find_on_path("PLOVIK.CFG", ""));
}

TEST_F(FindOnPath, CurrentDirectoryComesFirstAndGivesAnAbsolutePath) {
    write_file(file("cwd", "PLOVIK.CFG"), "x");
    write_file(file("a", "PLOVIK.CFG"), "x");
    EXPECT_EQ(find_on_path("PLOVIK.CFG", path_ab()), file("cwd", "PLOVIK.CFG").string());
}

TEST_F(FindOnPath, PathEntriesInOrderEmptyOnesSkipped) {
    write_file(file("a", "PLOVIK.CFG"), "x");
    write_file(file("b", "PLOVIK.CFG"), "x");
    // The leading, doubled and trailing colons make empty entries; b is listed before a, so the b
    // copy wins although both exist.
    EXPECT_EQ(find_on_path("PLOVIK.CFG", "::" + dir("b") + "::" + dir("a") + ":"),
              file("b", "PLOVIK.CFG").string());
    // An entry naming a directory that does not exist is passed over and does not end the search.
    EXPECT_EQ(find_on_path("PLOVIK.CFG", dir("nowhere") + ":" + path_ab()),
              file("a", "PLOVIK.CFG").string());
}

TEST_F(FindOnPath, RelativePathEntryGivesAnAbsolutePath) {
    write_file(file("b", "PLOVIK.CFG"), "x");
    const auto found = find_on_path("PLOVIK.CFG", "../b");
    ASSERT_TRUE(found);
    EXPECT_TRUE(fs::path(*found).is_absolute());
    // Equivalence is compared because the test fixes only that the path is absolute and names the
    // file in b, not how it is spelt.
    EXPECT_TRUE(fs::equivalent(*found, file("b", "PLOVIK.CFG")));
}

TEST_F(FindOnPath, CaseVariantFoundWhenTheExactNameIsMissing) {
    write_file(file("cwd", "plovik.cfg"), "x");
    EXPECT_EQ(find_on_path("PLOVIK.CFG", ""), file("cwd", "plovik.cfg").string());
    // A variant in the current directory beats the exact name further on.
    write_file(file("a", "PLOVIK.CFG"), "x");
    EXPECT_EQ(find_on_path("PLOVIK.CFG", path_ab()), file("cwd", "plovik.cfg").string());
}

TEST_F(FindOnPath, ExactNameBeatsACaseVariantInTheSameDirectory) {
    write_file(file("a", "Plovik.Cfg"), "x");
    write_file(file("a", "PLOVIK.CFG"), "x");
    write_file(file("a", "plovik.cfg"), "x");
    EXPECT_EQ(find_on_path("PLOVIK.CFG", path_ab()), file("a", "PLOVIK.CFG").string());
    // No spelling of plovik.hlp exists, so a case-blind match must still be on the same name.
    EXPECT_EQ(find_on_path("plovik.hlp", path_ab()), std::nullopt);
    // Several variants and no exact name: the choice does not depend on
    // directory order.
    fs::remove(file("a", "PLOVIK.CFG"));
    EXPECT_EQ(find_on_path("PLOVIK.cfg", path_ab()), file("a", "Plovik.Cfg").string());
}

TEST_F(FindOnPath, OnlyRegularFilesCount) {
    fs::create_directory(file("cwd", "PLOVIK.CFG"));
    fs::create_directory(file("a", "plovik.cfg"));
    // A dangling link under the exact name counts as no file, as do the two directories.
    fs::create_symlink(file("a", "missing"), file("b", "PLOVIK.CFG"));
    EXPECT_FALSE(find_on_path("PLOVIK.CFG", path_ab()));

    write_file(file("b", "real"), "x");
    fs::create_symlink(file("b", "real"), file("b", "plovik.CFG"));
    // A link to a regular file counts, and the path returned is the link's own name.
    EXPECT_EQ(find_on_path("PLOVIK.CFG", path_ab()), file("b", "plovik.CFG").string());
}

TEST_F(FindOnPath, NamesWithASlashAreNotLookedUp) {
    fs::create_directory(file("cwd", "sub"));
    write_file(file("cwd", "sub/PLOVIK.CFG"), "x");
    EXPECT_FALSE(find_on_path("sub/PLOVIK.CFG", ""));
    EXPECT_FALSE(find_on_path("", ""));
}

}  // namespace
}  // namespace plv
