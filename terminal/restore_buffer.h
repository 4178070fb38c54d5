// The bytes that give the terminal back (attributes, keypad, key reporting,
// cursor, ...), composed from parts into fixed storage, so that a signal
// handler can send them without allocating. Another mode that must be
// switched off on every way out is one more part appended.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace plv {

class restore_buffer {
public:
    static constexpr std::size_t capacity = 1024;

    // Appends a part; false, and nothing appended, when it does not fit.
    bool append(std::string_view part) {
        if (part.size() > capacity - size_) return false;
        for (char c : part) bytes_[size_++] = c;
        return true;
    }
    void clear() { size_ = 0; }

    const char* data() const { return bytes_.data(); }
    std::size_t size() const { return size_; }
    std::string_view view() const { return {bytes_.data(), size_}; }

private:
    std::array<char, capacity> bytes_{};
    std::size_t size_ = 0;
};

}  // namespace plv
