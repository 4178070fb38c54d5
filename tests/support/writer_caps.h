// Terminal capabilities for tests of the cell writer, written out as real
// terminfo descriptions give them (padding removed, as the terminal layer
// removes it), and a small filler for the parameter language they use, so
// that the tests need neither curses nor a terminal.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include "terminal/cell_writer.h"

namespace plv::test {

// Fills p1 and p2 into a terminfo string. Knows the operators the strings
// below use: %i %pN %d %{n} %< %> %= %+ %- %? %t %e %; %%.
inline std::string fill_parameters(const std::string& cap, int p1, int p2) {
    int params[2] = {p1, p2};
    std::vector<int> stack;
    std::string out;
    auto pop = [&] {
        if (stack.empty()) return 0;
        const int v = stack.back();
        stack.pop_back();
        return v;
    };
    // From inside a condition to the matching %e (when stop_at_else) or %;.
    auto skip = [&](std::size_t& i, bool stop_at_else) {
        int depth = 0;
        while (i < cap.size()) {
            if (cap[i] != '%' || i + 1 >= cap.size()) {
                ++i;
                continue;
            }
            const char op = cap[i + 1];
            i += 2;
            if (op == '?') ++depth;
            if (op == ';' && depth-- == 0) return;
            if (op == 'e' && depth == 0 && stop_at_else) return;
        }
    };
    for (std::size_t i = 0; i < cap.size();) {
        if (cap[i] != '%' || i + 1 >= cap.size()) {
            out += cap[i++];
            continue;
        }
        const char op = cap[i + 1];
        i += 2;
        switch (op) {
        case '%': out += '%'; break;
        case 'i': ++params[0]; ++params[1]; break;
        case 'p': stack.push_back(params[(cap.at(i++) - '1') & 1]); break;
        case 'd': out += std::to_string(pop()); break;
        case '{': {
            const std::size_t close = cap.find('}', i);
            stack.push_back(std::stoi(cap.substr(i, close - i)));
            i = close + 1;
            break;
        }
        case '<': case '>': case '=': case '+': case '-': {
            const int b = pop();
            const int a = pop();
            stack.push_back(op == '<' ? a < b : op == '>' ? a > b : op == '=' ? a == b : op == '+' ? a + b : a - b);
            break;
        }
        case '?': case ';': break;
        case 't':
            if (pop() == 0) skip(i, true);
            break;
        case 'e': skip(i, false); break;
        default: throw std::invalid_argument("unknown terminfo operator in " + cap);
        }
    }
    return out;
}

// xterm-256color.
inline writer_caps xterm_caps() {
    writer_caps c;
    c.sgr0 = "\x1b(B\x1b[m";
    c.bold = "\x1b[1m";
    c.rev = "\x1b[7m";
    c.smacs = "\x1b(0";
    c.rmacs = "\x1b(B";
    c.clear = "\x1b[H\x1b[2J";
    c.acsc = "``aaffggiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~";
    c.cup = "\x1b[%i%p1%d;%p2%dH";
    c.hpa = "\x1b[%i%p1%dG";
    c.vpa = "\x1b[%i%p1%dd";
    c.cuf = "\x1b[%p1%dC";
    c.setaf = "\x1b[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m";
    c.setab = "\x1b[%?%p1%{8}%<%t4%p1%d%e%p1%{16}%<%t10%p1%{8}%-%d%e48;5;%p1%d%;m";
    c.ech = "\x1b[%p1%dX";
    c.bce = true;
    c.param = fill_parameters;
    return c;
}

// vt100: no colours, no column or row addressing, no erasing of characters;
// line drawing by shifting to the G1 set (which enacs makes the DEC set).
// Its sgr0 shifts back too.
inline writer_caps vt100_caps() {
    writer_caps c;
    c.sgr0 = "\x1b[m\x0f";
    c.bold = "\x1b[1m";
    c.rev = "\x1b[7m";
    c.smacs = "\x0e";
    c.rmacs = "\x0f";
    c.clear = "\x1b[H\x1b[J";
    c.acsc = "``aaffggjjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~";
    c.cup = "\x1b[%i%p1%d;%p2%dH";
    c.cuf = "\x1b[%p1%dC";
    c.param = fill_parameters;
    return c;
}
inline const std::string vt100_enacs = "\x1b)0";

// xterm-mono: like vt100, but its sgr0 leaves the line-drawing set on.
inline writer_caps xterm_mono_caps() {
    writer_caps c = vt100_caps();
    c.sgr0 = "\x1b[m";
    c.clear = "\x1b[H\x1b[2J";
    c.acsc = "``aaffggiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~";
    return c;
}

}  // namespace plv::test
