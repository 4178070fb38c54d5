// Writing PLOVIK.CFG without harming the file it replaces: the file that was
// read is written, or none; its owner, group, mode, hard links, extended
// attributes and ACLs stay; a file changed by someone else since it was
// read is not overwritten without leave.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>

namespace plv {

// Which file: device and inode.
struct file_key {
    dev_t dev = 0;
    ino_t ino = 0;
    friend bool operator==(const file_key&, const file_key&) = default;
};

// A name in a directory, and which directory that was.
struct dir_entry {
    std::string dir;   // absolute path of the directory
    std::string base;  // the name in it
    file_key dir_key;
};

enum class cfg_state : std::uint8_t {
    absent,      // no file was there: Save creates one
    read,        // its settings were read (or written by Save)
    unreadable,  // a file is there but its settings could not be read
};

// What the name of PLOVIK.CFG led to when it was read or last saved.
struct cfg_file {
    std::string name = "PLOVIK.CFG";  // cfg_file_name: the full path found, or the bare name
    std::string path;                 // the absolute path, for the user
    cfg_state state = cfg_state::absent;
    std::string unread_reason;  // why it could not be read

    dir_entry at;             // where the name is
    bool via_link = false;    // the name was a symbolic link
    file_key link;            // that link
    dir_entry target;         // the file the name led to (the name itself without a link)
    file_key file;            // that file
    // Its bytes as last read or written (small files), so that a change by
    // someone else can be told from a mere touch.
    std::optional<std::string> contents;
    off_t size = 0;
    std::int64_t mtime_ns = 0;
};

// What a path leads to now: the name's directory, the link chain, the file.
// `why` says what is wrong when the path cannot be used (empty when fine).
cfg_file inspect_cfg_path(const std::string& name, std::string& why);

// Opens the file `f` leads to for reading, through its directory and never
// through a last-component link: a descriptor, or -1 with f.state set to
// unreadable and f.unread_reason to why.
int open_cfg_for_reading(cfg_file& f);

// Notes what was read: contents (when the file held no more than the limit
// kept), size and modification time of the open file.
void note_cfg_read(cfg_file& f, int fd, const std::string& bytes, bool whole);

// Files up to this size are kept in memory to tell a change on disk.
inline constexpr std::size_t cfg_kept_limit = 1 << 20;

enum class save_status : std::uint8_t {
    saved,
    failed,           // reason says why; the old file is as it was
    changed_on_disk,  // someone changed the file since it was read or saved
    never_read,       // the file's settings were never read
};

struct save_outcome {
    save_status status = save_status::failed;
    std::string reason;
};

// The user's leave for what Save otherwise asks about first.
struct save_leave {
    bool overwrite_changed = false;
    bool replace_unread = false;
};

// Writes `bytes` as the file `f` leads to; on success f describes the file
// as now written. The end signals are held back while it runs, so that no
// temporary file outlives it.
save_outcome write_cfg_file(cfg_file& f, const std::string& bytes, save_leave leave);

}  // namespace plv
