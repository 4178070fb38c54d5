#include "terminal/terminal_check_ncurses.h"

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>
#include <term.h>

namespace plv::terminfo {

lookup look_up(const char* term, int fd) {
    int error = 0;
    // setupterm only reads the database: nothing is written to fd.
    if (setupterm(term, fd, &error) != OK) return lookup::unknown;
    const char* cup = tigetstr("cup");
    const bool addressing = cup != nullptr && cup != reinterpret_cast<const char*>(-1) && *cup != '\0';
    del_curterm(cur_term);
    return addressing ? lookup::usable : lookup::no_cursor_addressing;
}

}  // namespace plv::terminfo
