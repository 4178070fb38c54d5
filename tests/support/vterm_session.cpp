/*
 * Runs a program on a pseudo-terminal for end-to-end tests and feeds everything it writes into a
 * libvterm emulator, so tests can read cells, the cursor, terminal properties and bells. The
 * constructor builds the emulator, then forks the program with forkpty, either directly or through
 * an extra process that runs it as a foreground job. Output reaches the screen only when pump
 * runs, directly or through the wait methods: it reads the master side, keeps the raw bytes,
 * expands repeat sequences and writes the result into the emulator, whose replies on_output sends
 * back to the program. target_ is the process that signals and /proc queries aim at, and once
 * wait_exit has recorded a status the destructor kills nothing.
 */
#include "support/vterm_session.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace plv::e2e {

namespace {

using clock_type = std::chrono::steady_clock;

int ms_since(clock_type::time_point t) {
    return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(clock_type::now() - t).count());
}

// Returns -1 for the default colour, the palette index for an indexed colour, and -2 for any other
// kind, such as a direct RGB colour.
int palette_number(const VTermColor& c, bool foreground) {
    if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&c) : VTERM_COLOR_IS_DEFAULT_BG(&c)) return -1;
    if (VTERM_COLOR_IS_INDEXED(&c)) return c.indexed.idx;
    return -2;
}

// The child's environment: ours without locale and size variables, with the
// session's TERM, LANG and PATH.
void prepare_environment(const session_options& o) {
    // Names are collected first and removed afterwards, because unsetenv changes the environ array
    // being walked.
    std::vector<std::string> drop;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        if (name.starts_with("LC_") || name == "LINES" || name == "COLUMNS") drop.push_back(name);
    }
    for (const std::string& name : drop) ::unsetenv(name.c_str());
    ::setenv("TERM", o.term.c_str(), 1);
    ::setenv("LANG", o.lang.c_str(), 1);
    if (o.path) ::setenv("PATH", o.path->c_str(), 1);
}

// In the child forkpty made (a session leader): forks the program's
// process, puts it in a group of its own in the terminal's foreground,
// reports its pid, and waits for it as a shell waits for a job, ending
// with its status (128 + signal for a signal). Returns in the job.
void run_as_job(int report[2]) {
    ::signal(SIGTTOU, SIG_IGN);
    // SIGTTOU is ignored first because tcsetpgrp from a process outside the foreground group would
    // otherwise stop it.
    const pid_t job = ::fork();
    if (job < 0) ::_exit(125);
    // Parent and job both call setpgid and tcsetpgrp, so the job's group is in the foreground
    // whichever process runs first.
    if (job == 0) {
        ::setpgid(0, 0);
        ::tcsetpgrp(0, ::getpgrp());
        ::signal(SIGTTOU, SIG_DFL);
        ::close(report[0]);
        ::close(report[1]);
        // Returning sends the job on through the constructor's child branch to chdir and exec.
        return;
    }
    ::setpgid(job, job);
    ::tcsetpgrp(0, job);
    (void)!::write(report[1], &job, sizeof job);
    ::close(report[0]);
    ::close(report[1]);
    // Retries waitpid when a signal interrupts it, then exits with the job's status, so reaping
    // this process yields the program's own code.
    int st = 0;
    while (::waitpid(job, &st, 0) < 0 && errno == EINTR) {
    }
    ::_exit(WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st));
}

}  // namespace

vterm_session::vterm_session(const session_options& options)
    : rows_(options.rows), cols_(options.cols), last_output_(clock_type::now()) {
    vt_ = vterm_new(rows_, cols_);
    vterm_set_utf8(vt_, 1);
    vterm_output_set_callback(vt_, &vterm_session::on_output, this);
    screen_ = vterm_obtain_screen(vt_);
    // Only cursor moves, property changes and bells are reported; cells are read from the screen
    // when asked for.
    static const VTermScreenCallbacks callbacks = {
        nullptr,                         // damage
        nullptr,                         // moverect
        &vterm_session::on_move_cursor,  // movecursor
        &vterm_session::on_term_prop,    // settermprop
        &vterm_session::on_bell,         // bell
        nullptr,                         // resize
        nullptr,                         // sb_pushline
        nullptr,                         // sb_popline
    };
    vterm_screen_set_callbacks(screen_, &callbacks, this);
    vterm_screen_enable_altscreen(screen_, 1);
    vterm_screen_reset(screen_, 1);

    winsize size{};
    // A nonzero reported size lets the program see a size other than the emulator's.
    size.ws_row = static_cast<unsigned short>(options.reported_rows > 0 ? options.reported_rows : rows_);
    size.ws_col = static_cast<unsigned short>(options.reported_cols > 0 ? options.reported_cols : cols_);
    int master = -1;
    int report[2] = {-1, -1};  // the job's pid, from the child that runs it
    if (options.job_control && ::pipe(report) != 0) return;
    termios quiet{};
    ::cfmakeraw(&quiet);
    ::cfsetspeed(&quiet, B38400);
    // With keys typed ahead, the terminal starts raw, so keys written before the program runs are
    // neither echoed nor changed by line editing.
    const bool ahead = !options.typed_ahead.empty();
    const pid_t pid = ::forkpty(&master, nullptr, ahead ? &quiet : nullptr, &size);
    if (pid < 0) return;
    if (pid == 0) {
        if (options.job_control) run_as_job(report);
        // Exit codes 125, 126 and 127 mark a failed fork, chdir or exec, set apart from statuses
        // the program would return itself.
        if (!options.cwd.empty() && ::chdir(options.cwd.c_str()) != 0) ::_exit(126);
        prepare_environment(options);
        // Standard input, output and error share one open terminal.
        if (options.nonblocking) ::fcntl(0, F_SETFL, ::fcntl(0, F_GETFL) | O_NONBLOCK);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(options.program.c_str()));
        for (const std::string& a : options.args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(options.program.c_str(), argv.data());
        ::_exit(127);
    }
    pid_ = pid;
    target_ = pid;
    master_ = master;
    if (ahead) {
        const std::string& keys = options.typed_ahead;
        // Written right after forking, so the keys wait in the input queue before the program
        // first reads.
        if (::write(master_, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) return;
    }
    if (options.job_control) {
        ::close(report[1]);
        pid_t job = -1;
        // The read waits until the job has reported its pid; if it falls short, target_ stays the
        // forkpty child.
        if (::read(report[0], &job, sizeof job) == static_cast<ssize_t>(sizeof job)) target_ = job;
        ::close(report[0]);
    }
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
}

vterm_session::~vterm_session() {
    // Only a process not yet reaped is killed: the job first, then the forkpty child, which is
    // then reaped.
    if (pid_ > 0 && !status_) {
        if (target_ != pid_) ::kill(target_, SIGKILL);
        ::kill(pid_, SIGKILL);
        int st = 0;
        ::waitpid(pid_, &st, 0);
    }
    if (master_ >= 0) ::close(master_);
    if (vt_ != nullptr) vterm_free(vt_);
}

void vterm_session::mouse_move(int row, int col) { vterm_mouse_move(vt_, row, col, VTERM_MOD_NONE); }

void vterm_session::mouse_button(int button, bool pressed) {
    vterm_mouse_button(vt_, button, pressed, VTERM_MOD_NONE);
}

void vterm_session::click(int row, int col, int button) {
    mouse_move(row, col);
    mouse_button(button, true);
    mouse_button(button, false);
}

void vterm_session::wheel(int row, int col, bool up) {
    mouse_move(row, col);
    // Buttons 4 and 5 are the wheel, and only a press is sent.
    mouse_button(up ? 4 : 5, true);
}

// Keeps writing while the pty's input queue is full: on EAGAIN it pumps output so the program can
// run and read, then retries, and any other error drops the rest.
void vterm_session::send(std::string_view bytes) {
    while (!bytes.empty() && master_ >= 0) {
        const ssize_t n = ::write(master_, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN) {
                pump(5);
                continue;
            }
            return;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

void vterm_session::take(const char* bytes, std::size_t length) {
    // The raw bytes are kept before repeat expansion, so output_ holds exactly what the program
    // sent.
    output_.append(bytes, length);
    last_output_ = clock_type::now();
    const std::string expanded = expand_repeats(bytes, length);
    vterm_input_write(vt_, expanded.data(), expanded.size());
}

// libvterm 0.1.4 loses the character written after a REP (ESC [ n b) that
// ends one column before the right margin, so repeats are written out here
// before the emulator sees them. Everything else passes unchanged.
std::string vterm_session::expand_repeats(const char* bytes, std::size_t length) {
    // pending_sequence_ and last_graphic_ persist across calls, so an escape sequence or UTF-8
    // character split between two reads is still handled whole.
    std::string out;
    for (std::size_t i = 0; i < length; ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (!pending_sequence_.empty()) {
            pending_sequence_ += static_cast<char>(b);
            const bool csi = pending_sequence_.size() >= 2 && pending_sequence_[1] == '[';
            // A CSI ends at its first byte in 0x40 to 0x7E after the bracket; any other escape
            // ends at its first byte in 0x30 to 0x7E that is not a bracket.
            const bool done = pending_sequence_.size() >= 2 &&
                              (csi ? pending_sequence_.size() > 2 && b >= 0x40 && b <= 0x7E
                                   : b >= 0x30 && b <= 0x7E && pending_sequence_.size() > 1 && b != '[');
            if (!done) continue;
            if (csi && b == 'b') {
                const std::string params = pending_sequence_.substr(2, pending_sequence_.size() - 3);
                const bool plain = params.find_first_not_of("0123456789") == std::string::npos;
                if (plain) {
                    // With only digits as parameters, ESC [ 3 b after A becomes AAA, and an empty
                    // count repeats once; any other REP passes through unchanged.
                    const int n = params.empty() ? 1 : std::atoi(params.c_str());
                    for (int k = 0; k < n; ++k) out += last_graphic_;
                    pending_sequence_.clear();
                    continue;
                }
            }
            out += pending_sequence_;
            pending_sequence_.clear();
            continue;
        }
        if (b == 0x1b) {
            pending_sequence_.assign(1, '\x1b');
            continue;
        }
        out += static_cast<char>(b);
        // last_graphic_ holds the last printable character whole: an ASCII or lead byte starts it
        // afresh and each continuation byte is appended.
        if (b >= 0x20 && b < 0x7F) {
            last_graphic_.assign(1, static_cast<char>(b));
        } else if (b >= 0xC0) {
            last_graphic_.assign(1, static_cast<char>(b));
        } else if (b >= 0x80 && b < 0xC0) {
            last_graphic_ += static_cast<char>(b);
        }
    }
    return out;
}

bool vterm_session::pump(int timeout_ms) {
    if (master_ < 0 || eof_) return false;
    pollfd fd{master_, POLLIN, 0};
    const int n = ::poll(&fd, 1, timeout_ms);
    // A timeout or poll error returns false without reading.
    if (n <= 0) return false;
    bool got = false;
    // The master is nonblocking, so this loop drains everything pending and stops at EAGAIN.
    for (;;) {
        char buffer[4096];
        const ssize_t r = ::read(master_, buffer, sizeof buffer);
        if (r > 0) {
            take(buffer, static_cast<std::size_t>(r));
            got = true;
            continue;
        }
        if (r < 0 && errno == EINTR) continue;
        if (r == 0 || (r < 0 && errno != EAGAIN)) eof_ = true;  // EIO: the program closed its side
        break;
    }
    return got;
}

bool vterm_session::wait_quiet(int quiet_ms, int max_ms) {
    const auto start = clock_type::now();
    auto last = clock_type::now();
    // Returns true once no output has come for quiet_ms or the program's side has closed, and
    // false if output keeps coming until max_ms.
    while (ms_since(start) < max_ms) {
        if (pump(quiet_ms)) {
            last = clock_type::now();
        } else if (ms_since(last) >= quiet_ms || eof_) {
            return true;
        }
    }
    return false;
}

bool vterm_session::wait_until(const std::function<bool()>& check, int max_ms) {
    const auto start = clock_type::now();
    for (;;) {
        if (check()) return true;
        if (ms_since(start) >= max_ms) return false;
        // Once the program's side has closed no output can change the screen, so one last check
        // decides.
        if (!pump(10) && eof_) return check();
    }
}

bool vterm_session::wait_for_text(std::string_view text, int max_ms) {
    return wait_until([&] { return screen_contains(text); }, max_ms);
}

screen_cell vterm_session::cell(int row, int col) const {
    VTermScreenCell c{};
    screen_cell out;
    if (vterm_screen_get_cell(screen_, VTermPos{row, col}, &c) == 0) return out;
    // A cell with no character reads as a space.
    out.ch = c.chars[0] != 0 ? static_cast<char32_t>(c.chars[0]) : U' ';
    out.fg = palette_number(c.fg, true);
    out.bg = palette_number(c.bg, false);
    out.bold = c.attrs.bold != 0;
    out.reverse = c.attrs.reverse != 0;
    return out;
}

std::string vterm_session::row_text(int row) const {
    std::string s;
    for (int c = 0; c < cols_; ++c) s += utf8(cell(row, c).ch);
    return s;
}

std::string vterm_session::dump() const {
    std::string out = "\n";
    for (int r = 0; r < rows(); ++r) out += row_text(r) + "|\n";
    out += "cursor " + std::to_string(cursor().row) + "," + std::to_string(cursor().col) +
           (cursor().visible ? " visible" : " hidden") + "\n";
    return out;
}

bool vterm_session::screen_contains(std::string_view text) const {
    for (int r = 0; r < rows_; ++r) {
        if (row_text(r).find(text) != std::string::npos) return true;
    }
    return false;
}

void vterm_session::resize(int rows, int cols) {
    rows_ = rows;
    cols_ = cols;
    vterm_set_size(vt_, rows, cols);
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(cols);
    // resize changes both the emulator and the size the program sees; report_size changes only the
    // latter, so the two can disagree.
    if (master_ >= 0) ::ioctl(master_, TIOCSWINSZ, &size);
}

void vterm_session::report_size(int rows, int cols) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(cols);
    if (master_ >= 0) ::ioctl(master_, TIOCSWINSZ, &size);
}

void vterm_session::signal(int sig) {
    if (pid_ > 0 && !status_) ::kill(target_, sig);
}

bool vterm_session::stopped() const {
    if (pid_ <= 0 || status_) return false;
    std::ifstream in("/proc/" + std::to_string(target_) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The state letter follows the command name in parentheses, which may itself hold ')', hence
    // rfind; T means stopped.
    const std::size_t close = stat.rfind(')');
    return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] == 'T';
}

long vterm_session::peak_memory_kib() const {
    if (pid_ <= 0 || status_) return -1;
    std::ifstream in("/proc/" + std::to_string(target_) + "/status");
    for (std::string line; std::getline(in, line);)
        if (line.starts_with("VmHWM:")) return std::atol(line.c_str() + 6);
    return -1;
}

void vterm_session::set_modes(const termios& modes) {
    if (master_ >= 0) ::tcsetattr(master_, TCSANOW, &modes);
}

// Goes straight to the emulator, bypassing output_, repeat expansion and the program.
void vterm_session::show(std::string_view bytes) { vterm_input_write(vt_, bytes.data(), bytes.size()); }

std::optional<int> vterm_session::wait_exit(int max_ms) {
    const auto start = clock_type::now();
    while (!status_) {
        pump(10);
        int st = 0;
        const pid_t r = ::waitpid(pid_, &st, WNOHANG);
        if (r == pid_) {
            // Encoded as in run_as_job: the exit code, or 128 plus the signal number.
            status_ = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
            break;
        }
        if (ms_since(start) >= max_ms) return std::nullopt;
    }
    // Whatever is still in the pty belongs to the picture.
    while (pump(20)) {
    }
    return status_;
}

termios vterm_session::modes() const {
    termios t{};
    if (master_ >= 0) ::tcgetattr(master_, &t);
    return t;
}

int vterm_session::on_move_cursor(VTermPos pos, VTermPos, int visible, void* self) {
    auto* s = static_cast<vterm_session*>(self);
    s->cursor_.row = pos.row;
    s->cursor_.col = pos.col;
    s->cursor_.visible = visible != 0;
    return 1;
}

int vterm_session::on_term_prop(VTermProp prop, VTermValue* value, void* self) {
    auto* s = static_cast<vterm_session*>(self);
    switch (prop) {
    case VTERM_PROP_CURSORVISIBLE: s->cursor_.visible = value->boolean != 0; break;
    case VTERM_PROP_CURSORBLINK: s->cursor_.blink = value->boolean != 0; break;
    case VTERM_PROP_CURSORSHAPE: s->cursor_.shape = value->number; break;
    case VTERM_PROP_ALTSCREEN: s->altscreen_ = value->boolean != 0; break;
    case VTERM_PROP_MOUSE: s->mouse_mode_ = value->number; break;
    case VTERM_PROP_TITLE: s->title_ = value->string != nullptr ? value->string : ""; break;
    case VTERM_PROP_ICONNAME: s->icon_name_ = value->string != nullptr ? value->string : ""; break;
    default: break;
    }
    return 1;
}

int vterm_session::on_bell(void* self) {
    ++static_cast<vterm_session*>(self)->bells_;
    return 1;
}

void vterm_session::on_output(const char* bytes, std::size_t length, void* self) {
    // The emulator's answers to the program's queries go back to it.
    auto* s = static_cast<vterm_session*>(self);
    // A failed write is ignored; the answer is simply lost.
    if (s->master_ >= 0) (void)!::write(s->master_, bytes, length);
}

}  // namespace plv::e2e
