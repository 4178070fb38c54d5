// Scratch help files for the help tests, and CR LF text.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace plv::test {

// A file of the given bytes in a scratch directory, removed afterwards.
class scratch_file {
public:
    explicit scratch_file(const std::string& bytes, const std::string& name = "plovik.hlp") {
        std::string tmpl = (std::filesystem::temp_directory_path() / "plvset-help-XXXXXX").string();
        if (::mkdtemp(tmpl.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        dir_ = tmpl;
        path_ = (dir_ / name).string();
        std::ofstream out(path_, std::ios::binary | std::ios::trunc);
        out << bytes;
        if (!out) throw std::runtime_error("cannot write " + path_);
    }
    ~scratch_file() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    scratch_file(const scratch_file&) = delete;
    scratch_file& operator=(const scratch_file&) = delete;

    const std::string& path() const { return path_; }

private:
    std::filesystem::path dir_;
    std::string path_;
};

// The text with every LF preceded by CR, as help files are stored.
inline std::string crlf(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

inline std::string help_fixture(const char* name) {
    return std::string(PLV_SOURCE_DIR) + "/tests/fixtures/help/" + name;
}

}  // namespace plv::test
