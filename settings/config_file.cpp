// Reading and writing PLOVIK.CFG.
#include "settings/config_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>

#include "settings/file_search.h"

namespace plv {

namespace fs = std::filesystem;

namespace {

constexpr int ctrl_z = 26;
constexpr std::size_t max_line = 255;  // a line end counts towards it
constexpr const char* value_tail = "          ";  // ten spaces after each value

// The bytes of an open file, one at a time; EOF at its end or on a read error.
class file_bytes {
public:
    explicit file_bytes(std::FILE* file) : file_(file) {}
    int get() { return std::getc(file_); }

private:
    std::FILE* file_;
};

// The bytes of a text held in memory, with the same EOF at its end.
class text_bytes {
public:
    explicit text_bytes(std::string_view text) : text_(text) {}
    int get() {
        if (next_ == text_.size()) return EOF;
        return static_cast<unsigned char>(text_[next_++]);
    }

private:
    std::string_view text_;
    std::size_t next_ = 0;
};

// Lines of a DOS text file: CR bytes vanish, Ctrl-Z ends the file, and a
// line longer than max_line continues as the next line.
template <class Bytes>
class text_lines {
public:
    explicit text_lines(Bytes& bytes) : bytes_(bytes) {}

    std::optional<std::string> next() {
        std::string line;
        while (!ended_ && line.size() < max_line) {
            const int c = bytes_.get();
            if (c == EOF || c == ctrl_z) {
                ended_ = true;  // a read error ends the file like its end does
            } else if (c != '\r') {
                line.push_back(static_cast<char>(c));
                if (c == '\n') break;
            }
        }
        if (line.empty()) return std::nullopt;
        return line;
    }

private:
    Bytes& bytes_;
    bool ended_ = false;
};

// A value is the first width - 1 characters before the line end, padded
// with spaces. A NUL would end the value early, so it is read as a space:
// every value then keeps its full length.
std::string value_from_line(std::string_view line, int width) {
    if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
    const auto len = static_cast<std::size_t>(width - 1);
    std::string v(line.substr(0, len));
    for (char& c : v)
        if (c == '\0') c = ' ';
    v.resize(len, ' ');
    return v;
}

template <class Bytes>
void read_values(settings_block& block, Bytes& bytes) {
    text_lines<Bytes> lines(bytes);
    if (!lines.next()) return;  // the header, never checked
    for (const auto& f : cfg_field_table()) {
        auto line = lines.next();
        if (!line) return;  // settings without a line keep their defaults
        block.set(f.id, value_from_line(*line, f.width));
    }
}

save_result failure(int err) { return {false, std::strerror(err)}; }

// Follows symbolic links to the file they name, so that Save replaces the
// file and leaves the link in place. A link to a missing file gives that
// file's path.
std::optional<fs::path> resolve_links(fs::path p, int& err) {
    for (int hops = 0; hops <= 40; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(p, ec))) return p;
        fs::path link = fs::read_symlink(p, ec);
        if (ec) {
            err = ec.value();
            return std::nullopt;
        }
        p = p.parent_path() / link;  // an absolute link replaces the whole path
    }
    err = ELOOP;
    return std::nullopt;
}

bool write_all(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

mode_t new_file_mode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
}

}  // namespace

void load_settings(settings_block& block, std::string& cfg_file_name, std::string_view path_env) {
    block.apply_startup_defaults();
    cfg_file_name = cfg_default_name;

    const auto found = find_on_path(cfg_default_name, path_env);
    if (!found) return;
    // Non-blocking so that a pipe put there in the meantime cannot hang the start.
    const int fd = ::open(found->c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return;
    }
    std::FILE* file = ::fdopen(fd, "rb");
    if (file == nullptr) {
        ::close(fd);
        return;
    }
    cfg_file_name = *found;
    file_bytes bytes(file);
    read_values(block, bytes);
    std::fclose(file);
}

void read_settings_text(settings_block& block, std::string_view text) {
    text_bytes bytes(text);
    read_values(block, bytes);
}

std::string format_settings(const settings_block& block) {
    std::string out = cfg_header;
    out += "\r\n";
    for (const auto& f : cfg_field_table()) {
        out += block.value(f.id);
        out += value_tail;
        out += "\r\n";
    }
    out += "END";
    return out;
}

save_result save_settings(const settings_block& block, const std::string& cfg_file_name) {
    int err = 0;
    const auto target = resolve_links(fs::path(cfg_file_name), err);
    if (!target) return failure(err);

    mode_t mode = new_file_mode();
    struct stat old {};
    const bool exists = ::stat(target->c_str(), &old) == 0;
    if (exists) {
        if (S_ISDIR(old.st_mode)) return failure(EISDIR);
        if (!S_ISREG(old.st_mode)) return {false, "Not a regular file"};
        mode = old.st_mode & 07777;
    }

    const fs::path dir = target->has_parent_path() ? target->parent_path() : fs::path(".");
    std::string temp = (dir / (target->filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return failure(errno);

    // Owner and group carry over where the system allows it.
    if (exists && ::fchown(fd, old.st_uid, old.st_gid) != 0) {
        // Refused: the new file stays ours, which still works.
    }
    bool ok = write_all(fd, format_settings(block)) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
    err = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && ::rename(temp.c_str(), target->c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return failure(err);
    }

    // Make the rename itself durable; failing here loses nothing written.
    const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return {true, ""};
}

}  // namespace plv
