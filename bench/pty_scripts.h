// The scripted sessions: plvset through its start-up, bar menu, a form and
// the help window, and dialog and whiptail on comparable steps. Each run
// starts the program afresh and gives one figure per step.
#pragma once

#include <map>
#include <string>

#include "pty_step.h"

namespace plv::bench {

enum class step {
    start,      // start-up to a quiet first screen
    ready,      // the same with a key typed ahead, which skips plvset's grow effect
    move,       // moving a menu highlight one item on
    type,       // the first character typed into a form field (plvset clears the field)
    type_next,  // the next characters typed into it, per character (mean of two)
    form,       // opening a form (the grow effect included)
    page,       // turning a help page
    esc,        // a lone ESC to the program's answer
};

struct program_run {
    std::map<step, step_figures> steps;
    double peak_kib = no_figure;  // VmHWM just before the last key
    std::string failure;          // what went wrong; "" when the run went through
};

// The terminal every program gets: 80x25, xterm-256color, C.UTF-8.
e2e::session_options terminal_options(const std::string& program);

// plvset in a scratch directory holding help_file and, when cfg_file is not
// "", a copy of it as PLOVIK.CFG. Without one, the search for PLOVIK.CFG goes
// through every directory of PATH (/usr/bin:/bin here).
program_run run_plvset(const std::string& binary, const std::string& help_file, const std::string& cfg_file = "");
program_run run_dialog_menu(const std::string& dialog);
program_run run_dialog_form(const std::string& dialog);
program_run run_whiptail_menu(const std::string& whiptail);

}  // namespace plv::bench
