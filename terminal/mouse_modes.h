// Mouse reporting: which terminals are asked for it, and the DECSET modes
// that ask (button presses and drags, reported in the SGR encoding).
#pragma once

#include <string_view>

namespace plv::mouse_modes {

// Press, release and drag reports (1000, 1002) in the SGR form (1006).
inline constexpr std::string_view on = "\x1b[?1000h\x1b[?1002h\x1b[?1006h";
inline constexpr std::string_view off = "\x1b[?1006l\x1b[?1002l\x1b[?1000l";

// True for a terminal that reports the mouse: its terminfo entry has kmous,
// or TERM names an xterm, tmux, screen or rxvt (also as "xterm-256color",
// "screen.linux", "rxvt-unicode" and the like).
bool terminal_has_mouse(std::string_view term, bool has_kmous);

}  // namespace plv::mouse_modes
