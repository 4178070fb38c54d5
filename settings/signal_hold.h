// Holds back every signal that can be held while a file is being replaced,
// so that a signal's handler never ends the program half way, with a
// temporary file left beside PLOVIK.CFG. The signals arrive as soon as the
// hold ends. The signals of a fault in the program itself are never held.
#pragma once

#include <signal.h>

namespace plv {

class signal_hold {
public:
    signal_hold() {
        sigset_t all;
        sigfillset(&all);
        for (int s : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS, SIGABRT}) sigdelset(&all, s);
        sigprocmask(SIG_BLOCK, &all, &old_);
    }
    ~signal_hold() { sigprocmask(SIG_SETMASK, &old_, nullptr); }
    signal_hold(const signal_hold&) = delete;
    signal_hold& operator=(const signal_hold&) = delete;

private:
    sigset_t old_{};
};

}  // namespace plv
