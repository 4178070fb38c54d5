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
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>

#include "terminal/cell_writer.h"
#include "terminal/colour_map.h"
#include "terminal/cp437.h"
#include "screen/key_codes.h"
#include "terminal/key_decoder.h"
#include "terminal/terminfo_ncurses.h"

namespace plv {

namespace {

// How long a lone ESC may wait for the rest of an escape sequence.
constexpr int escape_timeout_ms = 25;

// Signals that end the program: the terminal gets its modes back, the
// picture stays, the exit status is 1. SIGINT only arrives from kill, since
// the keyboard does not generate it in raw mode.
constexpr int end_signals[] = {SIGTERM, SIGHUP, SIGQUIT, SIGINT};

// What the signal handlers may touch. A handler can reach nothing but static
// storage, so this is the one piece of it; it is written outside handlers
// only while the end signals are blocked.
struct signal_side {
    int wake_fd = -1;  // write end of the self-pipe that reports a resize
    int tty_fd = -1;
    termios shell_modes{};
    bool have_modes = false;
    char restore[512] = {};
    std::size_t restore_length = 0;
};
signal_side signal_data;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)

void write_all(int fd, const char* data, std::size_t length) {
    while (length > 0) {
        const ssize_t n = ::write(fd, data, length);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        data += n;
        length -= static_cast<std::size_t>(n);
    }
}

extern "C" void on_resize_signal(int) {
    const int saved = errno;
    const char c = 'r';
    if (signal_data.wake_fd >= 0) (void)!::write(signal_data.wake_fd, &c, 1);
    errno = saved;
}

extern "C" void on_end_signal(int) {
    write_all(signal_data.tty_fd, signal_data.restore, signal_data.restore_length);
    if (signal_data.have_modes) ::tcsetattr(signal_data.tty_fd, TCSANOW, &signal_data.shell_modes);
    ::_exit(1);
}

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
    ncurses_port() : utf8_(set_locale_is_utf8()), decoder_(utf8_) { start(); }

    ~ncurses_port() override {
        if (active_) restore(logical_cursor_.row, logical_cursor_.col, cursor_shape::underline);
        if (wake_read_ >= 0) ::close(wake_read_);
        if (wake_write_ >= 0) ::close(wake_write_);
    }

    ncurses_port(const ncurses_port&) = delete;
    ncurses_port& operator=(const ncurses_port&) = delete;

    bool usable() override { return usable_; }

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
            int timeout = -1;
            if (decoder_.waiting()) {
                timeout = escape_time_left();
                if (timeout <= 0) {
                    decoder_.idle();
                    continue;
                }
            }
            wait_for_input(timeout);
        }
    }

    bool key_waiting() override {
        if (!active_) return false;
        if (!decoder_.has_key()) wait_for_input(0);
        if (!decoder_.has_key() && decoder_.waiting() && escape_time_left() <= 0) decoder_.idle();
        return decoder_.has_key();
    }

    // The cursor comes back as the user's own (normal visibility, the
    // terminal's default shape), whatever shape the program last used: the
    // shell after us should not inherit our insert-mode block.
    void restore(int row, int col, cursor_shape /*shape*/) override {
        if (!active_) return;
        active_ = false;
        row = std::clamp(row, 0, std::max(LINES - 1, 0));
        col = std::clamp(col, 0, std::max(COLS - 1, 0));
        // curses never drew the picture, so it has nothing to send: the
        // restore string alone places the cursor.
        const std::string bytes = restore_bytes(row, col);
        write_all(STDOUT_FILENO, bytes.data(), bytes.size());
        reset_shell_mode();
        if (signal_data.have_modes) ::tcsetattr(signal_data.tty_fd, TCSADRAIN, &signal_data.shell_modes);
        remove_signal_handlers();
    }

private:
    void start() {
        if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) return;
        signal_data.tty_fd = STDOUT_FILENO;
        signal_data.have_modes = ::tcgetattr(STDOUT_FILENO, &signal_data.shell_modes) == 0;
        screen_ = newterm(nullptr, stdout, stdin);
        if (screen_ == nullptr) return;
        if (capability("cup").empty()) {
            // A terminal that cannot place the cursor cannot show the screen.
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

        // xterm tells Ctrl+Enter from Enter only when asked to report
        // modified keys (modifyOtherKeys level 1, which leaves the plain
        // control keys alone). Other terminals are not sent the request:
        // one that misread it would take it for a change of colours.
        const char* name = termname();
        if (name != nullptr && std::strncmp(name, "xterm", 5) == 0) {
            const std::string on = "\x1b[>4;1m";
            write_all(STDOUT_FILENO, on.data(), on.size());
            other_keys_off_ = "\x1b[>4m";
        }

        writer_ = std::make_unique<cell_writer>(writer_capabilities(), utf8_, depth_);

        set_shape_ = capability("Ss");
        reset_shape_ = capability("Se");
        if (reset_shape_.empty()) set_shape_.clear();
        for (const terminfo_key& k : terminfo_keys) decoder_.add_sequence(capability(k.name), k.key);

        install_signal_handlers();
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
        if (!has_colors() || start_color() == ERR) return;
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
        out += capability("rmkx");
        out += other_keys_off_;
        out += with_parameters(capability("cup"), row, col);
        out += capability("cnorm");
        out += reset_shape_;
        return out;
    }

    // Prepares what an end signal writes: a CAN first to cut off any escape
    // sequence the signal interrupted, then the restore string with the
    // cursor where a normal end leaves it.
    void update_signal_restore() {
        const int row = std::clamp(23, 0, std::max(LINES - 1, 0));
        std::string bytes = "\x18";
        bytes += restore_bytes(row, 0);
        sigset_t block, old;
        sigemptyset(&block);
        for (int s : end_signals) sigaddset(&block, s);
        sigprocmask(SIG_BLOCK, &block, &old);
        signal_data.restore_length = std::min(bytes.size(), sizeof signal_data.restore);
        std::memcpy(signal_data.restore, bytes.data(), signal_data.restore_length);
        sigprocmask(SIG_SETMASK, &old, nullptr);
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
            signal_data.wake_fd = wake_write_;
        }
        update_signal_restore();

        struct sigaction winch {};
        winch.sa_handler = on_resize_signal;
        sigemptyset(&winch.sa_mask);
        winch.sa_flags = SA_RESTART;
        sigaction(SIGWINCH, &winch, nullptr);

        struct sigaction ending {};
        ending.sa_handler = on_end_signal;
        sigemptyset(&ending.sa_mask);
        for (int s : end_signals) sigaddset(&ending.sa_mask, s);
        for (int s : end_signals) sigaction(s, &ending, nullptr);
    }

    void remove_signal_handlers() {
        for (int s : end_signals) std::signal(s, SIG_DFL);
        std::signal(SIGWINCH, SIG_DFL);
        signal_data.wake_fd = -1;
    }

    int escape_time_left() const {
        const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - last_byte_);
        return escape_timeout_ms - static_cast<int>(waited.count());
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
        while (::read(wake_read_, buffer, sizeof buffer) > 0) resized = true;
        if (resized) resize();
    }

    // The terminal changed size: curses learns the new size and the whole
    // screen is painted again; the program never hears of it.
    void resize() {
        winsize size{};
        if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
            resizeterm(size.ws_row, size.ws_col);
        }
        sent_valid_ = false;
        writer_->forget();
        shown_look_ = cursor_look::unknown;
        paint();
        update_signal_restore();
    }

    // Sends the logical screen: the cells that differ from what was sent
    // before (all of them after a resize), then the cursor, in one refresh.
    // A terminal smaller than the screen shows its top left part.
    void paint() {
        const bool all = !sent_valid_ || sent_.rows() != logical_.rows() || sent_.cols() != logical_.cols();
        const screen_cursor& k = logical_cursor_;
        const bool visible = k.shape != cursor_shape::hidden && k.row >= 0 && k.col >= 0 && k.row < LINES &&
                             k.col < COLS;
        const cursor_look look = !visible ? cursor_look::hidden
                                 : k.shape == cursor_shape::block ? cursor_look::block
                                                                  : cursor_look::normal;
        if (look == cursor_look::hidden) show_cursor(look);  // hidden before the picture changes
        const std::string bytes = writer_->update(sent_, logical_, all, k, LINES, COLS);
        write_all(STDOUT_FILENO, bytes.data(), bytes.size());
        sent_ = logical_;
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
    key_decoder decoder_;
    SCREEN* screen_ = nullptr;
    bool usable_ = false;
    bool active_ = false;
    colour_depth depth_ = colour_depth::none;
    std::string set_shape_;
    std::string reset_shape_;
    std::string other_keys_off_;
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

std::unique_ptr<terminal_port> make_ncurses_port() { return std::make_unique<ncurses_port>(); }

}  // namespace plv
