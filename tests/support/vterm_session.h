// Runs a program in a pseudo-terminal and reads what it shows through
// libvterm, a terminal emulator without a window: the characters and
// colours of every cell, the cursor, the alternate screen, and at the end the
// exit status and the terminal modes the program left behind.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>
#include <termios.h>
#include <vterm.h>

#include "support/utf8.h"

namespace plv::e2e {

struct session_options {
    std::string program;            // path of the program to run
    std::vector<std::string> args;  // its arguments
    std::string term = "xterm-256color";
    std::string lang = "C.UTF-8";   // LANG; every LC_* variable is removed
    std::string cwd;                // "" keeps the current directory
    std::optional<std::string> path;  // PATH; none keeps the current one
    int rows = 25;
    int cols = 80;
    // The size the terminal reports to the program, when it is not the
    // emulator's (0: rows x cols).
    int reported_rows = 0;
    int reported_cols = 0;
    bool nonblocking = false;  // the program's terminal opened with O_NONBLOCK
    // Run the program as a shell with job control runs a job: in a process
    // group of its own, in the foreground, under a parent in the same
    // session, so that SIGTSTP stops it (an orphaned group ignores SIGTSTP).
    bool job_control = false;
    // Keys typed before the program starts: the terminal begins without echo
    // and line editing, and they wait for the program's first read.
    std::string typed_ahead;
};

// One cell as the emulator shows it. Colours are palette numbers (0 to 7
// normal, 8 to 15 bright), -1 for the terminal's default colour, -2 for a
// direct RGB colour.
struct screen_cell {
    char32_t ch = U' ';
    int fg = -1;
    int bg = -1;
    bool bold = false;
    bool reverse = false;
};

struct cursor_state {
    int row = 0;
    int col = 0;
    bool visible = true;
    int shape = 0;  // 1 block, 2 underline, 3 bar (libvterm's numbers); 0 unset
    bool blink = false;
};

class vterm_session {
public:
    explicit vterm_session(const session_options& options);
    ~vterm_session();
    vterm_session(const vterm_session&) = delete;
    vterm_session& operator=(const vterm_session&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return target_; }

    // Types bytes at the program's terminal.
    void send(std::string_view bytes);

    // A click of a mouse button (1 left, 2 middle, 3 right) at a cell, as
    // the emulator reports it under the mouse modes the program set (it
    // reports nothing while they are off).
    void click(int row, int col, int button = 1);
    // The mouse moved to a cell (a drag while a button is held).
    void mouse_move(int row, int col);
    void mouse_button(int button, bool pressed);
    // The wheel: up or down one notch at a cell.
    void wheel(int row, int col, bool up);
    // The mouse reporting the program asked for (libvterm's
    // VTERM_PROP_MOUSE: 0 none, 1 clicks, 2 drags, 3 all moves).
    int mouse_mode() const { return mouse_mode_; }

    // Reads the program's output for at most timeout_ms; returns at the first
    // output (or at the end of the output). True when something was read.
    bool pump(int timeout_ms);
    // Reads until there has been no output for quiet_ms (at most max_ms).
    bool wait_quiet(int quiet_ms, int max_ms = 5000);
    // Reads until the check holds (at most max_ms); false on timeout.
    bool wait_until(const std::function<bool()>& check, int max_ms = 5000);
    // Reads until a row shows the text (UTF-8); false on timeout.
    bool wait_for_text(std::string_view text, int max_ms = 5000);

    // The emulated screen.
    int rows() const { return rows_; }
    int cols() const { return cols_; }
    screen_cell cell(int row, int col) const;
    std::string row_text(int row) const;  // UTF-8, every column
    // The whole screen and the cursor as text, for failure messages.
    std::string dump() const;
    bool screen_contains(std::string_view text) const;
    cursor_state cursor() const { return cursor_; }
    bool alternate_screen() const { return altscreen_; }
    int bells() const { return bells_; }
    // The window title and icon name the program set, if it ever did.
    const std::optional<std::string>& title() const { return title_; }
    const std::optional<std::string>& icon_name() const { return icon_name_; }

    // Everything the program wrote, and when it last wrote.
    const std::string& output() const { return output_; }
    std::chrono::steady_clock::time_point last_output() const { return last_output_; }
    bool output_ended() const { return eof_; }

    // Changes the terminal's size; the program receives SIGWINCH.
    void resize(int rows, int cols);
    // Changes only the size the terminal reports (the program receives
    // SIGWINCH); the emulator keeps its own.
    void report_size(int rows, int cols);
    // Sends a signal to the program.
    void signal(int sig);
    // True while the program is stopped (SIGTSTP, SIGSTOP, ...).
    bool stopped() const;
    // Peak resident memory of the program so far, in KiB (VmHWM); -1 when
    // it cannot be read.
    long peak_memory_kib() const;

    // What a shell does while the program is stopped: set the terminal's
    // modes, and write on the screen (the bytes go to the emulator as if
    // the program had written them, and are not counted as its output).
    void set_modes(const termios& modes);
    void show(std::string_view bytes);

    // Waits for the program to end, reading its output; the exit status, or
    // 128 + signal number, or none on timeout.
    std::optional<int> wait_exit(int max_ms = 5000);

    // The terminal modes as the program leaves them (or as they are now).
    termios modes() const;

private:
    static int on_move_cursor(VTermPos pos, VTermPos old, int visible, void* self);
    static int on_term_prop(VTermProp prop, VTermValue* value, void* self);
    static int on_bell(void* self);
    static void on_output(const char* bytes, std::size_t length, void* self);
    void take(const char* bytes, std::size_t length);
    std::string expand_repeats(const char* bytes, std::size_t length);

    int rows_;
    int cols_;
    pid_t pid_ = -1;     // the child forkpty made
    pid_t target_ = -1;  // the program: the child, or its child under job control
    int master_ = -1;
    VTerm* vt_ = nullptr;
    VTermScreen* screen_ = nullptr;
    cursor_state cursor_;
    bool altscreen_ = false;
    int mouse_mode_ = 0;
    int bells_ = 0;
    std::optional<std::string> title_;
    std::optional<std::string> icon_name_;
    bool eof_ = false;
    std::optional<int> status_;
    std::string output_;
    std::string pending_sequence_;  // an escape sequence cut off by a read
    std::string last_graphic_;      // the character REP repeats
    std::chrono::steady_clock::time_point last_output_;
};

using test::utf8;

}  // namespace plv::e2e
