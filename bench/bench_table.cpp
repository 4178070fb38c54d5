/*
 * Turns benchmark runs into a text report. Each program_series holds the runs of one program, and
 * a figure_of pulls one number from a run. series_median takes the median of that figure over the
 * runs that did not fail. print_table writes the figure table, the ratios of the first series to
 * each other one, the targets judged on the first series, and the failed runs. Figures that are
 * NaN are dropped from medians and print as "-".
 */
#include "bench_table.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <ostream>

namespace plv::bench {

namespace {

using figure_of = std::function<double(const program_run&)>;

// Target limits.
constexpr double move_bytes_per_cell_limit = 2.5;
constexpr double typed_bytes_limit = 12;
constexpr double esc_ms_limit = 50;

// Reads one member of a step's figures through a pointer to member; a run that lacks the step
// gives no_figure.
figure_of from(step st, double step_figures::*field) {
    return [st, field](const program_run& r) {
        const auto it = r.steps.find(st);
        return it == r.steps.end() ? no_figure : it->second.*field;
    };
}

figure_of bytes_per_cell(step st) {
    return [st](const program_run& r) {
        const auto it = r.steps.find(st);
        // !(cells > 0) rejects zero and a NaN count alike, so no division by zero happens; 120
        // bytes over 48 cells gives 2.5.
        if (it == r.steps.end() || !(it->second.cells > 0)) return no_figure;
        return it->second.bytes / it->second.cells;
    };
}

// Peak memory belongs to the whole run, not to a step.
double peak(const program_run& r) { return r.peak_kib; }

// The median over the runs that went through.
double series_median(const program_series& s, const figure_of& f) {
    std::vector<double> v;
    // Failed runs are skipped before the figure is read; with none left, median of the empty list
    // gives no_figure.
    for (const program_run& r : s.runs)
        if (r.failure.empty()) v.push_back(f(r));
    return median(std::move(v));
}

std::string format(double v, int decimals) {
    if (std::isnan(v)) return "-";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

std::string pad(const std::string& s, std::size_t width, bool right) {
    // Text at or over the width comes back whole, so a long name pushes the rest of its row to the
    // right.
    if (s.size() >= width) return s;
    const std::string fill(width - s.size(), ' ');
    return right ? fill + s : s + fill;
}

struct table_row {
    const char* step_name;  // "" continues the step above
    const char* figure_name;
    figure_of figure;
    int decimals;
};

const std::vector<table_row>& rows() {
    // A step is named only on its first row, and the rows after it leave step_name empty. decimals
    // sets how many places format prints.
    static const std::vector<table_row> all = {
        {"start-up to quiet screen", "ms", from(step::start, &step_figures::settle_ms), 1},
        {"", "first byte ms", from(step::start, &step_figures::first_ms), 1},
        {"", "bytes", from(step::start, &step_figures::bytes), 0},
        {"", "cells shown", from(step::start, &step_figures::cells), 0},
        {"start-up, key typed ahead", "ms", from(step::ready, &step_figures::settle_ms), 1},
        {"  (no grow effect)", "bytes", from(step::ready, &step_figures::bytes), 0},
        {"menu highlight move", "first byte ms", from(step::move, &step_figures::first_ms), 2},
        {"", "bytes", from(step::move, &step_figures::bytes), 0},
        {"", "changed cells", from(step::move, &step_figures::cells), 0},
        {"", "bytes/cell", bytes_per_cell(step::move), 2},
        {"typed char, first", "first byte ms", from(step::type, &step_figures::first_ms), 2},
        {"", "bytes", from(step::type, &step_figures::bytes), 0},
        {"", "changed cells", from(step::type, &step_figures::cells), 0},
        {"", "bytes/cell", bytes_per_cell(step::type), 2},
        {"typed char, next two", "first byte ms", from(step::type_next, &step_figures::first_ms), 2},
        {"  (per character)", "bytes", from(step::type_next, &step_figures::bytes), 1},
        {"", "changed cells", from(step::type_next, &step_figures::cells), 1},
        {"", "bytes/cell", bytes_per_cell(step::type_next), 2},
        {"open form (grow effect)", "first byte ms", from(step::form, &step_figures::first_ms), 2},
        {"", "settled ms", from(step::form, &step_figures::settle_ms), 2},
        {"", "bytes", from(step::form, &step_figures::bytes), 0},
        {"", "changed cells", from(step::form, &step_figures::cells), 0},
        {"", "bytes/cell", bytes_per_cell(step::form), 2},
        {"help page turn", "first byte ms", from(step::page, &step_figures::first_ms), 2},
        {"", "bytes", from(step::page, &step_figures::bytes), 0},
        {"", "changed cells", from(step::page, &step_figures::cells), 0},
        {"", "bytes/cell", bytes_per_cell(step::page), 2},
        {"lone ESC to reaction", "first byte ms", from(step::esc, &step_figures::first_ms), 1},
        {"peak memory (VmHWM)", "KiB", peak, 0},
    };
    return all;
}

constexpr std::size_t step_width = 26;
constexpr std::size_t figure_width = 15;
constexpr std::size_t column_width = 16;

void print_figures(std::ostream& out, const std::vector<program_series>& series) {
    out << pad("step", step_width, false) << pad("figure", figure_width, false);
    for (const program_series& s : series) out << pad(s.name, column_width, true);
    out << '\n';
    for (const table_row& row : rows()) {
        out << pad(row.step_name, step_width, false) << pad(row.figure_name, figure_width, false);
        for (const program_series& s : series)
            out << pad(format(series_median(s, row.figure), row.decimals), column_width, true);
        out << '\n';
    }
}

void print_ratios(std::ostream& out, const std::vector<program_series>& series) {
    // A ratio needs a second series; series[0] is always the numerator.
    if (series.size() < 2) return;
    struct ratio_row {
        const char* name;
        figure_of figure;
    };
    const ratio_row ratios[] = {
        {"start-up ms, key typed ahead", from(step::ready, &step_figures::settle_ms)},
        {"menu move bytes/cell", bytes_per_cell(step::move)},
        {"menu move bytes", from(step::move, &step_figures::bytes)},
        {"typed char bytes, first", from(step::type, &step_figures::bytes)},
        {"typed char bytes, next", from(step::type_next, &step_figures::bytes)},
        {"lone ESC ms", from(step::esc, &step_figures::first_ms)},
        {"peak memory KiB", peak},
    };
    out << '\n' << pad("ratio plvset / other", step_width + figure_width, false);
    for (std::size_t i = 1; i < series.size(); ++i) out << pad(series[i].name, column_width, true);
    out << '\n';
    for (const ratio_row& r : ratios) {
        out << pad(r.name, step_width + figure_width, false);
        const double ours = series_median(series[0], r.figure);
        for (std::size_t i = 1; i < series.size(); ++i) {
            const double theirs = series_median(series[i], r.figure);
            // A median of zero, below zero or NaN on the other side gives no_figure, printed as
            // "-". With ours at 30 and theirs at 60, the ratio is 0.50.
            out << pad(format(theirs > 0 ? ours / theirs : no_figure, 2), column_width, true);
        }
        out << '\n';
    }
}

// "met (40% under)" or "MISSED by 3.1 ms (12% over)"; ours and limit in the
// same unit.
std::string verdict(double ours, double limit, const char* unit, int decimals) {
    if (std::isnan(ours)) return "not measured";
    if (std::isnan(limit)) return "no reference";
    // Margin is the gap as a share of the limit: 60 ms against 50 gives MISSED by 10.0 ms (20%
    // over), and 30 against 50 gives met (40% under). A limit of 0 or below gives a margin of 0.
    const double margin = limit > 0 ? 100.0 * std::fabs(ours - limit) / limit : 0;
    if (ours <= limit) return "met (" + format(margin, 0) + "% under)";
    return "MISSED by " + format(ours - limit, decimals) + unit + " (" + format(margin, 0) + "% over)";
}

const program_series* find_series(const std::vector<program_series>& series, const std::string& name) {
    // A series with no runs is passed over, just as one not found is, so both dialog-based limits
    // then become no_figure.
    for (const program_series& s : series)
        if (s.name == name && !s.runs.empty()) return &s;
    return nullptr;
}

void print_targets(std::ostream& out, const std::vector<program_series>& series) {
    // print_table returns early on an empty list, so series[0] exists here.
    const program_series& ours = series[0];
    const program_series* dialog_menu = find_series(series, "dialog --menu");
    // Start-up is its own work: with a key typed ahead plvset skips the grow
    // effect, whose paced frames are a deliberate 110 ms.
    const figure_of start = from(step::ready, &step_figures::settle_ms);
    const double start_limit = dialog_menu != nullptr ? series_median(*dialog_menu, start) : no_figure;
    const double peak_limit = dialog_menu != nullptr ? series_median(*dialog_menu, peak) : no_figure;

    struct target_row {
        const char* name;
        double ours;
        double limit;
        const char* unit;
        int decimals;
    };
    const target_row targets[] = {
        {"start-up no slower than dialog --menu", series_median(ours, start), start_limit, " ms", 1},
        {"menu move <= 2.5 bytes per changed cell", series_median(ours, bytes_per_cell(step::move)),
         move_bytes_per_cell_limit, " bytes/cell", 2},
        {"typed character <= 12 bytes: first", series_median(ours, from(step::type, &step_figures::bytes)),
         typed_bytes_limit, " bytes", 0},
        {"typed character <= 12 bytes: next ones",
         series_median(ours, from(step::type_next, &step_figures::bytes)), typed_bytes_limit, " bytes", 0},
        {"lone ESC acts within 50 ms", series_median(ours, from(step::esc, &step_figures::first_ms)), esc_ms_limit,
         " ms", 1},
        {"peak memory no more than dialog's", series_median(ours, peak), peak_limit, " KiB", 0},
    };
    out << '\n'
        << pad("target", 42, false) << pad("plvset", 12, true) << pad("limit", 12, true) << "  result\n";
    for (const target_row& t : targets) {
        out << pad(t.name, 42, false) << pad(format(t.ours, t.decimals), 12, true)
            << pad(format(t.limit, t.decimals), 12, true) << "  " << verdict(t.ours, t.limit, t.unit, t.decimals)
            << '\n';
    }
}

void print_failures(std::ostream& out, const std::vector<program_series>& series) {
    for (const program_series& s : series) {
        // Runs are numbered from 1 in the message, matching the order they were stored.
        for (std::size_t i = 0; i < s.runs.size(); ++i) {
            if (!s.runs[i].failure.empty())
                out << s.name << " run " << i + 1 << " failed (left out): " << s.runs[i].failure << '\n';
        }
    }
}

const char* step_name(step st) {
    switch (st) {
    case step::start: return "start-up";
    case step::ready: return "start-up, key typed ahead";
    case step::move: return "menu move";
    case step::type: return "first typed character";
    case step::type_next: return "next two typed characters";
    case step::form: return "open form";
    case step::page: return "help page turn";
    case step::esc: return "lone ESC";
    }
    return "?";
}

}  // namespace

void print_bytes(std::ostream& out, const std::vector<program_series>& series) {
    for (const program_series& s : series) {
        if (s.runs.empty()) continue;
        // Only the first run of each series is dumped, one block per step in the order steps
        // iterates.
        for (const auto& [st, f] : s.runs.front().steps) {
            out << '\n' << s.name << ", " << step_name(st) << ": " << f.output.size() << " bytes\n"
                << escaped(f.output) << '\n';
        }
    }
}

double median(std::vector<double> values) {
    // NaN is removed before sorting, since it has no order against other values and would upset
    // std::sort.
    values.erase(std::remove_if(values.begin(), values.end(), [](double v) { return std::isnan(v); }),
                 values.end());
    if (values.empty()) return no_figure;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    // {3, 1, 2} sorts to {1, 2, 3} and gives 2; {4, 1, 3, 2} gives (2 + 3) / 2 = 2.5.
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void print_table(std::ostream& out, const std::vector<program_series>& series, int runs) {
    // Everything below reads series[0], so an empty list prints nothing at all.
    if (series.empty()) return;
    out << "plvset in a pseudo-terminal: 80x25, TERM=xterm-256color, LANG=C.UTF-8; medians of " << runs
        << " runs\n\n";
    print_figures(out, series);
    print_ratios(out, series);
    print_targets(out, series);
    print_failures(out, series);
}

}  // namespace plv::bench
