/*
 * Makes one open file's extended attributes match another's. Both name lists are taken before
 * anything changes. Attributes the source lacks are removed from the target, then each source
 * value is written onto the target. The listing and reading helpers first ask for the size, then
 * fetch, and retry up to 8 times when the data grew in between.
 */
#include "settings/xattr_copy.h"

#include <sys/xattr.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

namespace plv {

namespace {

// The attribute names of an open file; false when they cannot be listed.
bool names_of(int fd, std::vector<std::string>& names) {
    names.clear();
    for (int tries = 0; tries < 8; ++tries) {
        const ssize_t need = ::flistxattr(fd, nullptr, 0);
        // A file system without attribute support yields an empty list and counts as success; any
        // other listing error fails.
        if (need < 0) return errno == ENOTSUP;  // no attributes on this file system
        std::string list(static_cast<std::size_t>(need), '\0');
        const ssize_t got = ::flistxattr(fd, list.data(), list.size());
        if (got < 0 && errno == ERANGE) continue;  // grew meanwhile
        if (got < 0) return false;
        list.resize(static_cast<std::size_t>(got));
        // The list is zero-separated names; empty pieces are skipped.
        for (std::size_t at = 0; at < list.size();) {
            const std::size_t end = list.find('\0', at);
            const std::size_t stop = end == std::string::npos ? list.size() : end;
            if (stop > at) names.emplace_back(list.substr(at, stop - at));
            at = stop + 1;
        }
        return true;
    }
    return false;
}

bool value_of(int fd, const std::string& name, std::string& value) {
    for (int tries = 0; tries < 8; ++tries) {
        // A size of 0 gives an empty value, which is still copied.
        const ssize_t need = ::fgetxattr(fd, name.c_str(), nullptr, 0);
        if (need < 0) return false;
        value.assign(static_cast<std::size_t>(need), '\0');
        const ssize_t got = ::fgetxattr(fd, name.c_str(), value.data(), value.size());
        if (got < 0 && errno == ERANGE) continue;
        if (got < 0) return false;
        value.resize(static_cast<std::size_t>(got));
        return true;
    }
    return false;
}

}  // namespace

bool copy_xattrs(int from, int to) {
    std::vector<std::string> wanted;
    std::vector<std::string> present;
    if (!names_of(from, wanted) || !names_of(to, present)) return false;
    for (const std::string& name : present) {
        // Removal comes before copying. The first failure returns at once and leaves earlier
        // changes to the target in place.
        if (std::find(wanted.begin(), wanted.end(), name) == wanted.end() && ::fremovexattr(to, name.c_str()) != 0)
            return false;
    }
    std::string value;
    for (const std::string& name : wanted) {
        if (!value_of(from, name, value)) return false;
        // Flags 0 create the attribute or replace an existing one.
        if (::fsetxattr(to, name.c_str(), value.data(), value.size(), 0) != 0) return false;
    }
    return true;
}

}  // namespace plv
