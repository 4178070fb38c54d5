// The ncursesw terminal. curses sets the terminal up (terminfo, modes,
// colours, cursor visibility); the picture itself is sent by cell_writer,
// which writes only the cells that changed and, unlike curses, does not
// reset the attributes after every update. Keys are read straight
// from standard input with poll(2) and decoded by key_decoder, so that the
// escape timeout, Ctrl+Enter and the Ctrl forms of Home and End are in our
// hands rather than in getch's.
//
// The picture is drawn on the terminal's normal screen, not on the
// alternate one, so that it stays there when the program ends.
#include "terminal/terminal_ncurses.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>

#include "screen/key_codes.h"
#include "screen/row_fold.h"
#include "screen/terminal_text.h"
#include "terminal/cell_writer.h"
#include "terminal/colour_map.h"
#include "terminal/cp437.h"
#include "terminal/key_decoder.h"
#include "terminal/mouse_modes.h"
#include "terminal/restore_buffer.h"
#include "terminal/signals_ncurses.h"
#include "terminal/terminal_check_ncurses.h"
#include "terminal/terminfo_ncurses.h"
#include "terminal/tty_write.h"

namespace plv {

namespace {

// How long a lone ESC may wait for the rest of an escape sequence.
constexpr int escape_timeout_ms = 25;
// How long the rest of a mouse report is waited for: it may be split over
// reads (a slow link) well after the escape timeout of a key.
constexpr int mouse_report_timeout_ms = 150;

// curses is never told more of the terminal's size than this, however large
// the terminal says it is: the program draws 80 x 25 cells, and curses keeps
// three copies of its screen, which at 5000 x 5000 would cost gigabytes.
constexpr int curses_size_limit = 128;

// newterm, with curses' screen no larger than curses_size_limit. curses
// takes LINES and COLUMNS before the size the terminal reports, so where
// either would be too large they hold the limit for the time of the call.
SCREEN* new_small_screen() {
    winsize size{};
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0) size = {};
    struct variable {
        const char* name;
        long wanted;
        std::optional<std::string> before;
    };
    variable vars[] = {{"LINES", size.ws_row, {}}, {"COLUMNS", size.ws_col, {}}};
    for (variable& v : vars) {
        if (const char* was = std::getenv(v.name)) {
            v.before = was;
            v.wanted = std::strtol(was, nullptr, 10);
        }
        if (v.wanted > curses_size_limit) ::setenv(v.name, std::to_string(curses_size_limit).c_str(), 1);
    }
    SCREEN* screen = newterm(nullptr, stdout, stdin);
    for (variable& v : vars) {
        if (v.wanted <= curses_size_limit) continue;
        if (v.before) ::setenv(v.name, v.before->c_str(), 1);
        else ::unsetenv(v.name);
    }
    return screen;
}

// Output on the normal path: every byte, waiting for a terminal that is
// slow or set to O_NONBLOCK.
void write_all(int fd, const char* data, std::size_t length) { (void)write_waiting(fd, data, length); }

bool set_locale_is_utf8() {
    std::setlocale(LC_ALL, "");
    const char* codeset = nl_langinfo(CODESET);
    return codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0;
}

// A terminfo string, or "" when the terminal has none. Padding ("$<5>")
// is dropped: the terminals of today need none.
std::string capability(const char* name) {
    const char* s = tigetstr(name);
    if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return {};
    std::string out;
    for (std::size_t i = 0; s[i] != '\0'; ++i) {
        if (s[i] == '$' && s[i + 1] == '<') {
            const char* close = std::strchr(s + i, '>');
            if (close != nullptr) {
                i = static_cast<std::size_t>(close - s);
                continue;
            }
        }
        out += s[i];
    }
    return out;
}

std::string with_parameters(const std::string& format, int a, int b = 0) {
    if (format.empty()) return {};
    const char* s = tiparm(format.c_str(), a, b);
    return s != nullptr ? std::string(s) : std::string();
}

// Key capabilities whose strings the terminal's own description may spell
// differently from the common ones.
struct terminfo_key {
    const char* name;
    int key;
};
constexpr terminfo_key terminfo_keys[] = {
    {"kf1", keys::f1},   {"kf2", keys::f2},   {"kf3", keys::f3},   {"kf4", keys::f4},
    {"kf5", keys::f5},   {"kf6", keys::f6},   {"kf7", keys::f7},   {"kf8", keys::f8},
    {"kf9", keys::f9},   {"kf10", keys::f10}, {"kf11", keys::f11}, {"kf12", keys::f12},
    {"khome", keys::home}, {"kend", keys::end}, {"kpp", keys::pgup}, {"knp", keys::pgdn},
    {"kich1", keys::ins}, {"kdch1", keys::del}, {"kcuu1", keys::up}, {"kcud1", keys::down},
    {"kcub1", keys::left}, {"kcuf1", keys::right}, {"kcbt", keys::shift_tab}, {"kent", keys::enter},
    {"kHOM5", keys::ctrl_home}, {"kEND5", keys::ctrl_end}, {"kLFT5", keys::ctrl_left},
    {"kRIT5", keys::ctrl_right}, {"kPRV5", keys::ctrl_pgup}, {"kNXT5", keys::ctrl_pgdn},
};

// What the terminal shows of the cursor: hidden, normal or block.
enum class cursor_look { unknown, hidden, normal, block };

class ncurses_port final : public terminal_port {
public:
    ncurses_port(bool no_colour, bool mouse)
        : utf8_(set_locale_is_utf8()), no_colour_(no_colour), mouse_(mouse), decoder_(utf8_) {
        start();
    }

    ~ncurses_port() override {
        if (active_) restore(logical_cursor_.row, logical_cursor_.col, cursor_shape::underline);
        if (wake_read_ >= 0) ::close(wake_read_);
        if (wake_write_ >= 0) ::close(wake_write_);
    }

    ncurses_port(const ncurses_port&) = delete;
    ncurses_port& operator=(const ncurses_port&) = delete;

    bool usable() override { return usable_; }
    std::string unusable_reason() const override { return reason_; }
    bool utf8() const override { return utf8_; }

    void show_frame(const cell_grid& screen, int pause_ms) override {
        if (!active_) return;
        take_wakeups();
        logical_ = screen;
        logical_cursor_ = screen_cursor{};
        paint();
        timespec pause{0, static_cast<long>(std::clamp(pause_ms, 0, 999)) * 1000000L};
        while (::nanosleep(&pause, &pause) != 0 && errno == EINTR) {
        }
    }

    void restore_for_lines(const std::vector<std::string>& lines, cursor_shape shape) override {
        if (!active_) return;
        const int width = std::max(COLS, 1);
        int rows = 0;
        for (const std::string& line : lines) rows += std::max(1, (text_columns(line) + width - 1) / width) + 1;
        const int first = std::max(1, LINES - rows);
        std::string bytes = capability("sgr0");
        bytes += capability("op");
        const std::string erase = capability("el");
        for (int r = first; r < LINES; ++r) {
            bytes += with_parameters(capability("cup"), r, 0);
            bytes += !erase.empty() ? erase : std::string(static_cast<std::size_t>(width - 1), ' ');
        }
        write_all(STDOUT_FILENO, bytes.data(), bytes.size());
        restore_at_terminal_row(first - 1, 0, shape);
    }

    void present(const cell_grid& screen, const screen_cursor& cursor) override {
        if (!active_) return;
        take_wakeups();
        logical_ = screen;
        logical_cursor_ = cursor;
        paint();
    }

    void bell() override {
        if (active_) {
            beep();
        } else {
            write_all(STDOUT_FILENO, "\a", 1);
        }
    }

    int read_key() override {
        // Without a terminal there is nothing to wait for; ESC backs out.
        if (!active_) return keys::esc;
        for (;;) {
            if (decoder_.has_key()) return decoder_.next_key();
            wait_for_more();
        }
    }

    terminal_input read_input() override {
        if (!active_) return {keys::esc, {}};
        for (;;) {
            if (decoder_.has_input()) {
                terminal_input in = decoder_.next_input();
                // On 24 rows the terminal row is that of the folded picture.
                if (in.is_mouse()) in.mouse.row = unfold_row(in.mouse.row, left_out_);
                return in;
            }
            wait_for_more();
        }
    }

    bool key_waiting() override {
        if (!active_) return false;
        if (!decoder_.has_key()) wait_for_input(0);
        if (!decoder_.has_key() && decoder_.waiting() && escape_time_left() <= 0) decoder_.idle();
        return decoder_.has_key();
    }

private:
    // Waits for input, or settles what the decoder holds once the escape
    // timeout has passed.
    void wait_for_more() {
        int timeout = -1;
        if (decoder_.waiting()) {
            timeout = escape_time_left();
            if (timeout <= 0) {
                decoder_.idle();
                return;
            }
        }
        wait_for_input(timeout);
    }

public:
    // The cursor comes back as the user's own (normal visibility, the
    // terminal's default shape), whatever shape the program last used: the
    // shell after us should not inherit our insert-mode block.
    void restore(int row, int col, cursor_shape shape) override {
        const bool folded_away = active_ && left_out_ >= 0 && row == left_out_ && left_out_ + 1 == LINES;
        restore_at_terminal_row(fold_row(row, left_out_), col, shape);
        // On 24 rows the row the shell would get shows the sort mode line:
        // the picture moves up one row instead of the prompt running into it.
        if (folded_away) write_all(STDOUT_FILENO, "\r\n", 2);
    }

private:
    void restore_at_terminal_row(int row, int col, cursor_shape /*shape*/) {
        if (!active_) return;
        active_ = false;
        row = std::clamp(row, 0, std::max(LINES - 1, 0));
        col = std::clamp(col, 0, std::max(COLS - 1, 0));
        // curses never drew the picture, so it has nothing to send: the
        // restore string alone places the cursor.
        const std::string bytes = restore_bytes(row, col);
        write_all(STDOUT_FILENO, bytes.data(), bytes.size());
        reset_shell_mode();
        if (modes_.known) ::tcsetattr(modes_.fd, TCSADRAIN, &modes_.shell);
        remove_signal_handlers();
    }

    // Checks the terminal before curses touches it, so that an unusable one
    // is left exactly as it was and the user hears why.
    bool terminal_fits() {
        if (!::isatty(STDIN_FILENO)) {
            reason_ = "standard input is not a terminal";
            return false;
        }
        if (!::isatty(STDOUT_FILENO)) {
            reason_ = "standard output is not a terminal";
            return false;
        }
        const char* term = std::getenv("TERM");
        if (term == nullptr || *term == '\0') {
            reason_ = "TERM is not set";
            return false;
        }
        const std::string name = std::string("TERM=") + term;
        switch (terminfo::look_up(term, STDOUT_FILENO)) {
        case terminfo::lookup::unknown:
            reason_ = name + " is unknown to terminfo";
            return false;
        case terminfo::lookup::no_cursor_addressing:
            // A terminal that cannot place the cursor cannot show the screen.
            reason_ = name + " has no cursor addressing";
            return false;
        case terminfo::lookup::usable:
            break;
        }
        return true;
    }

    void start() {
        if (!terminal_fits()) return;
        modes_.fd = STDOUT_FILENO;
        modes_.known = ::tcgetattr(STDOUT_FILENO, &modes_.shell) == 0;
        screen_ = new_small_screen();
        if (screen_ == nullptr) {
            reason_ = "the terminal could not be set up";
            return;
        }
        fit_curses_size();
        if (capability("cup").empty()) {
            // A terminal that cannot place the cursor cannot show the screen.
            reason_ = std::string("TERM=") + termname() + " has no cursor addressing";
            endwin();
            return;
        }
        raw();
        noecho();
        nonl();
        typeahead(-1);  // never cut a refresh short because keys are waiting
        intrflush(stdscr, FALSE);
        keypad(stdscr, TRUE);  // cursor keys in the mode the terminfo strings describe
        scrollok(stdscr, FALSE);
        leaveok(stdscr, FALSE);
        set_up_colours();

        // newterm has queued the switch to the alternate screen: send it,
        // come straight back, and make sure curses never switches again.
        refresh();
        const std::string leave = capability("rmcup");
        write_all(STDOUT_FILENO, leave.data(), leave.size());
        terminfo::forget_alternate_screen();
        // Back on the normal screen the shell's text is still there, while
        // curses believes the screen blank: clear it for real.
        const std::string clear_all = capability("clear");
        write_all(STDOUT_FILENO, clear_all.data(), clear_all.size());

        // Switched on by keypad() above; sent again after a stop.
        modes_on_.push_back(capability("smkx"));
        modes_off_.push_back(capability("rmkx"));

        // xterm tells Ctrl+Enter from Enter only when asked to report
        // modified keys (modifyOtherKeys level 1, which leaves the plain
        // control keys alone). Other terminals are not sent the request:
        // one that misread it would take it for a change of colours.
        const char* name = termname();
        if (name != nullptr && std::strncmp(name, "xterm", 5) == 0) {
            const std::string on = "\x1b[>4;1m";
            write_all(STDOUT_FILENO, on.data(), on.size());
            modes_on_.push_back(on);
            modes_off_.emplace_back("\x1b[>4m");
        }

        // Mouse reports, where the terminal has a mouse; read by our own
        // decoder (curses' mouse handling is never switched on).
        if (mouse_ && mouse_modes::terminal_has_mouse(name != nullptr ? name : "", !capability("kmous").empty())) {
            write_all(STDOUT_FILENO, mouse_modes::on.data(), mouse_modes::on.size());
            modes_on_.emplace_back(mouse_modes::on);
            modes_off_.emplace_back(mouse_modes::off);
        }

        writer_ = std::make_unique<cell_writer>(writer_capabilities(), utf8_, depth_);

        can_hide_ = !capability("civis").empty();
        set_shape_ = capability("Ss");
        reset_shape_ = capability("Se");
        if (reset_shape_.empty()) set_shape_.clear();
        for (const terminfo_key& k : terminfo_keys) decoder_.add_sequence(capability(k.name), k.key);

        install_signal_handlers();
        reason_.clear();
        usable_ = true;
        active_ = true;
    }

    static writer_caps writer_capabilities() {
        writer_caps c;
        c.sgr0 = capability("sgr0");
        c.bold = capability("bold");
        c.rev = capability("rev");
        c.smacs = capability("smacs");
        c.rmacs = capability("rmacs");
        c.clear = capability("clear");
        c.acsc = capability("acsc");
        c.cup = capability("cup");
        c.hpa = capability("hpa");
        c.vpa = capability("vpa");
        c.cuf = capability("cuf");
        c.setaf = capability("setaf");
        c.setab = capability("setab");
        c.ech = capability("ech");
        c.bce = tigetflag("bce") > 0;
        c.param = [](const std::string& cap, int a, int b) { return with_parameters(cap, a, b); };
        return c;
    }

    void set_up_colours() {
        depth_ = colour_depth::none;
        // NO_COLOR (any non-empty value) asks for the monochrome rendering.
        if (no_colour_ || !has_colors() || start_color() == ERR) return;
        if (COLORS >= 16 && COLOR_PAIRS >= 16 * 8) {
            depth_ = colour_depth::sixteen;
        } else if (COLORS >= 8 && COLOR_PAIRS >= 8 * 8) {
            depth_ = colour_depth::eight;
        }
        // No colour pairs: the cell writer sends colours straight from
        // terminfo.
    }

    // What gives the terminal back: normal attributes and colours, the
    // keypad in its normal mode, the cursor visible at (row, col) in the
    // user's shape.
    std::string restore_bytes(int row, int col) const {
        std::string out = capability("sgr0");
        out += capability("op");
        for (const std::string& off : modes_off_) out += off;
        out += with_parameters(capability("cup"), row, col);
        out += capability("cnorm");
        out += reset_shape_;
        return out;
    }

    // Prepares what a signal writes before the program stops or ends: a CAN
    // first to cut off any escape sequence the signal interrupted, then the
    // restore string with the cursor where a normal end leaves it.
    void update_signal_restore() {
        const int row = std::clamp(23, 0, std::max(LINES - 1, 0));
        restore_buffer bytes;
        bytes.append("\x18");
        if (!bytes.append(restore_bytes(row, 0))) {
            // Too long to prepare whole: the modes first, the looks after.
            for (const std::string& off : modes_off_) bytes.append(off);
            bytes.append(capability("cnorm"));
        }
        signals::set_restore_bytes(bytes);
    }

    void install_signal_handlers() {
        int fds[2];
        if (::pipe(fds) == 0) {
            wake_read_ = fds[0];
            wake_write_ = fds[1];
            for (int fd : fds) {
                ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
                ::fcntl(fd, F_SETFD, FD_CLOEXEC);
            }
        }
        if (modes_.known) modes_.known = ::tcgetattr(modes_.fd, &modes_.program) == 0;
        update_signal_restore();
        signals::install(wake_write_, modes_);
    }

    void remove_signal_handlers() { signals::remove(); }

    int escape_time_left() const {
        const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - last_byte_);
        const int limit = decoder_.mouse_report_pending() ? mouse_report_timeout_ms : escape_timeout_ms;
        return limit - static_cast<int>(waited.count());
    }

    // Waits at most timeout_ms (-1: without limit) for keyboard bytes or a
    // resize, and takes what came.
    void wait_for_input(int timeout_ms) {
        pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {wake_read_, POLLIN, 0}};
        const int n = ::poll(fds, wake_read_ >= 0 ? 2 : 1, timeout_ms);
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN) return;
            hang_up();
        }
        if (n == 0) return;
        if (fds[1].revents != 0) take_wakeups();
        if ((fds[0].revents & POLLNVAL) != 0) hang_up();
        if ((fds[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
            char buffer[256];
            const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
            if (got > 0) {
                last_byte_ = std::chrono::steady_clock::now();
                decoder_.feed(std::string_view(buffer, static_cast<std::size_t>(got)));
            } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
                hang_up();
            }
        }
    }

    // The terminal went away (end of input, hang-up): end as an end signal
    // would, quietly with status 1.
    [[noreturn]] void hang_up() {
        restore(logical_cursor_.row, logical_cursor_.col, cursor_shape::underline);
        ::_exit(1);
    }

    // Handles what the signal handlers reported through the self-pipe.
    void take_wakeups() {
        if (wake_read_ < 0) return;
        char buffer[64];
        bool resized = false;
        bool continued = false;
        for (ssize_t n; (n = ::read(wake_read_, buffer, sizeof buffer)) > 0;) {
            for (ssize_t i = 0; i < n; ++i) {
                resized = resized || buffer[i] == signals::resized;
                continued = continued || buffer[i] == signals::continued;
            }
        }
        if (continued) resume();
        else if (resized) resize();
    }

    // Back from a stop: the terminal has the shell's modes and whatever the
    // shell wrote. The signal handler has put raw mode back; here the keypad
    // and key reporting come back, and the whole picture is sent again from
    // the cell grid (the size may have changed meanwhile too).
    void resume() {
        // Continued in the background (bg): the terminal is the shell's.
        // Reading it stops the program again, and fg brings a new SIGCONT.
        if (::tcgetpgrp(STDOUT_FILENO) != ::getpgrp()) return;
        for (const std::string& on : modes_on_) write_all(STDOUT_FILENO, on.data(), on.size());
        // The stop showed the cursor behind curses' back.
        curs_set(1);
        resize();
    }

    // Tells curses the terminal's size, but never more than it needs.
    void fit_curses_size() {
        winsize size{};
        if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
            resizeterm(std::min<int>(size.ws_row, curses_size_limit), std::min<int>(size.ws_col, curses_size_limit));
        }
    }

    // The terminal changed size: curses learns the new size and the whole
    // screen is painted again; the program never hears of it.
    void resize() {
        fit_curses_size();
        sent_valid_ = false;
        writer_->forget();
        shown_look_ = cursor_look::unknown;
        paint();
        update_signal_restore();
    }

    // Sends the logical screen: the cells that differ from what was sent
    // before (all of them after a resize), then the cursor, in one refresh.
    // A terminal smaller than the screen shows its top left part.
    //
    // On a terminal of 24 rows one logical row is left out (row_fold). Where
    // the cursor cannot be hidden it is parked at row 23, column 0 instead.
    void paint() {
        left_out_ = folded_row(logical_, LINES);
        const cell_grid shown = fold_rows(logical_, left_out_);
        const bool all = !sent_valid_ || sent_.rows() != shown.rows() || sent_.cols() != shown.cols();
        screen_cursor k = logical_cursor_;
        if (k.row == left_out_) k.shape = cursor_shape::hidden;
        k.row = fold_row(k.row, left_out_);
        const bool visible = k.shape != cursor_shape::hidden && k.row >= 0 && k.col >= 0 && k.row < LINES &&
                             k.col < COLS;
        const cursor_look look = !visible ? cursor_look::hidden
                                 : k.shape == cursor_shape::block ? cursor_look::block
                                                                  : cursor_look::normal;
        if (look == cursor_look::hidden && !can_hide_) {
            k = screen_cursor{std::clamp(fold_row(23, left_out_), 0, std::max(LINES - 1, 0)), 0,
                              cursor_shape::underline};
        }
        if (look == cursor_look::hidden) show_cursor(look);  // hidden before the picture changes
        const std::string bytes = writer_->update(sent_, shown, all, k, LINES, COLS);
        write_all(STDOUT_FILENO, bytes.data(), bytes.size());
        sent_ = shown;
        sent_valid_ = true;
        if (look != cursor_look::hidden) show_cursor(look);  // shown once it is complete
    }

    // Cursor visibility through curses; the shape through DECSCUSR (steady
    // underline 4, steady block 2) where the terminal describes it, else the
    // "very visible" cursor stands for the block.
    void show_cursor(cursor_look look) {
        if (look == shown_look_) return;
        shown_look_ = look;
        if (look == cursor_look::hidden) {
            curs_set(0);
            return;
        }
        if (!set_shape_.empty()) {
            curs_set(1);
            const std::string shape = with_parameters(set_shape_, look == cursor_look::block ? 2 : 4);
            write_all(STDOUT_FILENO, shape.data(), shape.size());
            return;
        }
        if (look == cursor_look::block && curs_set(2) != ERR) return;
        curs_set(1);
    }

    bool utf8_;
    bool no_colour_;
    bool mouse_;
    key_decoder decoder_;
    std::string reason_ = "the terminal could not be set up";
    bool can_hide_ = true;
    int left_out_ = -1;
    SCREEN* screen_ = nullptr;
    bool usable_ = false;
    bool active_ = false;
    colour_depth depth_ = colour_depth::none;
    std::string set_shape_;
    std::string reset_shape_;
    // The terminal modes the program switches on, sent again after a stop,
    // and what switches each off on every way out (normal or by signal).
    std::vector<std::string> modes_on_;
    std::vector<std::string> modes_off_;
    signals::terminal_modes modes_;
    int wake_read_ = -1;
    int wake_write_ = -1;
    std::unique_ptr<cell_writer> writer_;
    cell_grid logical_;
    screen_cursor logical_cursor_;
    cell_grid sent_;
    bool sent_valid_ = false;
    cursor_look shown_look_ = cursor_look::unknown;
    std::chrono::steady_clock::time_point last_byte_{};
};

}  // namespace

std::unique_ptr<terminal_port> make_ncurses_port(bool mouse) {
    const char* no_colour = std::getenv("NO_COLOR");
    return std::make_unique<ncurses_port>(no_colour != nullptr && *no_colour != '\0', mouse);
}

}  // namespace plv
