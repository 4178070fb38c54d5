// The process's signals while the program holds the terminal. A handler can
// reach only static storage, so this is the one place that keeps any:
//   - every signal whose default action ends the process (SIGTERM, SIGHUP,
//     SIGPIPE, SIGUSR1, SIGSEGV, ...) writes the prepared restore bytes
//     without blocking, puts the shell's modes back, and is raised again
//     with its default action, so that the exit status and any core are
//     those of the signal;
//   - SIGTSTP does the same and stops; SIGCONT takes the program's modes
//     back and reports through the wake pipe that the picture must be
//     painted again;
//   - SIGWINCH is reported through the wake pipe.
// Signals ignored when the program starts (nohup, a background job) stay
// ignored. No handler of the curses library stays installed.
#pragma once

#include <termios.h>

#include "terminal/restore_buffer.h"

namespace plv::signals {

// What the wake pipe carries.
inline constexpr char resized = 'r';
inline constexpr char continued = 'c';

struct terminal_modes {
    int fd = -1;            // the terminal's descriptor
    bool known = false;     // false: the modes could not be read
    termios shell{};        // the modes to give back
    termios program{};      // the modes the program runs in
};

// Takes over the signals. wake_fd: the non-blocking write end of the pipe
// the key loop watches.
void install(int wake_fd, const terminal_modes& modes);

// What every stop and every ending signal writes to the terminal. Called
// whenever the bytes change (the cursor row follows the terminal's size).
void set_restore_bytes(const restore_buffer& bytes);

// Gives every signal its default action back (after the terminal has been
// restored on the normal way out).
void remove();

// How long a signal may wait for a stalled terminal to take the restore
// bytes before the program ends regardless.
inline constexpr int restore_wait_ms = 200;

}  // namespace plv::signals
