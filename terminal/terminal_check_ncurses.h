// Looks a terminal type up in terminfo without touching the terminal, so
// that an unusable one is refused before curses sends anything.
#pragma once

namespace plv::terminfo {

enum class lookup { unknown, no_cursor_addressing, usable };

lookup look_up(const char* term, int fd);

}  // namespace plv::terminfo
