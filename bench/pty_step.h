// One measured step of a program running in a pseudo-terminal: a key (or the
// start) and what the program answered: how soon its first byte came, when
// it fell quiet, how many bytes it wrote and how many screen cells changed.
#pragma once

#include <chrono>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

#include "support/vterm_session.h"

namespace plv::bench {

using bench_clock = std::chrono::steady_clock;

inline constexpr double no_figure = std::numeric_limits<double>::quiet_NaN();

struct step_figures {
    double first_ms = no_figure;   // key sent (or program started) to its first output byte
    double settle_ms = no_figure;  // to the last byte before the output fell quiet
    double bytes = no_figure;      // bytes written in answer
    double cells = no_figure;      // cells whose character or colours changed
    std::string output;            // the bytes themselves, to show what was sent
};

// How long to wait. Quiet means no output for quiet_ms; the grow effect of a
// form writes its frames without pauses, so 100 ms of silence ends a step.
struct step_timing {
    int first_max_ms = 3000;
    int quiet_ms = 100;
    int settle_max_ms = 5000;
};

// Every cell of the emulated screen, to count what a step changed.
using screen_picture = std::vector<e2e::screen_cell>;
screen_picture take_picture(const e2e::vterm_session& s);
int changed_cells(const screen_picture& before, const screen_picture& after);

// Starts the program and measures the way to its first quiet screen from
// the moment before the fork.
std::unique_ptr<e2e::vterm_session> start_program(const e2e::session_options& o, step_figures& out,
                                                  const step_timing& t);

// Sends keys and measures the answer.
step_figures measure_keys(e2e::vterm_session& s, std::string_view keys, const step_timing& t = {});

// The mean of several steps' figures; their bytes one after the other.
step_figures mean_of(const std::vector<step_figures>& steps);

// Sends keys and waits until the output has been quiet, without measuring.
void press(e2e::vterm_session& s, std::string_view keys, int quiet_ms = 60);

// A cursor key (final 'A' up, 'B' down, 'C' right, 'D' left) as a terminal
// sends it in the cursor-key mode the program last chose: ESC O x in
// application mode, ESC [ x otherwise.
std::string cursor_key(const e2e::vterm_session& s, char final);

// Bytes as C-style text: printable ASCII as is, ESC as \e, others as \xNN.
std::string escaped(std::string_view bytes);

// The process's peak resident set (VmHWM) in KiB, no_figure when unreadable.
double peak_memory_kib(pid_t pid);

}  // namespace plv::bench
