// The help file: any bytes are indexed, then the opening screen and the
// first topics are paged through in the help window as F1 shows them, with
// PgDn and PgUp pressed past both ends. The file goes through a scratch
// file because the help reader reads from a file, keeping true offsets.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "help/help_display.h"
#include "help/help_index.h"
#include "help/help_startup.h"
#include "help/help_system.h"
#include "screen/console.h"
#include "screen/headless_port.h"
#include "screen/key_codes.h"
#include "support/scratch_dir.h"
#include "support/test_env.h"

using namespace plv;

namespace {

// One scratch help file per fuzzing process, removed when it ends.
class scratch_file {
public:
    const std::string& write(const std::uint8_t* data, std::size_t size) {
        std::FILE* f = std::fopen(path_.c_str(), "wb");
        fuzz::check(f != nullptr, "the scratch help file can be written");
        if (size > 0) fuzz::check(std::fwrite(data, 1, size, f) == size, "the scratch help file is written whole");
        std::fclose(f);
        return path_;
    }

private:
    test::scratch_dir dir_{"plv-fuzz-help"};
    std::string path_ = (dir_ / "plovik.hlp").string();
};

// The help file's reading rules over the bytes in memory, to hold the
// buffered reader to: CR bytes skipped, Ctrl-Z ends the file and stays
// unread, positions count every byte.
class model_reader {
public:
    model_reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    int get() {
        while (pos_ < size_) {
            const int c = data_[pos_];
            if (c == 26) return help_reader::end_of_file;
            ++pos_;
            if (c != 13) return c;
        }
        return help_reader::end_of_file;
    }
    bool read_line(std::string& line, std::size_t max_chars) {
        line.clear();
        for (;;) {
            if (line.size() == max_chars) {
                const std::size_t here = pos_;
                const int c = get();
                if (c == '\n') line.push_back('\n');
                else if (c != help_reader::end_of_file) pos_ = here;
                return true;
            }
            const int c = get();
            if (c == help_reader::end_of_file) return !line.empty();
            line.push_back(static_cast<char>(c));
            if (c == '\n') return true;
        }
    }
    long tell() const { return static_cast<long>(pos_); }
    void seek(long pos) { pos_ = static_cast<std::size_t>(pos); }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

// The topics as the format defines them, from the model reader.
std::vector<help_topic> model_topics(const std::uint8_t* data, std::size_t size) {
    model_reader file(data, size);
    std::vector<help_topic> topics;
    bool first_at_seen = false;
    while (topics.size() < static_cast<std::size_t>(max_help_topics)) {
        const int c = file.get();
        if (c == help_reader::end_of_file) break;
        if (c != '@') continue;
        if (!first_at_seen) {
            first_at_seen = true;
            continue;
        }
        help_topic t;
        for (int k = file.get(); k != help_reader::end_of_file && k >= 32; k = file.get())
            if (t.keyword.size() < max_topic_keyword)
                t.keyword.push_back(k >= 'a' && k <= 'z' ? static_cast<char>(k - 32) : static_cast<char>(k));
        t.offset = file.tell();
        topics.push_back(std::move(t));
        first_at_seen = false;
    }
    return topics;
}

// Reading a topic's lines from its offset gives the model's lines, and
// positions taken on the way can be returned to.
void check_lines(help_reader& file, const std::uint8_t* data, std::size_t size, long offset) {
    model_reader model(data, size);
    fuzz::check(file.seek(offset), "a topic offset can be returned to");
    model.seek(offset);
    std::string got, want;
    std::vector<long> marks;
    for (int n = 0; n < 400; ++n) {
        const bool more = file.read_line(got, max_help_line);
        fuzz::check(more == model.read_line(want, max_help_line) && got == want, "lines read as the format says");
        fuzz::check(file.tell() == model.tell(), "tell counts every byte");
        if (!more) break;
        if (n % 7 == 0) marks.push_back(file.tell());
    }
    for (long at : marks) {
        fuzz::check(file.seek(at), "a told position can be returned to");
        model.seek(at);
        fuzz::check(file.read_line(got, max_help_line) == model.read_line(want, max_help_line) && got == want,
                    "a line read after seek is the same line");
    }
}

void check_index(const help_index& index, std::size_t size) {
    fuzz::check(index.topic_count() <= max_help_topics, "at most 299 topics");
    long previous = 0;
    for (const help_topic& t : index.topics) {
        fuzz::check(t.keyword.size() <= max_topic_keyword, "a keyword fits its field");
        for (char c : t.keyword) {
            fuzz::check(static_cast<unsigned char>(c) >= 32, "no control byte in a keyword");
            fuzz::check(c < 'a' || c > 'z', "keywords are stored in upper case");
        }
        fuzz::check(t.offset > previous && t.offset <= static_cast<long>(size), "topic offsets rise within the file");
        previous = t.offset;
        const help_topic* found = index.find(t.keyword);
        fuzz::check(found != nullptr && found->keyword == t.keyword, "every keyword is found");
    }
}

void check_pages(help_reader& file, long offset, std::size_t size) {
    for (int lines : {1, 11, 21}) {
        fuzz::check(file.seek(offset), "a topic offset can be returned to");
        const page_table pages = build_page_table(file, lines);
        fuzz::check(pages.last_page >= 0 && pages.last_page < max_help_pages, "at most 26 pages");
        for (int p = 1; p <= pages.last_page; ++p) {
            const long at = pages.start[static_cast<std::size_t>(p)];
            fuzz::check(at > pages.start[static_cast<std::size_t>(p - 1)] && at <= static_cast<long>(size),
                        "pages start in order within the file");
        }
    }
}

// Pages through whatever show_help puts up, both ways, then leaves it.
void feed_paging(headless_port& port) {
    for (int i = 0; i < max_help_pages + 1; ++i) port.feed({keys::pgdn});
    for (int i = 0; i < max_help_pages + 1; ++i) port.feed({keys::pgup});
    port.feed({keys::esc});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static scratch_file scratch;
    const std::string& path = scratch.write(data, size);

    const auto index = load_help_index(path);
    fuzz::check(index.has_value(), "an existing help file is indexed");
    check_index(*index, size);
    const std::vector<help_topic> want = model_topics(data, size);
    fuzz::check(want.size() == index->topics.size(), "every topic header is found");
    for (std::size_t i = 0; i < want.size(); ++i)
        fuzz::check(want[i].keyword == index->topics[i].keyword && want[i].offset == index->topics[i].offset,
                    "topics are indexed as the format says");

    headless_port port;
    process_env env;
    env.write_stdout = [](std::string_view) {};
    env.exit = [](int status) { throw test::program_exit(status); };
    console con(port, env);
    con.init_screen();
    help_system help(con);
    try {
        load_help(con, help, path);
        register_help(con, help);
        check_lines(help.topic_file(), data, size, 0);
        const auto& topics = help.index().topics;
        for (std::size_t i = 0; i < topics.size(); ++i) {
            check_pages(help.topic_file(), topics[i].offset, size);
            // Lines are read to the end of the file: a few topics suffice.
            if (i < 3 || i + 1 == topics.size()) check_lines(help.topic_file(), data, size, topics[i].offset);
        }

        feed_paging(port);
        show_opening_screen(con, help);

        // F1 on the first topics, and on a key that has no topic.
        std::vector<std::string> asked;
        for (const help_topic& t : help.index().topics) {
            if (asked.size() == 6) break;
            asked.push_back(t.keyword);
        }
        asked.emplace_back("no such topic");
        for (const std::string& key : asked) {
            con.keys.current_help_key = key;
            feed_paging(port);
            help.show_help();
            fuzz::check(con.layer.open_count() == 0, "the help window closes again");
        }
    } catch (const test::program_exit&) {
        fuzz::check(false, "an existing help file never ends the program");
    } catch (const script_exhausted&) {
        fuzz::check(false, "ESC leaves every help page");
    }
    return 0;
}
