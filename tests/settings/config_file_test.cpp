/*
 * Loading and saving of the settings file, each test in a scratch directory made current.
 * load_settings starts from the startup defaults, looks for PLOVIK.CFG (also in lower case) in the
 * current directory and then along a search list, and reports the name it found or the bare name.
 * It reads a header line, then one value line per cfg_field_table entry. read_settings_text
 * applies the same reading rules to text in memory. save_settings writes format_settings output to
 * the reported name, keeping links and permission bits and leaving the old file in place when the
 * write fails.
 */
#include "settings/config_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <random>

#include "support/scratch_dir.h"

namespace plv {
namespace {

using test::cwd_guard;
using test::read_file;
using test::scratch_dir;
using test::write_file;
namespace fs = std::filesystem;

std::string fixture(const char* name) {
    // Expected files are read from the source tree's tests/fixtures directory, found through
    // PLV_SOURCE_DIR.
    return read_file(fs::path(PLV_SOURCE_DIR) / "tests" / "fixtures" / name);
}

settings_block defaults() {
    // The reference block that a load with no file, or with missing lines, must match.
    settings_block b;
    b.apply_startup_defaults();
    return b;
}

// A file's 35 value lines, each the given text, joined by `eol`.
std::string file_with(const std::vector<std::string>& values, const std::string& eol = "\r\n",
                      const std::string& header = cfg_header) {
    // The header, each value, then END with no line end after it.
    std::string s = header + eol;
    for (const auto& v : values) s += v + eol;
    return s + "END";
}

// The values of the default file, as they come back after one load.
std::vector<std::string> padded_default_values() {
    std::vector<std::string> v;
    const settings_block b = defaults();
    for (const auto& f : cfg_field_table()) {
        // Each value is padded with spaces to width - 1 characters, as a load leaves it, and
        // followed by the ten spaces a save writes. Only a value shorter than that, such as the
        // 11-character default_output_file, gains from the padding.
        std::string s = b.value(f.id);
        s.resize(static_cast<std::size_t>(f.width - 1), ' ');
        v.push_back(s + "          ");
    }
    return v;
}

std::vector<std::string> files_in(const fs::path& dir) {
    std::vector<std::string> names;
    // The listing is sorted so that comparisons do not depend on directory order.
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Every test runs in an empty current directory with an empty PATH unless
// it says otherwise.
class ConfigFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The cwd subdirectory starts empty, so a file found there is one the test wrote.
        fs::create_directory(here / "cwd");
        guard.emplace(here / "cwd");
    }
    void TearDown() override { guard.reset(); }

    fs::path cwd() const { return here / "cwd"; }
    fs::path cfg() const { return cwd() / "PLOVIK.CFG"; }

    // Loads from a PLOVIK.CFG in the current directory holding `bytes`.
    settings_block load_bytes(const std::string& bytes) {
        // The search list is empty, so the file must be found in the current directory, and name
        // must come back as its full path.
        write_file(cfg(), bytes);
        settings_block b;
        load_settings(b, name, "");
        EXPECT_EQ(name, cfg().string());
        return b;
    }

    scratch_dir here;
    std::optional<cwd_guard> guard;
    std::string name;
};

TEST_F(ConfigFile, NoFileGivesDefaultsAndTheBareName) {
    settings_block b;
    // The block is spoiled with '#' so that the checks prove a load without any file writes the
    // defaults into every value.
    std::memset(b.field(setting_id::nearzeromovedelta), '#', settings_block::size);
    load_settings(b, name, (here / "nowhere").string());
    // The bare name means a later save creates the file in the current directory, as the first
    // save in the next test does.
    EXPECT_EQ(name, "PLOVIK.CFG");
    EXPECT_EQ(b, defaults());
    for (const auto& s : setting_table()) {
        // Every value comes back width - 1 long, except default_output_file, whose startup value
        // is 11 characters.
        const std::size_t len = s.id == setting_id::default_output_file ? 11 : std::size_t(s.width - 1);
        EXPECT_EQ(b.value(s.id).size(), len) << s.name;
    }
}

TEST_F(ConfigFile, FirstSaveWritesTheDefaultFileThenItBecomesStable) {
    settings_block b;
    load_settings(b, name, "");
    // The first save writes the defaults as they start, in 595 bytes. After one reload the padded
    // values give 597 bytes, and from then on load and save change nothing.
    ASSERT_TRUE(save_settings(b, name).ok);
    const std::string first = read_file(cfg());
    EXPECT_EQ(first.size(), 595u);
    EXPECT_EQ(first, fixture("plovik_default.cfg"));

    load_settings(b, name, "");
    EXPECT_EQ(name, cfg().string());
    ASSERT_TRUE(save_settings(b, name).ok);
    const std::string second = read_file(cfg());
    EXPECT_EQ(second.size(), 597u);
    EXPECT_EQ(second, fixture("plovik_roundtrip.cfg"));
    EXPECT_EQ(second, file_with(padded_default_values()));

    load_settings(b, name, "");
    ASSERT_TRUE(save_settings(b, name).ok);
    EXPECT_EQ(read_file(cfg()), second);
}

TEST_F(ConfigFile, ValuesAreWrittenAsTheyAre) {
    settings_block b = defaults();
    b.set(setting_id::sort_mode, "NO ");
    b.set(setting_id::max_rel_move, " 5");
    b.set(setting_id::zip_file, "");
    ASSERT_TRUE(save_settings(b, "PLOVIK.CFG").ok);
    const std::string text = read_file(cfg());
    // The header and CRLF take the first 30 bytes, so the sort_mode line starts at 30. It is
    // written as "NO " plus ten spaces and CRLF, 15 bytes, with no padding to the field's width.
    // The empty zip_file leaves only the ten spaces before END.
    EXPECT_EQ(text.substr(30, 15), "NO           \r\n");
    EXPECT_EQ(text.substr(45, 14), " 5          \r\n");
    EXPECT_EQ(text.substr(text.size() - 15), "          \r\nEND");
}

TEST_F(ConfigFile, FileOnlyAlongPathIsReadAndRewrittenThere) {
    fs::create_directory(here / "etc");
    const fs::path there = here / "etc" / "PLOVIK.CFG";
    std::vector<std::string> values = padded_default_values();
    values[0] = "NO           ";
    write_file(there, file_with(values));

    settings_block b;
    // The empty entry between the two colons is passed over. The file is found in etc, and the
    // name reports its full path there.
    load_settings(b, name, (here / "nowhere").string() + "::" + (here / "etc").string());
    EXPECT_EQ(name, there.string());
    EXPECT_EQ(b.value(setting_id::sort_mode), "NO ");

    b.set(setting_id::lt_divider, "3.500");
    ASSERT_TRUE(save_settings(b, name).ok);
    EXPECT_FALSE(fs::exists(cfg()));
    // The eighth value line holds lt_divider. The save rewrites the file where it was found and
    // creates nothing in the current directory.
    values[7] = "3.500          ";
    EXPECT_EQ(read_file(there), file_with(values));
}

TEST_F(ConfigFile, CaseVariantOfTheNameIsRead) {
    write_file(cwd() / "plovik.cfg", file_with(std::vector<std::string>(35, "0")));
    settings_block b;
    load_settings(b, name, "");
    EXPECT_EQ(name, (cwd() / "plovik.cfg").string());
    // The single "0" is padded with spaces to max_rel_move's five characters.
    EXPECT_EQ(b.value(setting_id::max_rel_move), "0    ");
}

// Reading rules, each shown on a small file and the settings it gives.
struct read_case {
    // A label for SCOPED_TRACE, the file's bytes, and the settings to check, only the ones named.
    const char* what;
    std::string bytes;
    std::vector<std::pair<setting_id, std::string>> expect;
};

std::string lines(const std::vector<std::string>& ls, const std::string& eol = "\n") {
    std::string s;
    for (const auto& l : ls) s += l + eol;
    return s;
}

std::vector<read_case> read_cases() {
    using id = setting_id;
    // 300 characters split into a 255-character line and a 45-character one. The first gives
    // sort_mode "777", the second gives max_rel_move "77777", and "x" falls to the third value.
    const std::string long_line(300, '7');
    return {
        {"bare LF", lines({"hdr", "NO ", "12345"}),
         {{id::sort_mode, "NO "}, {id::max_rel_move, "12345"}}},
        {"CR anywhere is dropped", "hdr\r\nN\rO\r\r\n1\r2\r\n",
         {{id::sort_mode, "NO "}, {id::max_rel_move, "12   "}}},
        {"short line padded", lines({"h", "Y", "", "0.01"}),
         {{id::sort_mode, "Y  "}, {id::max_rel_move, "     "}, {id::nearzeromovedelta, "0.01 "}}},
        {"long line cut", lines({"h", "YESYESYES", "123456789          "}),
         {{id::sort_mode, "YES"}, {id::max_rel_move, "12345"}}},
        {"line over 255 characters goes on as the next line", lines({"h", long_line, "x"}),
         {{id::sort_mode, "777"}, {id::max_rel_move, "77777"}, {id::nearzeromovedelta, "x    "}}},
        {"255 characters with the line end: the end is a line of its own",
         "h\n" + std::string(255, 'A') + "\nB\n",
         {{id::sort_mode, "AAA"}, {id::max_rel_move, "     "}, {id::nearzeromovedelta, "B    "}}},
        {"Ctrl-Z ends the file", "h\nNO \n123\x1a" "45\n9.999\n",
         {{id::sort_mode, "NO "}, {id::max_rel_move, "123  "}, {id::nearzeromovedelta, "0.010"}}},
        {"last line without a line end", "h\nNO \n42",
         {{id::sort_mode, "NO "}, {id::max_rel_move, "42   "}, {id::nearzeromovedelta, "0.010"}}},
        {"NUL becomes a space", std::string("h\nN\0O\n1\0\0\0" "5\n", 12),
         {{id::sort_mode, "N O"}, {id::max_rel_move, "1   5"}}},
        {"header only", "PLOVIK CONFIG FILE.  VER 1.0\r\n",
         {{id::sort_mode, "YES"}, {id::default_output_file, "PLOVIK.OUT "}}},
        {"empty file", "", {{id::sort_mode, "YES"}, {id::max_rel_move, "16000"}}},
    };
}

TEST_F(ConfigFile, ReadingRules) {
    // Each case is written fresh into PLOVIK.CFG and loaded by name from the current directory.
    for (const auto& c : read_cases()) {
        SCOPED_TRACE(c.what);
        const settings_block b = load_bytes(c.bytes);
        for (const auto& [id, value] : c.expect) EXPECT_EQ(b.value(id), value) << info(id).name;
    }
}

// The same bytes read from memory give the same settings as from the file,
// and settings without a line keep what the block held, not the defaults.
TEST_F(ConfigFile, TextInMemoryIsReadLikeTheFile) {
    for (const auto& c : read_cases()) {
        SCOPED_TRACE(c.what);
        settings_block b = defaults();
        // Both start from the defaults, so reading from text and reading from the file must give
        // equal blocks.
        read_settings_text(b, c.bytes);
        EXPECT_EQ(b, load_bytes(c.bytes));
    }
    settings_block kept = defaults();
    kept.set(setting_id::nearzeromovedelta, "5.555");
    // Only two value lines are given, so nearzeromovedelta keeps the 5.555 set before, not its
    // default.
    read_settings_text(kept, lines({"h", "NO ", "42"}));
    EXPECT_EQ(kept.value(setting_id::sort_mode), "NO ");
    EXPECT_EQ(kept.value(setting_id::max_rel_move), "42   ");
    EXPECT_EQ(kept.value(setting_id::nearzeromovedelta), "5.555");
}

TEST_F(ConfigFile, SameSettingsWhateverTheLineEndsAndHeader) {
    std::vector<std::string> values;
    for (const auto& f : cfg_field_table())
        values.push_back(std::string(static_cast<std::size_t>(f.width - 1), 'k') + "  tail");
    const settings_block crlf = load_bytes(file_with(values, "\r\n"));
    EXPECT_EQ(crlf.value(setting_id::zip_program_commands), std::string(14, 'k'));
    EXPECT_EQ(load_bytes(file_with(values, "\n")), crlf);
    EXPECT_EQ(load_bytes(file_with(values, "\r\n", "something else entirely")), crlf);
    EXPECT_EQ(load_bytes(file_with(values, "\n", "")), crlf);
    // Anything after the last value line, END included, is ignored.
    EXPECT_EQ(load_bytes(file_with(values) + "\r\nmore\r\nlines\r\n"), crlf);
    std::string no_end = file_with(values);
    // The END is pushed onto a further line after the last value line, which is read no further.
    no_end.replace(no_end.size() - 3, 3, "zzzzzzzzzzzzzzz\r\nEND");
    EXPECT_EQ(load_bytes(no_end), crlf);
}

TEST_F(ConfigFile, FileCutShortKeepsDefaultsForTheMissingSettings) {
    // With 19 value lines of 16 nines, each of the first 19 settings holds width - 1 nines. Every
    // later setting keeps its default.
    std::vector<std::string> values(19, "9999999999999999");
    std::string text = cfg_header + std::string("\r\n");
    for (const auto& v : values) text += v + "\r\n";
    const settings_block b = load_bytes(text);
    const settings_block d = defaults();
    const auto& t = cfg_field_table();
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (i < 19)
            EXPECT_EQ(b.value(t[i].id), std::string(std::size_t(t[i].width - 1), '9'));
        else
            EXPECT_EQ(b.value(t[i].id), d.value(t[i].id)) << info(t[i].id).name;
    }
    // An END that comes too early is read as a value; after it the defaults.
    const settings_block e = load_bytes(lines({"h", "NO ", "END"}));
    EXPECT_EQ(e.value(setting_id::max_rel_move), "END  ");
    EXPECT_EQ(e.value(setting_id::nearzeromovedelta), "0.010");
}

TEST_F(ConfigFile, BinaryGarbageGivesFullLengthValues) {
    // The fixed seed makes the garbage the same in every run.
    std::mt19937 rng(12345);
    for (int round = 0; round < 20; ++round) {
        std::string bytes(static_cast<std::size_t>(200 + round * 150), '\0');
        for (char& c : bytes) {
            c = static_cast<char>(rng() & 0xff);
            // Byte 26 ends the file when read, so it is swapped for 27 to make the reader go
            // through every byte.
            if (c == 26) c = 27;  // keep the whole file in play
        }
        const settings_block b = load_bytes(bytes);
        for (const auto& s : setting_table()) {
            const std::string v = b.value(s.id);
            // default_output_file may still hold its 11-character default; in that case it is not
            // checked.
            if (s.id == setting_id::default_output_file && v == "PLOVIK.OUT ") continue;
            EXPECT_EQ(v.size(), std::size_t(s.width - 1)) << s.name;
            EXPECT_EQ(v.find('\n'), std::string::npos);
            EXPECT_EQ(v.find('\r'), std::string::npos);
        }
    }
}

TEST_F(ConfigFile, DirectoryNamedLikeTheFileGivesDefaults) {
    // A directory with the file's name is not read. The load falls back to the defaults and the
    // bare name.
    fs::create_directory(cfg());
    settings_block b;
    load_settings(b, name, "");
    EXPECT_EQ(name, "PLOVIK.CFG");
    EXPECT_EQ(b, defaults());

    // Save cannot replace a directory: it says so and leaves it alone.
    const save_result r = save_settings(b, name);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.reason.empty());
    EXPECT_TRUE(fs::is_directory(cfg()));
    EXPECT_EQ(files_in(cwd()), std::vector<std::string>{"PLOVIK.CFG"});
}

// The file keeps its name, so that Save goes to it (after asking) and not
// to a new file elsewhere.
TEST_F(ConfigFile, UnreadableFileGivesDefaultsAndKeepsItsName) {
    // Root bypasses permission bits, so the file could not be made unreadable.
    if (::geteuid() == 0) GTEST_SKIP() << "root reads any file";
    write_file(cfg(), file_with(std::vector<std::string>(35, "1")));
    fs::permissions(cfg(), fs::perms::none);
    settings_block b;
    cfg_file f;
    // The cfg_file form of the load also reports the state and the error text, next to the name.
    load_settings(b, f, "");
    EXPECT_EQ(f.name, cfg().string());
    EXPECT_EQ(f.state, cfg_state::unreadable);
    EXPECT_EQ(f.unread_reason, "Permission denied");
    EXPECT_EQ(b, defaults());
}

TEST_F(ConfigFile, SaveIntoAMissingDirectoryFails) {
    write_file(here / "plain", "not a directory");
    // One path goes through a regular file and the other through a missing directory. Both saves
    // fail with a reason, and the regular file is unchanged.
    for (const fs::path& p : {here / "plain" / "PLOVIK.CFG", here / "absent" / "PLOVIK.CFG"}) {
        const save_result r = save_settings(defaults(), p.string());
        EXPECT_FALSE(r.ok) << p;
        EXPECT_FALSE(r.reason.empty());
    }
    EXPECT_EQ(read_file(here / "plain"), "not a directory");
}

// A save that runs out of room: the file size limit makes the write fail
// part way, as a full disc would. Runs in a child so the limit stays there.
TEST_F(ConfigFile, FailedWriteLeavesTheOldFileAndNoTemporary) {
    const std::string old = "the old contents, which must survive";
    write_file(cfg(), old);
    // Buffered output is flushed first so that the child cannot write it a second time.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{100, 100};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const save_result r = save_settings(defaults(), "PLOVIK.CFG");
        ::_exit(!r.ok && !r.reason.empty() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the save did not report its failure";
    EXPECT_EQ(read_file(cfg()), old);
    // After the failed write, only the original name remains in the directory.
    EXPECT_EQ(files_in(cwd()), std::vector<std::string>{"PLOVIK.CFG"});
}

// The link sits in a directory along PATH, so that its relative target
// must be taken from the link's directory, not the current one.
TEST_F(ConfigFile, SaveThroughASymbolicLinkKeepsTheLink) {
    const fs::path etc = here / "etc";
    fs::create_directories(etc / "real");
    const fs::path target = etc / "real" / "target.cfg";
    const fs::path link = etc / "PLOVIK.CFG";
    write_file(target, "old");
    // The target is relative, so it resolves against etc. From the current directory it would
    // point nowhere.
    fs::create_symlink("real/target.cfg", link);

    settings_block b;
    load_settings(b, name, etc.string());
    ASSERT_EQ(name, link.string());
    b.set(setting_id::sort_mode, "NO ");
    ASSERT_TRUE(save_settings(b, name).ok);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::read_symlink(link), "real/target.cfg");
    // The save writes through to the target and keeps the link and its text. No other file appears
    // beside the target or in the current directory.
    EXPECT_EQ(read_file(target), format_settings(b));
    EXPECT_EQ(files_in(etc / "real"), std::vector<std::string>{"target.cfg"});
    EXPECT_TRUE(files_in(cwd()).empty());

    // A link to a missing file creates nothing through it.
    fs::remove(target);
    const save_result r = save_settings(b, name);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.reason, "A link to a missing file: nothing is created through it");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_TRUE(files_in(etc / "real").empty());
}

TEST_F(ConfigFile, PermissionBitsAreKept) {
    write_file(cfg(), "old");
    // The existing file's 0640 mode survives the save's rewrite.
    fs::permissions(cfg(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(save_settings(defaults(), "PLOVIK.CFG").ok);
    struct stat st {};
    ASSERT_EQ(::stat(cfg().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);

    // A new file gets what the process would give any new file.
    fs::remove(cfg());
    // A new file is created with the usual 0666 masked by the umask: 0666 & ~027 gives 0640.
    const mode_t old_mask = ::umask(027);
    const save_result r = save_settings(defaults(), "PLOVIK.CFG");
    ::umask(old_mask);
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(::stat(cfg().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

}  // namespace
}  // namespace plv
