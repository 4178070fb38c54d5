// Kept apart from the terminal: <term.h> defines a macro for every
// capability name (bell, tab, lines, ...), which would clash with ordinary
// names elsewhere.
#include "terminal/terminfo_ncurses.h"

#include <curses.h>
#include <term.h>

namespace plv::terminfo {

void forget_alternate_screen() {
    if (cur_term == nullptr) return;
    enter_ca_mode = nullptr;
    exit_ca_mode = nullptr;
}

}  // namespace plv::terminfo
