/*
 * Writes a whole buffer to a descriptor, looping over partial writes and waiting in poll(2)
 * whenever the descriptor reports EAGAIN. write_waiting gives no deadline, so it waits as long as
 * needed. write_within turns its millisecond budget into a deadline on the monotonic clock and
 * switches the descriptor to O_NONBLOCK so write(2) itself cannot block. It then restores the
 * flags and errno, so the code it interrupts sees neither change.
 */
#include "terminal/tty_write.h"

#include <cerrno>
#include <ctime>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace plv {

namespace {

long now_ms() {
    timespec t{};
    ::clock_gettime(CLOCK_MONOTONIC, &t);  // async-signal-safe
    // Milliseconds since an arbitrary start; for example 2 s and 500000000 ns give 2500.
    return static_cast<long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// Writes every byte, polling while the terminal is full: without end when
// `until` is negative, else until that moment on the monotonic clock.
// Only async-signal-safe calls.
bool write_until(int fd, const char* data, std::size_t length, long until) {
    while (length > 0) {
        const ssize_t n = ::write(fd, data, length);
        if (n > 0) {
            data += n;
            length -= static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            int wait_ms = -1;
            if (until >= 0) {
                const long left = until - now_ms();
                // Once the deadline has passed, stop with bytes still unwritten.
                if (left <= 0) return false;
                wait_ms = static_cast<int>(left);
            }
            pollfd p{fd, POLLOUT, 0};
            // A poll timeout or EINTR leaves revents at zero, so the loop tries write again, and
            // the deadline check ends it if time is up.
            if (::poll(&p, 1, wait_ms) < 0 && errno != EINTR) return false;
            if ((p.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) return false;
            continue;
        }
        return false;
    }
    return true;
}

}  // namespace

bool write_waiting(int fd, const char* data, std::size_t length) { return write_until(fd, data, length, -1); }

bool write_within(int fd, const char* data, std::size_t length, int max_ms) {
    if (fd < 0) return false;
    // A signal handler must leave errno as the interrupted code had it.
    const int saved_errno = errno;
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0 && (flags & O_NONBLOCK) == 0) ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    const bool all = write_until(fd, data, length, now_ms() + max_ms);
    if (flags >= 0 && (flags & O_NONBLOCK) == 0) ::fcntl(fd, F_SETFL, flags);
    errno = saved_errno;
    return all;
}

}  // namespace plv
