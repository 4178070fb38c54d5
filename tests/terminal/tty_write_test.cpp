// Writing to a terminal that does not take output: the normal path waits
// and loses nothing, even on a descriptor set to O_NONBLOCK; the signal
// path gives up after its time and leaves the descriptor's flags as they
// were. A pipe stands in for the terminal.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

#include "terminal/restore_buffer.h"
#include "terminal/tty_write.h"

namespace plv {
namespace {

using namespace std::chrono_literals;

struct pipe_pair {
    int read_end = -1;
    int write_end = -1;
    pipe_pair() {
        int fds[2];
        if (::pipe(fds) == 0) {
            read_end = fds[0];
            write_end = fds[1];
        }
    }
    ~pipe_pair() {
        if (read_end >= 0) ::close(read_end);
        if (write_end >= 0) ::close(write_end);
    }
    pipe_pair(const pipe_pair&) = delete;
    pipe_pair& operator=(const pipe_pair&) = delete;

    // Fills the pipe until it takes nothing more.
    void fill() {
        const int flags = ::fcntl(write_end, F_GETFL);
        ::fcntl(write_end, F_SETFL, flags | O_NONBLOCK);
        const std::string chunk(4096, 'x');
        while (::write(write_end, chunk.data(), chunk.size()) > 0) {
        }
        ::fcntl(write_end, F_SETFL, flags);
    }
};

std::string many_bytes() {
    std::string s;
    for (int i = 0; i < 300000; ++i) s += static_cast<char>('a' + i % 26);
    return s;
}

TEST(TtyWrite, WaitingWriteLosesNothingOnANonBlockingDescriptor) {
    pipe_pair p;
    ::fcntl(p.write_end, F_SETFL, ::fcntl(p.write_end, F_GETFL) | O_NONBLOCK);
    const std::string sent = many_bytes();  // several times what a pipe holds
    std::string got;
    std::thread reader([&] {
        char buffer[1000];
        for (ssize_t n; (n = ::read(p.read_end, buffer, sizeof buffer)) > 0;) {
            got.append(buffer, static_cast<std::size_t>(n));
            std::this_thread::sleep_for(1us);
        }
    });
    EXPECT_TRUE(write_waiting(p.write_end, sent.data(), sent.size()));
    ::close(p.write_end);
    p.write_end = -1;
    reader.join();
    EXPECT_EQ(got.size(), sent.size());
    EXPECT_TRUE(got == sent);
}

TEST(TtyWrite, BoundedWriteGivesUpOnAStalledDescriptorAndKeepsItsFlags) {
    for (bool nonblocking : {false, true}) {
        SCOPED_TRACE(nonblocking ? "O_NONBLOCK" : "blocking");
        pipe_pair p;
        if (nonblocking) ::fcntl(p.write_end, F_SETFL, ::fcntl(p.write_end, F_GETFL) | O_NONBLOCK);
        p.fill();
        const int flags = ::fcntl(p.write_end, F_GETFL);
        const auto began = std::chrono::steady_clock::now();
        EXPECT_FALSE(write_within(p.write_end, "restore", 7, 100));
        const auto took = std::chrono::steady_clock::now() - began;
        EXPECT_GE(took, 90ms);
        EXPECT_LT(took, 1000ms);
        EXPECT_EQ(::fcntl(p.write_end, F_GETFL), flags);
    }
}

TEST(TtyWrite, BoundedWriteSendsEverythingWhenThereIsRoom) {
    pipe_pair p;
    EXPECT_TRUE(write_within(p.write_end, "restore", 7, 100));
    char buffer[16] = {};
    EXPECT_EQ(::read(p.read_end, buffer, sizeof buffer), 7);
    EXPECT_EQ(std::string(buffer), "restore");
}

// The restore bytes are composed from parts; one that would overflow the
// fixed storage is refused whole, so no mode is ever sent cut in half.
TEST(RestoreBuffer, PartsAppendUntilFullAndNeverHalfway) {
    restore_buffer b;
    EXPECT_TRUE(b.append("\x1b[?1l"));
    EXPECT_TRUE(b.append("\x1b[>4m"));
    EXPECT_EQ(b.view(), "\x1b[?1l\x1b[>4m");
    const std::string big(restore_buffer::capacity - b.size(), 'x');
    EXPECT_FALSE(b.append(big + "y"));
    EXPECT_EQ(b.view(), "\x1b[?1l\x1b[>4m");
    EXPECT_TRUE(b.append(big));
    EXPECT_EQ(b.size(), restore_buffer::capacity);
    EXPECT_FALSE(b.append("z"));
    b.clear();
    EXPECT_EQ(b.size(), 0u);
}

}  // namespace
}  // namespace plv
