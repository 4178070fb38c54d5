/*
 * Reads a named file whole and lays its text over the start-up defaults: read_whole_file gives the
 * bytes or an errno, and load_settings_text reads them.
 */
#include "settings/config_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "settings/config_file.h"

namespace plv {

file_contents read_whole_file(const std::string& name) {
    // Non-blocking, and regular files only, so that a pipe or a device
    // given by mistake cannot hang the program.
    const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return {std::nullopt, errno};
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        // After a failed fstat st stays zeroed, so S_ISDIR is false and EINVAL is given.
        const int err = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        ::close(fd);
        return {std::nullopt, err};
    }
    std::string bytes;
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n == 0) break;
        if (n < 0) {
            // An interrupted read is retried; any other error drops the bytes read so far.
            if (errno == EINTR) continue;
            const int err = errno;
            ::close(fd);
            return {std::nullopt, err};
        }
        bytes.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return {std::move(bytes), 0};
}

void load_settings_text(settings_block& block, const std::optional<std::string>& text) {
    block.apply_startup_defaults();
    // Without text the block keeps only defaults; settings the text lacks a line for keep theirs.
    if (text) read_settings_text(block, *text);
}

}  // namespace plv
