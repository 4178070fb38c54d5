// Scratch directories for tests, fuzz targets and benchmarks, a guard that
// runs code in a directory and goes back to where it was, and whole-file
// reading and writing.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>

namespace plv::test {

namespace fs = std::filesystem;

// A fresh directory under the system's temporary directory, removed with
// everything in it at the end.
class scratch_dir {
public:
    explicit scratch_dir(const std::string& prefix = "plvset") {
        std::string tmpl = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (::mkdtemp(tmpl.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = tmpl;
    }
    ~scratch_dir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    scratch_dir(const scratch_dir&) = delete;
    scratch_dir& operator=(const scratch_dir&) = delete;

    const fs::path& path() const { return path_; }
    fs::path operator/(const std::string& name) const { return path_ / name; }
    // A subdirectory, made when missing.
    fs::path sub(const std::string& name) const {
        const fs::path p = path_ / name;
        std::error_code ec;
        fs::create_directories(p, ec);
        return p;
    }

private:
    fs::path path_;
};

class cwd_guard {
public:
    explicit cwd_guard(const fs::path& dir) : old_(fs::current_path()) { fs::current_path(dir); }
    ~cwd_guard() {
        std::error_code ec;
        fs::current_path(old_, ec);
    }
    cwd_guard(const cwd_guard&) = delete;
    cwd_guard& operator=(const cwd_guard&) = delete;

private:
    fs::path old_;
};

inline void write_file(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out) throw std::runtime_error("cannot write " + p.string());
}

inline std::string read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + p.string());
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// For code that polls a file another process writes: its bytes, or "" while
// it does not exist; and a write that reports failure instead of throwing.
inline std::string read_file_or_empty(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline bool try_write_file(const fs::path& p, std::string_view bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace plv::test
