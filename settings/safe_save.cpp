// Save's two ways of replacing PLOVIK.CFG:
// - rename: a new file beside the old one, given the old one's owner, group,
//   mode and attributes, made durable and renamed over it. A half-written
//   file is never seen. Taken when the file has one link, the directory may
//   be written and everything can be given back.
// - in place: room for the new bytes is reserved first, then they are
//   written, the file cut to length and made durable; a failure before the
//   write leaves the old bytes, a failure after it puts them back. Taken
//   for files with several links, in directories the user may not write,
//   and where owner, group or attributes could not be given back.
// Every step goes through a descriptor of the directory, checked to be the
// one seen when the file was read, and opens the last component without
// following links.
#include "settings/safe_save.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "settings/signal_hold.h"
#include "settings/xattr_copy.h"

namespace plv {

namespace fs = std::filesystem;

namespace {

constexpr const char* why_link_missing = "A link to a missing file: nothing is created through it";
constexpr const char* why_foreign_link = "A link owned by another user in a shared directory";
constexpr const char* why_new_link = "It is now a link, which it was not when read";
constexpr const char* why_link_replaced = "The link was replaced since it was read";
constexpr const char* why_link_moved = "The link leads elsewhere than when it was read";
constexpr const char* why_dir_replaced = "Its directory was moved or replaced";
constexpr const char* why_not_regular = "Not a regular file";
constexpr const char* why_swapped = "It was swapped for another file during Save";
constexpr const char* why_foreign_links = "It was replaced by a file with other links";

file_key key_of(const struct stat& st) { return {st.st_dev, st.st_ino}; }

std::int64_t mtime_of(const struct stat& st) {
    return static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

std::string reason(int err) { return std::strerror(err); }

std::string not_regular(const struct stat& st) { return S_ISDIR(st.st_mode) ? reason(EISDIR) : why_not_regular; }

// Closes a descriptor when it goes.
class fd_guard {
public:
    explicit fd_guard(int fd = -1) : fd_(fd) {}
    ~fd_guard() { reset(); }
    fd_guard(const fd_guard&) = delete;
    fd_guard& operator=(const fd_guard&) = delete;
    int get() const { return fd_; }
    void reset(int fd = -1) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }
    // Closes now and reports the close's own failure.
    int close_now() {
        const int r = fd_ >= 0 ? ::close(fd_) : 0;
        fd_ = -1;
        return r;
    }

private:
    int fd_;
};

dir_entry split(const fs::path& p) {
    dir_entry e;
    e.dir = p.has_parent_path() ? p.parent_path().string() : std::string("/");
    e.base = p.filename().string();
    return e;
}

fs::path absolute_of(const std::string& name) {
    const fs::path p(name);
    if (p.is_absolute()) return p;
    std::error_code ec;
    const fs::path cwd = fs::current_path(ec);
    return ec ? p : cwd / p;
}

// A link that the kernel's protected-symlink rule would not follow: in a
// sticky, world-writable directory, owned by neither us nor the directory's
// owner. Someone else could point it anywhere.
bool foreign_link_in_shared_dir(const struct stat& link, const std::string& dir) {
    struct stat d {};
    if (::stat(dir.c_str(), &d) != 0) return false;
    const bool shared = (d.st_mode & S_ISVTX) != 0 && (d.st_mode & S_IWOTH) != 0;
    return shared && link.st_uid != ::geteuid() && link.st_uid != d.st_uid;
}

// Opens a directory that must be the one seen before; -1 with the reason.
int open_dir(const dir_entry& e, std::string& why) {
    const int fd = ::open(e.dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        why = reason(errno);
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || key_of(st) != e.dir_key) {
        ::close(fd);
        why = why_dir_replaced;
        return -1;
    }
    return fd;
}

bool write_at(int fd, const std::string& bytes, off_t from) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, from + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Up to limit + 1 bytes of an open file from its start.
std::string read_some(int fd, std::size_t limit) {
    std::string out;
    char buffer[65536];
    while (out.size() <= limit) {
        const ssize_t n = ::pread(fd, buffer, sizeof buffer, static_cast<off_t>(out.size()));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        out.append(buffer, static_cast<std::size_t>(n));
    }
    return out;
}

// A fresh, unused name beside `base` in the directory, opened for writing.
int create_temp(int dir, const std::string& base, std::string& temp) {
    static constexpr char digits[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    for (int tries = 0; tries < 100; ++tries) {
        unsigned char random[6];
        if (::getrandom(random, sizeof random, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof random)) {
            const auto t = static_cast<unsigned>(::getpid()) * 2654435761u + static_cast<unsigned>(tries);
            for (std::size_t i = 0; i < sizeof random; ++i) random[i] = static_cast<unsigned char>(t >> (i * 5));
        }
        temp = base + ".";
        for (unsigned char c : random) temp += digits[c % (sizeof digits - 1)];
        const int fd = ::openat(dir, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

void sync_dir(int dir) { ::fsync(dir); }  // a failure here loses nothing written

save_outcome failed(std::string why) { return {save_status::failed, std::move(why)}; }
save_outcome saved() { return {save_status::saved, ""}; }

// What the file just written is, taken before the step that makes it
// final; noted in f only once Save has succeeded.
struct stat stat_of(int fd) {
    struct stat st {};
    ::fstat(fd, &st);
    return st;
}

void note_written(cfg_file& f, const struct stat& st, const std::string& bytes) {
    f.file = key_of(st);
    f.size = st.st_size;
    f.mtime_ns = mtime_of(st);
    f.state = cfg_state::read;
    f.unread_reason.clear();
    if (bytes.size() <= cfg_kept_limit) f.contents = bytes;
    else f.contents.reset();
}

// A file where there was none: claimed with O_EXCL, so that nothing there
// (a dangling link above all) is ever written through.
save_outcome create_new(cfg_file& f, int dir, const dir_entry& where, const std::string& bytes) {
    const int fd = ::openat(dir, where.base.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        const int err = errno;
        struct stat st {};
        if (err == EEXIST && ::fstatat(dir, where.base.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode))
            return failed(why_link_missing);
        return failed(reason(err));
    }
    fd_guard file(fd);
    struct stat mine {};
    ::fstat(fd, &mine);
    int err = ::posix_fallocate(fd, 0, static_cast<off_t>(bytes.size()));
    if (err == 0 && !write_at(fd, bytes, 0)) err = errno;
    if (err == 0 && ::fsync(fd) != 0) err = errno;
    const struct stat written = stat_of(fd);
    if (err == 0 && file.close_now() != 0) err = errno;
    if (err != 0) {
        // Take back only the file made here.
        struct stat now {};
        if (::fstatat(dir, where.base.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 && key_of(now) == key_of(mine))
            ::unlinkat(dir, where.base.c_str(), 0);
        return failed(reason(err));
    }
    sync_dir(dir);
    note_written(f, written, bytes);
    f.target = where;
    return saved();
}

// The rename way; false in `tried` when it cannot keep everything, so that
// the caller writes in place instead.
save_outcome replace_by_rename(cfg_file& f, int dir, const std::string& base, int old_fd, const struct stat& old,
                               const std::string& bytes, bool& tried) {
    tried = false;
    if (old.st_nlink != 1 || ::faccessat(dir, ".", W_OK | X_OK, AT_EACCESS) != 0) return failed("");
    std::string temp;
    fd_guard file(create_temp(dir, base, temp));
    if (file.get() < 0) return failed("");
    const bool kept = ::fchown(file.get(), old.st_uid, old.st_gid) == 0 &&
                      ::fchmod(file.get(), old.st_mode & 07777) == 0 && copy_xattrs(old_fd, file.get());
    if (!kept) {
        file.reset();
        ::unlinkat(dir, temp.c_str(), 0);
        return failed("");
    }
    tried = true;
    int err = 0;
    if (!write_at(file.get(), bytes, 0)) err = errno;
    if (err == 0 && ::fsync(file.get()) != 0) err = errno;
    const struct stat written = stat_of(file.get());
    if (err == 0 && file.close_now() != 0) err = errno;
    if (err == 0 && ::renameat(dir, temp.c_str(), dir, base.c_str()) != 0) err = errno;
    if (err != 0) {
        file.reset();
        ::unlinkat(dir, temp.c_str(), 0);
        return failed(reason(err));
    }
    sync_dir(dir);
    note_written(f, written, bytes);
    return saved();
}

// The in-place way. `old_bytes` (when known) are put back if the write
// fails once started.
save_outcome rewrite_in_place(cfg_file& f, int dir, const std::string& base, const struct stat& old,
                              const std::optional<std::string>& old_bytes, const std::string& bytes) {
    fd_guard file(::openat(dir, base.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0) return failed(reason(errno));
    struct stat now {};
    if (::fstat(file.get(), &now) != 0 || key_of(now) != key_of(old)) return failed(why_swapped);
    const int room = ::posix_fallocate(file.get(), 0, static_cast<off_t>(bytes.size()));
    if (room != 0) return failed(reason(room));
    int err = 0;
    if (!write_at(file.get(), bytes, 0)) err = errno;
    if (err == 0 && ::ftruncate(file.get(), static_cast<off_t>(bytes.size())) != 0) err = errno;
    if (err == 0 && ::fsync(file.get()) != 0) err = errno;
    if (err != 0) {
        if (old_bytes && write_at(file.get(), *old_bytes, 0)) {
            (void)!::ftruncate(file.get(), static_cast<off_t>(old_bytes->size()));
            ::fsync(file.get());
        }
        return failed(reason(err));
    }
    const struct stat written = stat_of(file.get());
    if (file.close_now() != 0) return failed(reason(errno));
    note_written(f, written, bytes);
    return saved();
}

// What is wrong with the name's link now, or "" when it still leads to the
// file it led to when read.
std::string check_link(const cfg_file& f, const struct stat& now) {
    if (!S_ISLNK(now.st_mode) || key_of(now) != f.link) return why_link_replaced;
    if (foreign_link_in_shared_dir(now, f.at.dir)) return why_foreign_link;
    std::string why;
    const cfg_file again = inspect_cfg_path(f.name, why);
    if (!why.empty()) return why;
    if (again.target.dir != f.target.dir || again.target.base != f.target.base) return why_link_moved;
    return "";
}

}  // namespace

cfg_file inspect_cfg_path(const std::string& name, std::string& why) {
    why.clear();
    cfg_file f;
    f.name = name;
    const fs::path abs = absolute_of(name);
    f.path = abs.string();
    f.at = split(abs);
    struct stat st {};
    if (::stat(f.at.dir.c_str(), &st) != 0) {
        why = reason(errno);
        return f;
    }
    f.at.dir_key = key_of(st);
    f.target = f.at;

    if (::lstat(f.path.c_str(), &st) != 0) {
        if (errno != ENOENT) why = reason(errno);
        return f;  // absent
    }
    if (S_ISLNK(st.st_mode)) {
        f.via_link = true;
        f.link = key_of(st);
        fs::path at = abs;
        for (int hops = 0; S_ISLNK(st.st_mode); ++hops) {
            if (hops == 40) {
                why = reason(ELOOP);
                return f;
            }
            if (foreign_link_in_shared_dir(st, at.parent_path().string())) {
                why = why_foreign_link;
                return f;
            }
            std::error_code ec;
            const fs::path to = fs::read_symlink(at, ec);
            if (ec) {
                why = reason(ec.value());
                return f;
            }
            at = at.parent_path() / to;  // an absolute link replaces the whole path
            if (::lstat(at.c_str(), &st) != 0) {
                why = errno == ENOENT ? why_link_missing : reason(errno);
                return f;
            }
        }
        f.target = split(at);
        struct stat d {};
        if (::stat(f.target.dir.c_str(), &d) != 0) {
            why = reason(errno);
            return f;
        }
        f.target.dir_key = key_of(d);
    }
    if (!S_ISREG(st.st_mode)) {
        why = not_regular(st);
        return f;
    }
    f.state = cfg_state::read;
    f.file = key_of(st);
    f.size = st.st_size;
    f.mtime_ns = mtime_of(st);
    return f;
}

int open_cfg_for_reading(cfg_file& f) {
    std::string why;
    const fd_guard dir(open_dir(f.target, why));
    int fd = -1;
    if (dir.get() >= 0) {
        fd = ::openat(dir.get(), f.target.base.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) why = reason(errno);
    }
    struct stat st {};
    if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || key_of(st) != f.file)) {
        ::close(fd);
        fd = -1;
        why = why_swapped;
    }
    if (fd < 0) {
        f.state = cfg_state::unreadable;
        f.unread_reason = why;
    }
    return fd;
}

void note_cfg_read(cfg_file& f, int fd, const std::string& bytes, bool whole) {
    struct stat st {};
    if (::fstat(fd, &st) == 0) {
        f.size = st.st_size;
        f.mtime_ns = mtime_of(st);
    }
    f.state = cfg_state::read;
    if (whole) f.contents = bytes;
    else f.contents.reset();
}

save_outcome write_cfg_file(cfg_file& f, const std::string& bytes, save_leave leave) {
    const signal_hold hold;

    std::string why;
    const fd_guard at_dir(open_dir(f.at, why));
    if (at_dir.get() < 0) return failed(why);
    struct stat here {};
    const bool present = ::fstatat(at_dir.get(), f.at.base.c_str(), &here, AT_SYMLINK_NOFOLLOW) == 0;
    if (!present && errno != ENOENT) return failed(reason(errno));

    if (f.state == cfg_state::absent || (!present && !f.via_link)) {
        if (!present) {
            // Absent then and now; or the file read was removed meanwhile.
            if (f.state != cfg_state::absent && !leave.overwrite_changed)
                return {save_status::changed_on_disk, "It has been removed since PLVSET read or saved it."};
            return create_new(f, at_dir.get(), f.at, bytes);
        }
        if (S_ISLNK(here.st_mode)) {
            struct stat target {};
            return failed(::stat(f.path.c_str(), &target) != 0 ? why_link_missing : why_new_link);
        }
    }

    // The directory and the name of the file itself.
    fd_guard target_dir;
    int dir = at_dir.get();
    struct stat old = here;
    if (f.via_link) {
        if (!present) return failed(reason(ENOENT));
        const std::string link_fault = check_link(f, here);
        if (!link_fault.empty()) return failed(link_fault);
        target_dir.reset(open_dir(f.target, why));
        if (target_dir.get() < 0) return failed(why);
        dir = target_dir.get();
        if (::fstatat(dir, f.target.base.c_str(), &old, AT_SYMLINK_NOFOLLOW) != 0)
            return failed(errno == ENOENT ? why_link_missing : reason(errno));
    } else if (f.state != cfg_state::absent && S_ISLNK(here.st_mode)) {
        return failed(why_new_link);
    }
    if (S_ISLNK(old.st_mode)) return failed(why_link_moved);
    if (!S_ISREG(old.st_mode)) return failed(not_regular(old));
    const std::string& base = f.target.base;

    // The owner's word first: a file we may not write is never replaced.
    if (::faccessat(dir, base.c_str(), W_OK, AT_EACCESS) != 0) return failed(reason(errno));

    fd_guard old_fd(::openat(dir, base.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    const bool readable = old_fd.get() >= 0;
    if (!readable) old_fd.reset(::openat(dir, base.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (old_fd.get() < 0) return failed(reason(errno));
    struct stat opened {};
    if (::fstat(old_fd.get(), &opened) != 0 || key_of(opened) != key_of(old)) return failed(why_swapped);
    old = opened;

    const bool same_file = f.state != cfg_state::absent && key_of(old) == f.file;
    std::optional<std::string> on_disk;
    if (readable) {
        std::string now = read_some(old_fd.get(), cfg_kept_limit);
        if (now.size() <= cfg_kept_limit) on_disk = std::move(now);
    }

    if (f.state == cfg_state::unreadable && !leave.replace_unread) return {save_status::never_read, f.unread_reason};
    if (f.state != cfg_state::unreadable && !leave.overwrite_changed) {
        if (f.state == cfg_state::absent)
            return {save_status::changed_on_disk, "It has been made by another program since PLVSET started."};
        bool changed = !same_file || old.st_size != f.size;
        if (!changed && f.contents && on_disk) changed = *on_disk != *f.contents;
        else if (!changed) changed = mtime_of(old) != f.mtime_ns;
        if (changed) return {save_status::changed_on_disk, "It has been changed since PLVSET read or saved it."};
    }

    bool tried = false;
    save_outcome out = replace_by_rename(f, dir, base, old_fd.get(), old, bytes, tried);
    if (!tried) {
        // Never write into a file other than the one read, if that could
        // reach another name of it.
        if (!same_file && old.st_nlink > 1) return failed(why_foreign_links);
        out = rewrite_in_place(f, dir, base, old, on_disk, bytes);
    }
    return out;
}

}  // namespace plv
