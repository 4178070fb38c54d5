// What the end-to-end tests of plvset share: the keys as a terminal sends
// them, the program's texts they wait for, a scratch directory per test with
// its own copy of the help file, and a fixture that starts the binary in a
// pseudo-terminal and drives it by what the screen shows rather than by
// fixed pauses.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <termios.h>

#include "support/scratch_dir.h"
#include "support/vterm_session.h"

namespace plv::e2e {

// Keys as an xterm-like terminal sends them.
namespace key {
inline constexpr const char* up = "\x1b[A";
inline constexpr const char* down = "\x1b[B";
inline constexpr const char* right = "\x1b[C";
inline constexpr const char* left = "\x1b[D";
inline constexpr const char* enter = "\r";
inline constexpr const char* esc = "\x1b";
inline constexpr const char* ctrl_enter = "\n";  // Ctrl+J
inline constexpr const char* f1 = "\x1bOP";
inline constexpr const char* f2 = "\x1bOQ";
inline constexpr const char* pgup = "\x1b[5~";
inline constexpr const char* pgdn = "\x1b[6~";
inline constexpr const char* ins = "\x1b[2~";
inline constexpr const char* del = "\x1b[3~";
inline constexpr const char* home = "\x1b[H";
inline constexpr const char* end = "\x1b[F";
}  // namespace key

// The program's own texts that the tests wait for.
namespace text {
inline constexpr const char* opening = "Press either ESC or F1 keys to exit to menus.";
inline constexpr const char* sort_mode = "Sort and Compress Output";
inline constexpr const char* bar_title = "PLOVIK Configuration Menu";
inline constexpr const char* general_data = "PLOVIK Vector Parameter Setting";
inline constexpr const char* swap_file = "Vector Buffering to Disc";
inline constexpr const char* lables = "PLOVIK Label Parameters";
inline constexpr const char* serial_port = "PLOVIK Serial Port Parameters";
inline constexpr const char* disc = "PLOVIK Disc I/O Parameters";
inline constexpr const char* help_title = "Help Screen";
inline constexpr const char* not_saved = "Settings NOT Saved";
}  // namespace text

inline std::string source_path(const std::string& relative) { return std::string(PLV_SOURCE_DIR) + "/" + relative; }

// The end-to-end tests poll files the program writes: a missing file reads
// as "" and a failed write is an assertion's business, not an exception.
inline std::string read_file(const std::string& path) { return test::read_file_or_empty(path); }

// The 595 bytes the first Save writes without a file read, and the 597 bytes
// of that file read back and saved again.
inline std::string default_cfg() { return read_file(source_path("tests/fixtures/plovik_default.cfg")); }
inline std::string roundtrip_cfg() { return read_file(source_path("tests/fixtures/plovik_roundtrip.cfg")); }

inline bool write_file(const std::string& path, std::string_view bytes) { return test::try_write_file(path, bytes); }

inline bool file_exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

// The names in a directory, sorted.
inline std::vector<std::string> names_in(const std::string& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The lines of a PLOVIK.CFG, split at CR LF; the last one ("END") has none.
inline std::vector<std::string> cfg_lines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = bytes.find("\r\n", from);
        if (at == std::string::npos) {
            lines.push_back(bytes.substr(from));
            return lines;
        }
        lines.push_back(bytes.substr(from, at - from));
        from = at + 2;
    }
}

// A PLOVIK.CFG like `base` with some value lines replaced: the line number
// (0 is the header) and the value, to which the ten blanks are added.
inline std::string cfg_with(const std::string& base, const std::vector<std::pair<std::size_t, std::string>>& values) {
    std::vector<std::string> lines = cfg_lines(base);
    for (const auto& [line, value] : values)
        if (line < lines.size()) lines[line] = value + "          ";
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) out += lines[i] + (i + 1 < lines.size() ? "\r\n" : "");
    return out;
}

// What is wrong with the modes the terminal was left in: "" when it echoes,
// reads lines, shows the cursor and is on its normal screen.
inline std::string mode_faults(const vterm_session& s) {
    std::string faults;
    const termios modes = s.modes();
    if ((modes.c_lflag & ECHO) == 0) faults += "no ECHO; ";
    if ((modes.c_lflag & ICANON) == 0) faults += "no ICANON; ";
    if ((modes.c_lflag & ISIG) == 0) faults += "no ISIG; ";
    if ((modes.c_iflag & ICRNL) == 0) faults += "no ICRNL; ";
    if ((modes.c_oflag & OPOST) == 0) faults += "no OPOST; ";
    if (!s.cursor().visible) faults += "cursor hidden; ";
    if (s.alternate_screen()) faults += "alternate screen; ";
    return faults;
}

// Cells that look the same to the user: same character colours and the same
// bold and reverse attributes.
inline bool same_look(const screen_cell& a, const screen_cell& b) {
    return a.fg == b.fg && a.bg == b.bg && a.bold == b.bold && a.reverse == b.reverse;
}

// Everything the screen shows, cell by cell, row after row.
struct screen_picture {
    int rows = 0;
    int cols = 0;
    std::vector<screen_cell> cells;
};

inline screen_picture picture_of(const vterm_session& s) {
    screen_picture p{s.rows(), s.cols(), {}};
    for (int r = 0; r < s.rows(); ++r)
        for (int c = 0; c < s.cols(); ++c) p.cells.push_back(s.cell(r, c));
    return p;
}

// Where two pictures differ first, "" when they are alike.
inline std::string picture_difference(const screen_picture& a, const screen_picture& b) {
    if (a.rows != b.rows || a.cols != b.cols) return "the sizes differ";
    for (std::size_t i = 0; i < a.cells.size(); ++i) {
        const screen_cell& x = a.cells[i];
        const screen_cell& y = b.cells[i];
        if (x.ch != y.ch || !same_look(x, y)) {
            const int row = static_cast<int>(i) / a.cols;
            const int col = static_cast<int>(i) % a.cols;
            return "row " + std::to_string(row) + " column " + std::to_string(col) + ": '" + utf8(x.ch) + "' " +
                   std::to_string(x.fg) + "/" + std::to_string(x.bg) + " against '" + utf8(y.ch) + "' " +
                   std::to_string(y.fg) + "/" + std::to_string(y.bg);
        }
    }
    return "";
}

// A test that runs plvset in a scratch directory. `work` is the current
// directory of the program and holds plovik.hlp; PATH names only the system
// directories unless a test says otherwise.
class plvset_fixture : public ::testing::Test {
protected:
    void SetUp() override {
        work_ = dir_.sub("work");
        ASSERT_TRUE(write_file(work_ + "/plovik.hlp", read_file(source_path("data/plovik.hlp"))));
    }
    void TearDown() override { session_.reset(); }

    session_options options(const std::string& term = "xterm-256color", const std::string& lang = "C.UTF-8") const {
        session_options o;
        o.program = PLV_BINARY;
        o.term = term;
        o.lang = lang;
        o.cwd = work_;
        o.path = "/usr/bin:/bin";
        return o;
    }

    // Starts the program without waiting for anything.
    vterm_session& launch(const session_options& o) {
        session_ = std::make_unique<vterm_session>(o);
        return *session_;
    }

    // Starts the program; true once its opening screen is complete.
    // Started once the opening screen is up and has been still for a while:
    // its window grows in frames a few milliseconds apart, and a slow build
    // on a busy machine can pause between them for longer than that.
    bool start(const session_options& o) {
        launch(o);
        return s().started() && s().wait_for_text(text::opening) && s().wait_quiet(120);
    }
    bool start() { return start(options()); }

    vterm_session& s() { return *session_; }

    // Reads until the check holds on a screen that has settled: the
    // terminal's cursor passes through many places while a frame is being
    // drawn, so a check is trusted only once the output has paused.
    bool settle(const std::function<bool()>& check, int max_ms = 3000) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(max_ms);
        auto left = [&] {
            return static_cast<int>(
                std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()).count());
        };
        while (left() > 0) {
            if (!s().wait_until(check, left())) return false;
            s().wait_quiet(15, std::max(left(), 15));
            if (check()) return true;
        }
        return false;
    }

    // Sends keys and reads until the check holds.
    bool press(std::string_view keys, const std::function<bool()>& check, int max_ms = 3000) {
        s().send(keys);
        return settle(check, max_ms);
    }
    // Sends keys and reads until a text shows.
    bool press_for(std::string_view keys, std::string_view shown, int max_ms = 3000) {
        return press(keys, [&] { return s().screen_contains(shown); }, max_ms);
    }
    // Sends keys and reads until a text has gone.
    bool press_away(std::string_view keys, std::string_view gone, int max_ms = 3000) {
        return press(keys, [&] { return !s().screen_contains(gone); }, max_ms);
    }
    // Sends keys and reads until the cursor stands at (row, col).
    bool press_to(std::string_view keys, int row, int col, int max_ms = 3000) {
        return press(keys, [&] { return s().cursor().row == row && s().cursor().col == col; }, max_ms);
    }

    // From the opening screen to the bar menu, which shows the sort mode.
    bool to_menus() {
        return press(key::esc, [&] {
            return s().screen_contains(text::bar_title) && s().row_text(24).starts_with(text::sort_mode);
        });
    }

    // The text of a row from a column on.
    std::string at(int row, int col, std::size_t length) {
        std::string out;
        for (int c = col; c < col + static_cast<int>(length) && c < s().cols(); ++c) out += utf8(s().cell(row, c).ch);
        return out;
    }
    bool shows_at(int row, int col, std::string_view want) { return at(row, col, want.size()) == want; }

    // The bar item highlighted (the cell under its first letter is not in
    // the bar's normal look).
    bool bar_item_highlighted(int col) { return !same_look(s().cell(1, col), s().cell(1, 45)); }

    // From the bar (Edit highlighted) into a form of the Edit menu, the
    // index-th item (0 General Data ... 4 Disc Parameters): true once the
    // form's title shows and the cursor stands in its first field.
    bool open_form(int index, const char* title) {
        if (!press_for(key::enter, "General Data")) return false;
        for (int i = 0; i < index; ++i) {
            const int row = 3 + i + 1;  // the highlight moves one row down
            if (!press(key::down, [&] { return !same_look(s().cell(row, 1), s().cell(3, 1)); })) return false;
        }
        return press(key::enter, [&] { return s().screen_contains(title) && s().cursor().visible; });
    }

    // Save on the bar, reached with its letter from Edit (S goes to Sort,
    // then to Save); true once Enter has been sent on it. Save shows
    // nothing when it works: the caller waits for the file.
    bool save_from_bar() {
        if (!press("S", [&] { return bar_item_highlighted(16); })) return false;
        if (!press("S", [&] { return bar_item_highlighted(32); })) return false;
        s().send(key::enter);
        return true;
    }

    // Reads the terminal until the file holds the bytes (at most max_ms).
    bool wait_for_file(const std::string& path, const std::string& bytes, int max_ms = 3000) {
        return s().wait_until([&] { return read_file(path) == bytes; }, max_ms);
    }

    // Quit on the bar; the exit status.
    std::optional<int> quit() {
        if (!press("Q", [&] { return bar_item_highlighted(38); })) return std::nullopt;
        s().send(key::enter);
        return s().wait_exit();
    }

    std::string dump() const { return session_ ? session_->dump() : "(not started)"; }

    test::scratch_dir dir_{"plvset-e2e"};
    std::string work_;
    std::unique_ptr<vterm_session> session_;
};

}  // namespace plv::e2e
