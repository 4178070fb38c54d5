// Reads the help file as text while keeping true file positions: CR bytes
// are skipped (a line ends with its LF), a Ctrl-Z byte ends the file, and
// tell/seek work in byte positions of the file as stored, CR bytes counted,
// so that offsets recorded while reading can be returned to exactly.
// Only a regular file is read, and only its first max_help_file_bytes: a
// FIFO or a device put in the help file's place cannot hang start-up, and a
// huge file is indexed and shown up to the limit.
#pragma once

#include <array>
#include <cstddef>
#include <cstdio>
#include <string>

namespace plv {

// Where reading the help file stops (16 MiB: the shipped file has 17 KB;
// indexing this much takes well under a second).
inline constexpr long max_help_file_bytes = 16L * 1024 * 1024;

class help_reader {
public:
    static constexpr int end_of_file = -1;

    help_reader() = default;
    ~help_reader() { close(); }
    help_reader(const help_reader&) = delete;
    help_reader& operator=(const help_reader&) = delete;

    // Opens the file for reading from its first byte; false when it cannot
    // be opened or is not a regular file (any file open before is closed
    // either way). The open never waits, whatever the path names.
    bool open(const std::string& path);
    void close();
    bool is_open() const { return file_ != nullptr; }

    // The next byte (0 to 255), or end_of_file at the end of the file, at a
    // Ctrl-Z byte, at the size limit, after a read error, or when no file is
    // open.
    int get();

    // Reads one line into `line`: bytes up to and including the LF, with at
    // most max_chars bytes before the LF; a longer line comes back in pieces
    // of max_chars bytes. False when nothing could be read (end of file).
    bool read_line(std::string& line, std::size_t max_chars);

    // The position of the next byte to be read, counted from 0 at the first
    // byte of the file, CR bytes included. 0 when no file is open.
    long tell() const { return base_ + static_cast<long>(next_); }

    // Moves to a position given by tell() (or any byte position of the file
    // up to the limit). False when no file is open or the position cannot be
    // set.
    bool seek(long pos);

private:
    bool refill();

    static constexpr int ctrl_z = 26;
    static constexpr int cr = 13;

    std::FILE* file_ = nullptr;
    std::array<unsigned char, 4096> buf_{};
    long base_ = 0;          // file position of buf_[0]
    std::size_t len_ = 0;    // bytes held in buf_
    std::size_t next_ = 0;   // index of the next byte in buf_
};

}  // namespace plv
