#include "help/help_index.h"

namespace plv {

namespace {

char upper_ascii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

std::string help_keyword_of(std::string_view key) {
    std::string k(key);
    for (char& c : k) c = upper_ascii(c);
    return k;
}

const help_topic* help_index::find(std::string_view key) const {
    const std::string k = help_keyword_of(key);
    for (const help_topic& t : topics)
        if (t.keyword == k) return &t;
    return nullptr;
}

help_index build_help_index(help_reader& file) {
    help_index index;
    // The '@' bytes are taken in pairs wherever they stand; the second of a
    // pair starts a keyword. A stray '@' thus shifts the pairing, as the
    // format intends: '@' belongs in headers only.
    bool first_at_seen = false;
    while (index.topic_count() < max_help_topics) {
        const int c = file.get();
        if (c == help_reader::end_of_file) break;
        if (c != '@') continue;
        if (!first_at_seen) {
            first_at_seen = true;
            continue;
        }
        help_topic topic;
        // The keyword runs to the first control byte, which is dropped; a
        // keyword longer than the field is cut, the rest still skipped.
        for (int k = file.get(); k != help_reader::end_of_file && k >= 32; k = file.get())
            if (topic.keyword.size() < max_topic_keyword)
                topic.keyword.push_back(upper_ascii(static_cast<char>(k)));
        topic.offset = file.tell();
        index.topics.push_back(std::move(topic));
        first_at_seen = false;
    }
    return index;
}

std::optional<help_index> load_help_index(const std::string& path) {
    help_reader file;
    if (!file.open(path)) return std::nullopt;
    return build_help_index(file);
}

}  // namespace plv
