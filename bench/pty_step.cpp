/*
 * Measures how a program under a vterm_session answers one step. start_program times the launch
 * and measure_keys times sent keys, and both go through answer. answer waits for the first new
 * byte, then for quiet, and reports times from the step's start, the new bytes and the cells
 * changed between two screen pictures. mean_of averages steps, press sends keys unmeasured,
 * cursor_key and escaped build and show key bytes, and peak_memory_kib reads peak memory.
 */
#include "pty_step.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace plv::bench {

namespace {

double ms_between(bench_clock::time_point from, bench_clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Truncates to whole milliseconds, so wait_first_byte checks its deadline to the millisecond.
int ms_since(bench_clock::time_point t) {
    return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(bench_clock::now() - t).count());
}

// Reads until the output has grown past `before` or max_ms have gone by;
// true when it grew.
bool wait_first_byte(e2e::vterm_session& s, std::size_t before, bench_clock::time_point since, int max_ms) {
    // Each pump gets only the time left, so the wait stays within max_ms; a pump that fails ends
    // the wait only once the output has ended too.
    while (s.output().size() == before) {
        const int left = max_ms - ms_since(since);
        if (left <= 0) return false;
        if (!s.pump(left) && s.output_ended()) return false;
    }
    return true;
}

// The answer to a step: first byte, quiet, bytes, changed cells.
step_figures answer(e2e::vterm_session& s, const screen_picture& before_picture, std::size_t before_bytes,
                    bench_clock::time_point t0, const step_timing& t) {
    step_figures f;
    // With no first byte every figure stays no_figure and the output stays empty.
    if (!wait_first_byte(s, before_bytes, t0, t.first_max_ms)) return f;
    f.first_ms = ms_between(t0, s.last_output());
    s.wait_quiet(t.quiet_ms, t.settle_max_ms);
    // Measured from the same t0 as first_ms, not from the first byte.
    f.settle_ms = ms_between(t0, s.last_output());
    f.output = s.output().substr(before_bytes);
    f.bytes = static_cast<double>(f.output.size());
    f.cells = changed_cells(before_picture, take_picture(s));
    return f;
}

}  // namespace

screen_picture take_picture(const e2e::vterm_session& s) {
    screen_picture p;
    // Cells go row by row, cell (r, c) at r * cols + c; a 24 by 80 screen gives 1920.
    p.reserve(static_cast<std::size_t>(s.rows() * s.cols()));
    for (int r = 0; r < s.rows(); ++r)
        for (int c = 0; c < s.cols(); ++c) p.push_back(s.cell(r, c));
    return p;
}

int changed_cells(const screen_picture& before, const screen_picture& after) {
    // Pictures of different sizes, as after a resize, count every cell of the new one as changed.
    if (before.size() != after.size()) return static_cast<int>(after.size());
    int n = 0;
    for (std::size_t i = 0; i < after.size(); ++i) {
        const e2e::screen_cell& a = before[i];
        const e2e::screen_cell& b = after[i];
        if (a.ch != b.ch || a.fg != b.fg || a.bg != b.bg || a.bold != b.bold || a.reverse != b.reverse) ++n;
    }
    return n;
}

std::unique_ptr<e2e::vterm_session> start_program(const e2e::session_options& o, step_figures& out,
                                                  const step_timing& t) {
    // Taken before the session is made, so the launch itself counts towards first_ms.
    const bench_clock::time_point t0 = bench_clock::now();
    auto s = std::make_unique<e2e::vterm_session>(o);
    // A session that did not start comes back with out untouched; the caller must check started().
    if (!s->started()) return s;
    // The emulator starts blank, so every cell the first screen shows counts.
    out = answer(*s, take_picture(*s), 0, t0, t);
    return s;
}

step_figures measure_keys(e2e::vterm_session& s, std::string_view keys, const step_timing& t) {
    // Picture and byte count come before t0, so taking them is not timed.
    const screen_picture before = take_picture(s);
    const std::size_t before_bytes = s.output().size();
    const bench_clock::time_point t0 = bench_clock::now();
    s.send(keys);
    return answer(s, before, before_bytes, t0, t);
}

step_figures mean_of(const std::vector<step_figures>& steps) {
    step_figures m{0, 0, 0, 0, {}};
    if (steps.empty()) return {};
    for (const step_figures& f : steps) {
        m.first_ms += f.first_ms;
        m.settle_ms += f.settle_ms;
        m.bytes += f.bytes;
        m.cells += f.cells;
        m.output += f.output;
    }
    // Means may be fractional: cells 10 and 15 give 12.5. One no_figure in a step makes that mean
    // no_figure, since NaN survives addition.
    const auto n = static_cast<double>(steps.size());
    m.first_ms /= n;
    m.settle_ms /= n;
    m.bytes /= n;
    m.cells /= n;
    return m;
}

void press(e2e::vterm_session& s, std::string_view keys, int quiet_ms) {
    s.send(keys);
    s.pump(1500);
    s.wait_quiet(quiet_ms, 5000);
}

std::string cursor_key(const e2e::vterm_session& s, char final) {
    const std::string& out = s.output();
    const std::size_t on = out.rfind("\x1b[?1h");
    const std::size_t off = out.rfind("\x1b[?1l");
    // The later of the last DECCKM set (ESC [ ?1 h) and reset (ESC [ ?1 l) decides; with neither,
    // normal mode holds, so 'A' gives ESC [ A, and after a set ESC O A.
    const bool application = on != std::string::npos && (off == std::string::npos || on > off);
    return std::string(application ? "\x1bO" : "\x1b[") + final;
}

std::string escaped(std::string_view bytes) {
    std::string out;
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b == 0x1b) {
            out += "\\e";
        } else if (b == '\\') {
            out += "\\\\";
        } else if (b >= 0x20 && b < 0x7f) {
            out += ch;
        } else {
            // DEL and bytes from 0x80 up land here; the buffer holds \xNN and its terminator, so a
            // carriage return becomes \x0d.
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", b);
            out += buf;
        }
    }
    return out;
}

double peak_memory_kib(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line)) {
        // A prefix test on lines like "VmHWM:   1234 kB": past the six label characters the stream
        // skips blanks and stops at the unit.
        if (line.rfind("VmHWM:", 0) == 0) {
            std::istringstream fields(line.substr(6));
            double kib = 0;
            if (fields >> kib) return kib;
        }
    }
    return no_figure;
}

}  // namespace plv::bench
