// The benchmark's table: medians of every step for each program, the ratios
// of plvset's figures to the others', and the targets with how far each one
// is met or missed.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "pty_scripts.h"

namespace plv::bench {

// All runs of one program, named as the table names it.
struct program_series {
    std::string name;
    std::vector<program_run> runs;
};

// Median of the figures that exist (NaN ones are left out); no_figure when
// there are none.
double median(std::vector<double> values);

// Writes the table. The first series is plvset; the others are compared
// with it where a step of theirs matches (a series may be missing or empty).
void print_table(std::ostream& out, const std::vector<program_series>& series, int runs);

// Writes the bytes of every step of each program's first run, escaped.
void print_bytes(std::ostream& out, const std::vector<program_series>& series);

}  // namespace plv::bench
