#include "terminal/signals_ncurses.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <initializer_list>

#include <unistd.h>

#include "terminal/tty_write.h"

namespace plv::signals {

namespace {

// Every signal whose default action ends the process (SIGXFSZ is left to
// main, which ignores it so that Save can report a file too large).
constexpr int named_ending_signals[] = {
    SIGHUP, SIGINT,  SIGQUIT, SIGILL,    SIGTRAP, SIGABRT, SIGBUS,  SIGFPE,  SIGUSR1,
    SIGSEGV, SIGUSR2, SIGPIPE, SIGALRM, SIGTERM, SIGXCPU, SIGVTALRM, SIGPROF, SIGSYS,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
};

// Faults the processor raises: returning from the handler runs the faulting
// instruction again, now under the default action, so the core shows it.
// (A breakpoint's SIGTRAP comes after its instruction: it is raised again.)
bool is_fault(int sig) { return sig == SIGSEGV || sig == SIGBUS || sig == SIGFPE || sig == SIGILL; }

constexpr int max_signal = 65;

struct state {
    int wake_fd = -1;
    terminal_modes modes;
    restore_buffer restore;
    bool handled[max_signal] = {};
    volatile sig_atomic_t restored = 0;
};
state the;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables): handlers reach only statics

// Room for the fault handlers when the stack itself has overflowed.
alignas(16) char alternate_stack[64 * 1024];  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)

template <typename F>
void for_each_ending_signal(F f) {
    for (int s : named_ending_signals) f(s);
    for (int s = SIGRTMIN; s <= SIGRTMAX && s < max_signal; ++s) f(s);
}

// All the signals this file handles, for the handlers' masks and for
// changes to the shared state.
sigset_t handled_set() {
    sigset_t set;
    sigemptyset(&set);
    for_each_ending_signal([&](int s) { sigaddset(&set, s); });
    for (int s : {SIGTSTP, SIGCONT, SIGWINCH}) sigaddset(&set, s);
    return set;
}

void wake(char what) {
    if (the.wake_fd >= 0) (void)!::write(the.wake_fd, &what, 1);
}

// Async-signal-safe: the prepared bytes within a short wait, then the
// shell's modes at once (TCSANOW: nothing waits for output to drain).
void give_terminal_back() {
    write_within(the.modes.fd, the.restore.data(), the.restore.size(), restore_wait_ms);
    if (the.modes.known) ::tcsetattr(the.modes.fd, TCSANOW, &the.modes.shell);
}

bool in_foreground() {
    const pid_t group = ::tcgetpgrp(the.modes.fd);
    return group >= 0 && group == ::getpgrp();
}

extern "C" void on_ending_signal(int sig, siginfo_t* info, void*) {
    if (the.restored == 0) {
        the.restored = 1;
        give_terminal_back();
    }
    struct sigaction plain {};
    plain.sa_handler = SIG_DFL;
    sigemptyset(&plain.sa_mask);
    ::sigaction(sig, &plain, nullptr);
    if (is_fault(sig) && info != nullptr && info->si_code > 0) return;
    ::raise(sig);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, sig);
    ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
    ::_exit(128 + sig);  // not reached: the default action ends the process
}

// After a stop of any kind (SIGTSTP, SIGSTOP) the shell has set its own
// modes: take ours back at once, so that the next key acts without Enter,
// and have the key loop paint the whole picture again. In the background
// the terminal is not ours to change; a later SIGCONT brings us forward.
extern "C" void on_continue_signal(int) {
    const int saved = errno;
    if (the.modes.known && in_foreground()) ::tcsetattr(the.modes.fd, TCSANOW, &the.modes.program);
    wake(continued);
    errno = saved;
}

extern "C" void on_stop_signal(int) {
    const int saved = errno;
    give_terminal_back();
    // Stop the way SIGTSTP does by default, then take the handler back.
    struct sigaction plain {};
    plain.sa_handler = SIG_DFL;
    sigemptyset(&plain.sa_mask);
    struct sigaction ours {};
    ::sigaction(SIGTSTP, &plain, &ours);
    ::raise(SIGTSTP);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, SIGTSTP);
    ::sigprocmask(SIG_UNBLOCK, &only, nullptr);  // stops here until SIGCONT
    ::sigprocmask(SIG_BLOCK, &only, nullptr);
    ::sigaction(SIGTSTP, &ours, nullptr);
    errno = saved;
    // An orphaned process group is not stopped at all: take the terminal
    // back now rather than wait for a SIGCONT that will not come.
    on_continue_signal(0);
}

extern "C" void on_resize_signal(int) {
    const int saved = errno;
    wake(resized);
    errno = saved;
}

void set_handler(int sig, void (*handler)(int)) {
    struct sigaction act {};
    act.sa_handler = handler;
    act.sa_mask = handled_set();
    act.sa_flags = SA_RESTART;
    ::sigaction(sig, &act, nullptr);
}

bool ignored(int sig) {
    struct sigaction old {};
    return ::sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN && (old.sa_flags & SA_SIGINFO) == 0;
}

}  // namespace

void install(int wake_fd, const terminal_modes& modes) {
    const sigset_t all = handled_set();
    sigset_t old;
    ::sigprocmask(SIG_BLOCK, &all, &old);
    the.wake_fd = wake_fd;
    the.modes = modes;
    the.restored = 0;

    stack_t stack{};
    stack.ss_sp = alternate_stack;
    stack.ss_size = sizeof alternate_stack;
    ::sigaltstack(&stack, nullptr);

    for_each_ending_signal([&](int s) {
        the.handled[s] = false;
        if (ignored(s)) return;
        struct sigaction act {};
        act.sa_sigaction = on_ending_signal;
        act.sa_mask = all;
        act.sa_flags = SA_SIGINFO | SA_ONSTACK;
        ::sigaction(s, &act, nullptr);
        the.handled[s] = true;
    });
    // These replace whatever the curses library put there.
    if (!ignored(SIGTSTP)) set_handler(SIGTSTP, on_stop_signal);
    set_handler(SIGCONT, on_continue_signal);
    set_handler(SIGWINCH, on_resize_signal);
    ::sigprocmask(SIG_SETMASK, &old, nullptr);
}

void set_restore_bytes(const restore_buffer& bytes) {
    const sigset_t all = handled_set();
    sigset_t old;
    ::sigprocmask(SIG_BLOCK, &all, &old);
    the.restore = bytes;
    ::sigprocmask(SIG_SETMASK, &old, nullptr);
}

void remove() {
    const sigset_t all = handled_set();
    sigset_t old;
    ::sigprocmask(SIG_BLOCK, &all, &old);
    for_each_ending_signal([&](int s) {
        if (the.handled[s]) std::signal(s, SIG_DFL);
        the.handled[s] = false;
    });
    if (!ignored(SIGTSTP)) std::signal(SIGTSTP, SIG_DFL);
    std::signal(SIGCONT, SIG_DFL);
    std::signal(SIGWINCH, SIG_DFL);
    the.wake_fd = -1;
    the.restored = 1;
    // A signal that came meanwhile now meets its default action.
    ::sigprocmask(SIG_SETMASK, &old, nullptr);
}

}  // namespace plv::signals
