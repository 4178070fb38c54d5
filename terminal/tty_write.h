// Writing to the terminal in the two ways the program needs: the normal
// path waits until every byte is taken, even from a terminal set to
// O_NONBLOCK; the signal path never blocks for longer than it is given.
#pragma once

#include <cstddef>

namespace plv {

// Writes every byte, waiting with poll(2) whenever the descriptor cannot
// take more (EAGAIN). False when the descriptor fails (closed, hung up).
bool write_waiting(int fd, const char* data, std::size_t length);

// Async-signal-safe: writes what the descriptor takes within max_ms,
// without ever blocking in write(2) (O_NONBLOCK is set for the time of the
// call and put back as it was). True when every byte went out.
bool write_within(int fd, const char* data, std::size_t length, int max_ms);

}  // namespace plv
