#include "help/help_reader.h"

#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plv {

bool help_reader::open(const std::string& path) {
    close();
    // O_NONBLOCK: opening a FIFO must not wait for a writer. What the path
    // names is checked on the open descriptor, so it cannot change between
    // the check and the reading.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    file_ = ::fdopen(fd, "rb");
    if (file_ == nullptr) ::close(fd);
    return file_ != nullptr;
}

void help_reader::close() {
    if (file_ != nullptr) std::fclose(file_);
    file_ = nullptr;
    base_ = 0;
    len_ = 0;
    next_ = 0;
}

bool help_reader::refill() {
    if (file_ == nullptr) return false;
    base_ += static_cast<long>(len_);
    next_ = 0;
    const auto room = static_cast<std::size_t>(std::max(max_help_file_bytes - base_, 0L));
    len_ = room == 0 ? 0 : std::fread(buf_.data(), 1, std::min(buf_.size(), room), file_);
    // A read error is taken as the end of the file.
    return len_ > 0;
}

int help_reader::get() {
    for (;;) {
        if (next_ == len_ && !refill()) return end_of_file;
        const int c = buf_[next_];
        // Ctrl-Z is not consumed: the file stays ended until a seek.
        if (c == ctrl_z) return end_of_file;
        ++next_;
        if (c != cr) return c;
    }
}

bool help_reader::read_line(std::string& line, std::size_t max_chars) {
    line.clear();
    for (;;) {
        if (line.size() == max_chars) {
            // Full: a line end right behind still belongs to this line, so a
            // line of exactly max_chars does not leave an empty line behind.
            const long here = tell();
            const int c = get();
            if (c == '\n') line.push_back('\n');
            else if (c != end_of_file) seek(here);
            return true;
        }
        const int c = get();
        if (c == end_of_file) return !line.empty();
        line.push_back(static_cast<char>(c));
        if (c == '\n') return true;
    }
}

bool help_reader::seek(long pos) {
    if (file_ == nullptr || pos < 0 || pos > max_help_file_bytes) return false;
    if (pos >= base_ && pos <= base_ + static_cast<long>(len_)) {
        next_ = static_cast<std::size_t>(pos - base_);
        return true;
    }
    if (std::fseek(file_, pos, SEEK_SET) != 0) return false;
    base_ = pos;
    len_ = 0;
    next_ = 0;
    return true;
}

}  // namespace plv
