// Scratch help files for the help tests, and CR LF text.
#pragma once

#include <string>
#include <string_view>

#include "support/scratch_dir.h"

namespace plv::test {

// A file of the given bytes in a scratch directory, removed afterwards.
class scratch_file {
public:
    explicit scratch_file(const std::string& bytes, const std::string& name = "plovik.hlp")
        : dir_("plvset-help"), path_((dir_ / name).string()) {
        write_file(path_, bytes);
    }

    const std::string& path() const { return path_; }

private:
    scratch_dir dir_;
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
