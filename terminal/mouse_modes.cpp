/*
 * Decides whether to ask for mouse reports: yes when terminfo lists kmous, or TERM is a known
 * family, alone or followed by '-', '.' or '+'.
 */
#include "terminal/mouse_modes.h"

namespace plv::mouse_modes {

bool terminal_has_mouse(std::string_view term, bool has_kmous) {
    if (has_kmous) return true;
    for (std::string_view family : {"xterm", "tmux", "screen", "rxvt"}) {
        if (!term.starts_with(family)) continue;
        if (term.size() == family.size()) return true;
        const char next = term[family.size()];
        // So "screen.linux" matches, while "xtermx" falls through to the next family.
        if (next == '-' || next == '.' || next == '+') return true;
    }
    return false;
}

}  // namespace plv::mouse_modes
