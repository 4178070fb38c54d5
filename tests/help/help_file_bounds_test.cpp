// What the help file may be: only a regular file is read, the open never
// waits (a FIFO without a writer, a device), and reading stops at the size
// limit, so that a huge file is indexed and shown up to it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "help/help_index.h"
#include "help/help_reader.h"
#include "help_test_support.h"

namespace plv {
namespace {

using test::scratch_file;

// Ends the test program when an open hangs, instead of waiting for ever.
class hang_guard {
public:
    hang_guard() { ::alarm(10); }
    ~hang_guard() { ::alarm(0); }
    hang_guard(const hang_guard&) = delete;
    hang_guard& operator=(const hang_guard&) = delete;
};

TEST(HelpFileBounds, AnythingButARegularFileIsRefusedAtOnce) {
    scratch_file f("@@OPEN_MENU\nx\n");
    const std::string dir = std::filesystem::path(f.path()).parent_path().string();
    const std::string fifo = dir + "/fifo.hlp";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string sub = dir + "/dir.hlp";
    ASSERT_TRUE(std::filesystem::create_directory(sub));
    const std::string link_to_fifo = dir + "/link.hlp";
    ASSERT_EQ(::symlink(fifo.c_str(), link_to_fifo.c_str()), 0);

    hang_guard guard;
    for (const std::string& path : {fifo, sub, link_to_fifo, std::string("/dev/null"), std::string("/dev/zero")}) {
        SCOPED_TRACE(path);
        help_reader r;
        EXPECT_FALSE(r.open(path));
        EXPECT_FALSE(r.is_open());
        EXPECT_FALSE(load_help_index(path).has_value());
    }
    help_reader r;
    EXPECT_TRUE(r.open(f.path()));
}

// A sparse file larger than the limit: the topics before the limit are
// found, the one behind it is not, and nothing beyond it is read or sought.
TEST(HelpFileBounds, ReadingStopsAtTheSizeLimit) {
    scratch_file f("");
    const std::string near_header = "@@NEAR\ntext\n";
    {
        const int fd = ::open(f.path().c_str(), O_WRONLY);
        ASSERT_GE(fd, 0);
        auto put = [&](long at, const std::string& bytes) {
            ASSERT_EQ(::pwrite(fd, bytes.data(), bytes.size(), at), static_cast<ssize_t>(bytes.size()));
        };
        put(0, "@@FIRST\nfirst\n");
        put(max_help_file_bytes - static_cast<long>(near_header.size()), near_header);
        put(max_help_file_bytes, "@@BEYOND\nbeyond\n");
        ::close(fd);
    }

    const auto index = load_help_index(f.path());
    ASSERT_TRUE(index.has_value());
    EXPECT_NE(index->find("first"), nullptr);
    ASSERT_NE(index->find("near"), nullptr);
    EXPECT_EQ(index->find("beyond"), nullptr);

    help_reader r;
    ASSERT_TRUE(r.open(f.path()));
    ASSERT_TRUE(r.seek(index->find("near")->offset));
    std::string line;
    ASSERT_TRUE(r.read_line(line, 159));
    EXPECT_EQ(line, "text\n");
    EXPECT_FALSE(r.read_line(line, 159)) << "the limit ends the file";
    EXPECT_FALSE(r.seek(max_help_file_bytes + 1));
}

}  // namespace
}  // namespace plv
