// Reading and writing PLOVIK.CFG.
#include "settings/config_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include "settings/file_search.h"

namespace plv {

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

}  // namespace

void load_settings(settings_block& block, cfg_file& cfg, std::string_view path_env) {
    const auto found = find_on_path(cfg_default_name, path_env);
    if (found) {
        load_settings_file(block, cfg, *found);
        return;
    }
    block.apply_startup_defaults();
    std::string why;
    cfg = inspect_cfg_path(cfg_default_name, why);
    cfg.name = cfg_default_name;
    cfg.state = cfg_state::absent;
}

void load_settings_file(settings_block& block, cfg_file& cfg, const std::string& name) {
    block.apply_startup_defaults();
    std::string why;
    cfg = inspect_cfg_path(name, why);
    struct stat st {};
    if (::lstat(name.c_str(), &st) != 0 && errno == ENOENT) {
        cfg.name = name;
        cfg.state = cfg_state::absent;
        return;
    }
    if (!why.empty()) {
        cfg.state = cfg_state::unreadable;
        cfg.unread_reason = why;
        return;
    }
    const int fd = open_cfg_for_reading(cfg);
    if (fd < 0) return;
    // Small files are kept whole, to tell a later change on disk; a larger
    // one is read as a stream like any other.
    std::string bytes;
    char buffer[65536];
    while (bytes.size() <= cfg_kept_limit) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    const bool whole = bytes.size() <= cfg_kept_limit;
    note_cfg_read(cfg, fd, bytes, whole);
    if (whole) {
        ::close(fd);
        text_bytes text(bytes);
        read_values(block, text);
        return;
    }
    std::FILE* file = ::lseek(fd, 0, SEEK_SET) == 0 ? ::fdopen(fd, "rb") : nullptr;
    if (file == nullptr) {
        ::close(fd);
        return;
    }
    file_bytes stream(file);
    read_values(block, stream);
    std::fclose(file);
}

void load_settings(settings_block& block, std::string& cfg_file_name, std::string_view path_env) {
    cfg_file cfg;
    load_settings(block, cfg, path_env);
    cfg_file_name = cfg.name;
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

save_outcome save_settings(const settings_block& block, cfg_file& cfg, save_leave leave) {
    return write_cfg_file(cfg, format_settings(block), leave);
}

save_result save_settings(const settings_block& block, const std::string& cfg_file_name) {
    std::string why;
    cfg_file cfg = inspect_cfg_path(cfg_file_name, why);
    if (!why.empty()) return {false, why};
    const save_outcome out = write_cfg_file(cfg, format_settings(block), {true, true});
    return {out.status == save_status::saved, out.reason};
}

}  // namespace plv
