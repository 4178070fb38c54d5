// Name search for PLOVIK.CFG and plovik.hlp. Both files come from a system
// where names are matched without regard to case, so a differently cased
// name is accepted when the exact one is missing.
#include "settings/file_search.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

namespace plv {

namespace fs = std::filesystem;

namespace {

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool same_ignoring_case(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return lower(x) == lower(y); });
}

bool is_file(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);  // follows symbolic links
}

std::optional<fs::path> find_in(const fs::path& dir, std::string_view name) {
    fs::path exact = dir / fs::path(name);
    if (is_file(exact)) return exact;

    // Plain readdir: a directory along PATH may hold thousands of names, and
    // only the rare one that matches is worth a path object.
    std::vector<std::string> variants;
    DIR* d = ::opendir(dir.c_str());
    if (d == nullptr) return std::nullopt;
    while (const dirent* e = ::readdir(d)) {
        const std::string_view entry(e->d_name);
        if (same_ignoring_case(entry, name) && is_file(dir / entry)) variants.emplace_back(entry);
    }
    ::closedir(d);
    if (variants.empty()) return std::nullopt;
    // Directory order is arbitrary; sorting makes the choice repeatable.
    return dir / *std::min_element(variants.begin(), variants.end());
}

// The path with "." parts dropped; ".." is kept, since a linked directory
// makes it mean something other than the lexical parent.
std::string tidy(const fs::path& p) {
    fs::path out;
    for (const auto& part : p)
        if (!part.empty() && part != ".") out /= part;
    return out.string();
}

}  // namespace

std::optional<std::string> find_on_path(std::string_view name, std::string_view path_env) {
    if (name.empty() || name.find('/') != std::string_view::npos) return std::nullopt;

    std::error_code ec;
    fs::path cwd = fs::current_path(ec);
    if (ec) cwd = ".";

    std::vector<fs::path> dirs{cwd};
    while (true) {
        const std::size_t colon = path_env.find(':');
        std::string_view entry = path_env.substr(0, colon);
        if (!entry.empty()) dirs.push_back(cwd / fs::path(entry));  // absolute entries replace cwd
        if (colon == std::string_view::npos) break;
        path_env.remove_prefix(colon + 1);
    }

    // A directory named twice (or reached through a link, as /bin and
    // /usr/bin often are) holds the same names: search it once.
    std::vector<std::pair<dev_t, ino_t>> searched;
    for (const auto& dir : dirs) {
        struct stat st {};
        if (::stat(dir.c_str(), &st) == 0) {
            const std::pair<dev_t, ino_t> id{st.st_dev, st.st_ino};
            if (std::find(searched.begin(), searched.end(), id) != searched.end()) continue;
            searched.push_back(id);
        }
        if (auto found = find_in(dir, name)) return tidy(*found);
    }
    return std::nullopt;
}

}  // namespace plv
