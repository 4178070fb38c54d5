// The topic index of the help file: the keyword and text offset of every
// topic, in file order, built once by reading the file from start to end.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "help/help_reader.h"

namespace plv {

inline constexpr int max_help_topics = 299;
inline constexpr std::size_t max_topic_keyword = 39;

struct help_topic {
    std::string keyword;  // letters a-z stored in upper case
    long offset = 0;      // file position of the topic's first text byte
};

struct help_index {
    std::vector<help_topic> topics;

    int topic_count() const { return static_cast<int>(topics.size()); }
    // The first topic whose keyword equals the key (a-z compared without
    // regard to case, everything else exactly); nullptr when none does.
    const help_topic* find(std::string_view key) const;
};

// A key in the form keywords are stored in: a-z turned to A-Z, nothing else.
std::string help_keyword_of(std::string_view key);

// Builds the index from the reader's current position to the end of the
// file (or to the 299th topic).
help_index build_help_index(help_reader& file);

// Opens the file and builds its index; nothing when it cannot be opened.
std::optional<help_index> load_help_index(const std::string& path);

}  // namespace plv
