#include "terminal/cell_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "terminal/cp437.h"
#include "support/utf8.h"
#include "support/writer_caps.h"

namespace plv {
namespace {

using test::fill_parameters;
using test::vt100_caps;
using test::xterm_caps;
using test::xterm_mono_caps;

constexpr int rows = 25;
constexpr int cols = 80;

// ---------------------------------------------------------------------------
// Reading the writer's output back.

// One control sequence or one printed character (all its UTF-8 bytes).
struct piece {
    bool control = false;
    std::string bytes;
};

struct split_output {
    std::vector<piece> pieces;
    std::string fault;  // what made the output unreadable, "" when none
};

// Splits output into CSI sequences, charset designations, CR, the caps'
// one-byte shifts and printed characters. Any other byte below 32 (or DEL)
// is a control that came from a cell: a fault.
split_output split(const std::string& out, const writer_caps& caps) {
    split_output s;
    auto is_shift = [&](char c) {
        const std::string one(1, c);
        return one == caps.smacs || one == caps.rmacs;
    };
    std::size_t i = 0;
    while (i < out.size()) {
        const auto b = static_cast<unsigned char>(out[i]);
        if (b == 0x1b) {
            std::size_t j = i + 1;
            if (j < out.size() && out[j] == '[') {
                ++j;
                while (j < out.size() && out[j] >= 0x30 && out[j] <= 0x3f) ++j;
                while (j < out.size() && out[j] >= 0x20 && out[j] <= 0x2f) ++j;
                if (j >= out.size() || out[j] < 0x40 || out[j] > 0x7e) {
                    s.fault = "broken CSI at byte " + std::to_string(i);
                    return s;
                }
                ++j;
            } else if (j + 1 < out.size() && (out[j] == '(' || out[j] == ')') &&
                       (out[j + 1] == 'B' || out[j + 1] == '0')) {
                j += 2;
            } else {
                s.fault = "stray ESC at byte " + std::to_string(i);
                return s;
            }
            s.pieces.push_back({true, out.substr(i, j - i)});
            i = j;
        } else if (b == '\r' || (b < 32 && is_shift(out[i]))) {
            s.pieces.push_back({true, std::string(1, out[i])});
            ++i;
        } else if (b < 32 || b == 127) {
            s.fault = "control byte " + std::to_string(b) + " at byte " + std::to_string(i);
            return s;
        } else if ((b & 0xC0) == 0x80 && !s.pieces.empty() && !s.pieces.back().control) {
            s.pieces.back().bytes += out[i++];  // UTF-8 continuation
        } else {
            s.pieces.push_back({false, std::string(1, out[i])});
            ++i;
        }
    }
    return s;
}

std::string text_of(const split_output& s) {
    std::string t;
    for (const piece& p : s.pieces)
        if (!p.control) t += p.bytes;
    return t;
}

int count_of(const split_output& s, const std::string& sequence) {
    int n = 0;
    for (const piece& p : s.pieces) n += p.control && p.bytes == sequence ? 1 : 0;
    return n;
}

// Index of the first piece equal to the sequence, or -1.
int index_of(const split_output& s, const std::string& sequence) {
    for (std::size_t i = 0; i < s.pieces.size(); ++i)
        if (s.pieces[i].control && s.pieces[i].bytes == sequence) return static_cast<int>(i);
    return -1;
}

// Cells erased by ECH sequences.
int erased_cells(const split_output& s) {
    int n = 0;
    for (const piece& p : s.pieces)
        if (p.control && p.bytes.size() > 3 && p.bytes[1] == '[' && p.bytes.back() == 'X')
            n += std::stoi(p.bytes.substr(2));
    return n;
}

struct position {
    int row;
    int col;
    friend bool operator==(const position&, const position&) = default;
};

std::ostream& operator<<(std::ostream& os, const position& p) { return os << "(" << p.row << "," << p.col << ")"; }

// Where the cursor ends after the output, starting from `from`: follows
// CUP, HPA, VPA, CUF, CR and printed characters.
position cursor_after(position p, const split_output& s) {
    for (const piece& k : s.pieces) {
        if (!k.control) {
            ++p.col;
            continue;
        }
        if (k.bytes == "\r") {
            p.col = 0;
            continue;
        }
        if (k.bytes.size() < 3 || k.bytes[1] != '[') continue;
        const std::string params = k.bytes.substr(2, k.bytes.size() - 3);
        const int a = params.empty() ? 1 : std::stoi(params);
        const std::size_t semi = params.find(';');
        switch (k.bytes.back()) {
        case 'H':
            p.row = a - 1;
            p.col = semi == std::string::npos ? 0 : std::stoi(params.substr(semi + 1)) - 1;
            break;
        case 'G': p.col = a - 1; break;
        case 'd': p.row = a - 1; break;
        case 'C': p.col += a; break;
        default: break;
        }
    }
    return p;
}

// The characters a terminal shows, for single-byte output: follows clear,
// cursor moves, ECH and printed characters; colours are not its business.
struct mini_screen {
    std::vector<std::string> text = std::vector<std::string>(rows, std::string(cols, '?'));
    position at{0, 0};

    void apply(const split_output& s) {
        for (const piece& k : s.pieces) {
            if (!k.control) {
                if (at.col >= cols) at = {at.row + 1, 0};  // a wrap the writer never counts on
                if (at.row < rows) text[static_cast<std::size_t>(at.row)][static_cast<std::size_t>(at.col)] = k.bytes[0];
                ++at.col;
                continue;
            }
            if (k.bytes == "\x1b[2J" || k.bytes == "\x1b[J") {
                for (std::string& line : text) line.assign(cols, ' ');
            } else if (k.bytes.size() > 2 && k.bytes.back() == 'X') {
                const int n = std::stoi(k.bytes.substr(2));
                for (int c = at.col; c < std::min(at.col + n, cols); ++c)
                    text[static_cast<std::size_t>(at.row)][static_cast<std::size_t>(c)] = ' ';
            } else {
                at = cursor_after(at, split_output{{k}, ""});
            }
        }
    }
};

// The line-drawing state a terminal is in as the output goes by: on, off,
// or unknown (-1) until the output says. Returns the state each printed
// character was shown in.
std::vector<int> acs_states(int& state, const split_output& s, const writer_caps& caps) {
    std::vector<int> shown;
    for (const piece& p : s.pieces) {
        if (p.control && p.bytes == caps.smacs) state = 1;
        else if (p.control && p.bytes == caps.rmacs) state = 0;
        else if (!p.control) shown.push_back(state);
    }
    return shown;
}

// ---------------------------------------------------------------------------
// Grids and a writer with the grid the terminal shows.

cell_grid blank(text_attribute attr = 7) { return cell_grid(rows, cols, cell{' ', attr}); }

void write(cell_grid& g, int row, int col, std::string_view text, text_attribute attr = 7) {
    for (std::size_t i = 0; i < text.size(); ++i)
        g.at(row, col + static_cast<int>(i)) = cell{static_cast<std::uint8_t>(text[i]), attr};
}

screen_cursor cursor_at(int row, int col) { return screen_cursor{row, col, cursor_shape::underline}; }
const screen_cursor hidden{};

struct terminal_setup {
    const char* name;
    writer_caps (*caps)();
    bool utf8;
    colour_depth depth;
};

const terminal_setup xterm_utf8{"xterm UTF-8", xterm_caps, true, colour_depth::sixteen};
const terminal_setup xterm_8{"xterm 8 colours", xterm_caps, true, colour_depth::eight};
const terminal_setup xterm_latin{"xterm without UTF-8", xterm_caps, false, colour_depth::sixteen};
const terminal_setup vt100{"vt100", vt100_caps, false, colour_depth::none};
const terminal_setup mono{"xterm-mono", xterm_mono_caps, false, colour_depth::none};

// A writer and what the terminal shows: each show() sends a new screen.
struct session {
    explicit session(const terminal_setup& t) : caps(t.caps()), writer(caps, t.utf8, t.depth) {}
    std::string show(const cell_grid& g, const screen_cursor& k = hidden, bool all = false) {
        std::string out = writer.update(shown, g, all, k, rows, cols);
        shown = g;
        return out;
    }
    std::string paint(const cell_grid& g, const screen_cursor& k = hidden) { return show(g, k, true); }
    split_output show_split(const cell_grid& g, const screen_cursor& k = hidden, bool all = false) {
        return split(show(g, k, all), caps);
    }
    std::string cup(int row, int col) const { return fill_parameters(caps.cup, row, col); }
    std::string setaf(int c) const { return fill_parameters(caps.setaf, c, 0); }
    std::string setab(int c) const { return fill_parameters(caps.setab, c, 0); }

    writer_caps caps;
    cell_writer writer;
    cell_grid shown = blank();
};

// ---------------------------------------------------------------------------

TEST(CellWriterCaps, ParameterFillerSpeaksTheXtermForms) {
    const writer_caps x = xterm_caps();
    EXPECT_EQ(fill_parameters(x.cup, 0, 0), "\x1b[1;1H");
    EXPECT_EQ(fill_parameters(x.cup, 24, 79), "\x1b[25;80H");
    EXPECT_EQ(fill_parameters(x.hpa, 9, 0), "\x1b[10G");
    EXPECT_EQ(fill_parameters(x.setaf, 3, 0), "\x1b[33m");
    EXPECT_EQ(fill_parameters(x.setaf, 11, 0), "\x1b[93m");
    EXPECT_EQ(fill_parameters(x.setaf, 200, 0), "\x1b[38;5;200m");
    EXPECT_EQ(fill_parameters(x.setab, 4, 0), "\x1b[44m");
    EXPECT_EQ(fill_parameters(x.setab, 12, 0), "\x1b[104m");
}

// Only what changed goes out.

TEST(CellWriterChanges, UnchangedScreenSendsNothingButTheCursor) {
    session s(xterm_utf8);
    cell_grid g = blank();
    write(g, 3, 10, "Disc parameters");
    s.paint(g, cursor_at(3, 10));
    EXPECT_EQ(s.show(g, cursor_at(3, 10)), "");
    EXPECT_EQ(s.show(g, hidden), "");
    EXPECT_EQ(s.show(g, cursor_at(12, 40)), s.cup(12, 40));
    EXPECT_EQ(s.show(g, screen_cursor{20, 3, cursor_shape::hidden}), "");  // hidden: left where it is
}

TEST(CellWriterChanges, OnlyChangedCellsAreSent) {
    for (const terminal_setup& t : {xterm_utf8, vt100}) {
        SCOPED_TRACE(t.name);
        session s(t);
        cell_grid g = blank();
        for (int r = 0; r < rows; ++r) write(g, r, 0, std::string(cols, static_cast<char>('a' + r % 26)));
        s.paint(g);
        g.at(4, 17).ch = 'Z';
        g.at(19, 62).ch = 'Y';
        const split_output out = s.show_split(g);
        ASSERT_EQ(out.fault, "");
        EXPECT_EQ(text_of(out), "ZY");
        EXPECT_EQ(s.show(g), "");  // and then nothing more
    }
}

struct typing_case {
    terminal_setup terminal;
    int field_col;  // the field is 20 cells wide on row 10
    int typed_at;   // offset in the field
};

class CellWriterTyping : public ::testing::TestWithParam<typing_case> {};

// Echoing a typed character is the most frequent update: it costs the
// character and at most a cursor move, never a repaint of the field.
TEST_P(CellWriterTyping, ACharacterTypedIntoAFieldIsCheap) {
    const typing_case& c = GetParam();
    session s(c.terminal);
    cell_grid g = blank(0x17);
    write(g, 10, c.field_col, std::string(20, ' '), 0x70);
    write(g, 10, c.field_col, std::string(static_cast<std::size_t>(c.typed_at), 'w'), 0x70);
    const int col = c.field_col + c.typed_at;
    s.paint(g, cursor_at(10, col));
    g.at(10, col).ch = 'x';
    const int next = std::min(col + 1, c.field_col + 19);
    const std::string out = s.show(g, cursor_at(10, next));
    const split_output parts = split(out, s.caps);
    ASSERT_EQ(parts.fault, "");
    EXPECT_EQ(text_of(parts), "x");
    EXPECT_LE(out.size(), 12u) << testing::PrintToString(out);
}

INSTANTIATE_TEST_SUITE_P(Fields, CellWriterTyping,
                         ::testing::Values(typing_case{xterm_utf8, 20, 0}, typing_case{xterm_utf8, 20, 7},
                                           typing_case{xterm_utf8, 60, 19}, typing_case{xterm_8, 30, 3},
                                           typing_case{xterm_latin, 0, 0}, typing_case{vt100, 20, 5},
                                           typing_case{vt100, 60, 19}, typing_case{mono, 40, 12}));

// Colours and attributes.

TEST(CellWriterLook, ColoursAreSentWhenTheyChangeAndOnlyThen) {
    session s(xterm_utf8);
    cell_grid g = blank();
    s.paint(g);
    // Two white-on-blue cells: one foreground and one background for both.
    write(g, 5, 5, "AB", 0x1F);
    split_output out = s.show_split(g);
    EXPECT_EQ(count_of(out, s.setaf(15)), 1);
    EXPECT_EQ(count_of(out, s.setab(4)), 1);
    // The pen still holds them: a later cell in the same colours needs none.
    write(g, 9, 30, "C", 0x1F);
    out = s.show_split(g);
    EXPECT_EQ(text_of(out), "C");
    for (const piece& p : out.pieces) EXPECT_FALSE(p.control && p.bytes.back() == 'm') << testing::PrintToString(p.bytes);
    // Yellow on blue: the foreground changes, the background does not.
    write(g, 9, 31, "D", 0x1E);
    out = s.show_split(g);
    EXPECT_EQ(count_of(out, s.setaf(11)), 1);
    EXPECT_EQ(index_of(out, s.setab(4)), -1);
    // Yellow on green: only the background.
    write(g, 9, 32, "E", 0x2E);
    out = s.show_split(g);
    EXPECT_EQ(count_of(out, s.setab(2)), 1);
    EXPECT_EQ(index_of(out, s.setaf(11)), -1);
    // Light grey on black again: both.
    write(g, 9, 33, "F", 0x07);
    out = s.show_split(g);
    EXPECT_EQ(count_of(out, s.setaf(7)), 1);
    EXPECT_EQ(count_of(out, s.setab(0)), 1);
}

struct look_change {
    terminal_setup terminal;
    int from, to;          // attributes of two cells written one after the other
    bool through_sgr0;     // the second one needs the attributes reset
};

std::ostream& operator<<(std::ostream& os, const look_change& c) {
    return os << c.terminal.name << " " << c.from << " -> " << c.to;
}

class CellWriterLookChange : public ::testing::TestWithParam<look_change> {};

// Terminals turn bold and reverse off only by resetting everything, colours
// included: after the reset whatever the new look needs is sent again.
TEST_P(CellWriterLookChange, BoldAndReverseGoOffThroughSgr0) {
    const look_change& c = GetParam();
    session s(c.terminal);
    cell_grid g = blank();
    s.paint(g);
    write(g, 2, 2, "a", static_cast<text_attribute>(c.from));
    s.show(g);
    write(g, 2, 3, "b", static_cast<text_attribute>(c.to));
    const split_output out = s.show_split(g);
    ASSERT_EQ(out.fault, "");
    const int reset = index_of(out, "\x1b[m");  // the SGR part of every sgr0 here
    const cell_look want = look_of(static_cast<text_attribute>(c.to), c.terminal.depth);
    const cell_look had = look_of(static_cast<text_attribute>(c.from), c.terminal.depth);
    if (!c.through_sgr0) {
        EXPECT_EQ(reset, -1);
        EXPECT_EQ(count_of(out, s.caps.bold), want.bold && !had.bold ? 1 : 0);
        EXPECT_EQ(count_of(out, s.caps.rev), want.reverse && !had.reverse ? 1 : 0);
        return;
    }
    ASSERT_GE(reset, 0);
    auto after_reset = [&](const std::string& sequence) {
        for (std::size_t i = static_cast<std::size_t>(reset) + 1; i < out.pieces.size(); ++i)
            if (out.pieces[i].bytes == sequence) return true;
        return false;
    };
    EXPECT_EQ(after_reset(s.caps.bold), want.bold);
    EXPECT_EQ(after_reset(s.caps.rev), want.reverse);
    if (want.fg >= 0) {
        EXPECT_TRUE(after_reset(s.setaf(want.fg)));
        EXPECT_TRUE(after_reset(s.setab(want.bg)));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Looks, CellWriterLookChange,
    ::testing::Values(look_change{vt100, 0x0F, 0x07, true}, look_change{vt100, 0x70, 0x07, true},
                      look_change{vt100, 0x7F, 0x70, true}, look_change{vt100, 0x7F, 0x0F, true},
                      look_change{vt100, 0x07, 0x0F, false}, look_change{vt100, 0x07, 0x70, false},
                      look_change{vt100, 0x0F, 0x7F, false}, look_change{xterm_8, 0x0E, 0x06, true},
                      look_change{xterm_8, 0x1F, 0x17, true}, look_change{xterm_8, 0x06, 0x0E, false},
                      look_change{xterm_utf8, 0x0E, 0x06, false}));

// Runs of blanks.

struct blank_run {
    int length;          // blanks replacing text at row 3, column 10
    bool change_after;   // the cell after the run changes too
    int erased;          // erased (1), written (0), either as is shorter (-1)
};

std::ostream& operator<<(std::ostream& os, const blank_run& c) {
    return os << c.length << (c.change_after ? " then a change" : "");
}

class CellWriterBlankRun : public ::testing::TestWithParam<blank_run> {};

// ECH costs its sequence plus, when a changed cell follows, a move past the
// erased cells; it is worth it only when that is shorter than the blanks.
TEST_P(CellWriterBlankRun, EraseOnlyWhenShorter) {
    const blank_run& c = GetParam();
    writer_caps no_bce = xterm_caps();
    no_bce.bce = false;
    cell_writer plain(no_bce, true, colour_depth::sixteen);
    session s(xterm_utf8);
    mini_screen screen;
    cell_grid g = blank();
    write(g, 3, 0, std::string(cols, 'x'), 0x1F);
    screen.apply(s.show_split(g, hidden, true));
    const cell_grid before = g;
    plain.update(before, before, true, hidden, rows, cols);
    write(g, 3, 10, std::string(static_cast<std::size_t>(c.length), ' '), 0x1F);
    if (c.change_after) g.at(3, 10 + c.length).ch = 'Y';
    const std::string bytes = s.show(g);
    const split_output out = split(bytes, s.caps);
    ASSERT_EQ(out.fault, "");
    screen.apply(out);
    EXPECT_EQ(screen.text[3], std::string(10, 'x') + std::string(static_cast<std::size_t>(c.length), ' ') +
                                  (c.change_after ? "Y" : "") +
                                  std::string(static_cast<std::size_t>(70 - c.length - (c.change_after ? 1 : 0)), 'x'));
    const std::size_t plain_size = plain.update(before, g, false, hidden, rows, cols).size();
    if (erased_cells(out) > 0) {
        EXPECT_LT(bytes.size(), plain_size);
    }
    if (c.erased >= 0) {
        EXPECT_EQ(erased_cells(out), c.erased ? c.length : 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, CellWriterBlankRun,
                         ::testing::Values(blank_run{3, false, 0}, blank_run{4, false, 0}, blank_run{5, false, 1},
                                           blank_run{6, true, 0}, blank_run{10, true, -1}, blank_run{12, true, 1},
                                           blank_run{70, false, 1}));

TEST(CellWriterBlanks, NoEraseWithoutBackgroundColourErase) {
    writer_caps no_bce = xterm_caps();
    no_bce.bce = false;
    cell_writer w(no_bce, true, colour_depth::sixteen);
    cell_grid before = blank();
    write(before, 3, 0, std::string(cols, 'x'), 0x1F);
    cell_grid after = before;
    write(after, 3, 0, std::string(cols, ' '), 0x1F);
    w.update(before, before, true, hidden, rows, cols);
    const split_output out = split(w.update(before, after, false, hidden, rows, cols), no_bce);
    EXPECT_EQ(erased_cells(out), 0);
    EXPECT_EQ(text_of(out), std::string(cols, ' '));
}

// Erasing fills with the background colour but not with reverse video, the
// stand-in for a light grey background on a terminal without colours.
TEST(CellWriterBlanks, ReverseBlanksAreWrittenNotErased) {
    cell_writer w(xterm_caps(), true, colour_depth::none);
    cell_grid before = blank();
    cell_grid after = before;
    write(after, 3, 0, std::string(cols, ' '), 0x70);
    w.update(before, before, true, hidden, rows, cols);
    const split_output out = split(w.update(before, after, false, hidden, rows, cols), xterm_caps());
    EXPECT_EQ(erased_cells(out), 0);
    EXPECT_EQ(text_of(out), std::string(cols, ' '));
    EXPECT_EQ(count_of(out, "\x1b[7m"), 1);
}

// Cursor moves.

struct move_case {
    terminal_setup terminal;
    position from, to;
    std::size_t bytes;  // the shortest way there
    bool rewrites;      // by writing the cells in between again
};

std::ostream& operator<<(std::ostream& os, const move_case& c) {
    return os << c.terminal.name << " " << c.from << " -> " << c.to;
}

class CellWriterMove : public ::testing::TestWithParam<move_case> {};

TEST_P(CellWriterMove, CursorTakesAShortWay) {
    const move_case& c = GetParam();
    session s(c.terminal);
    cell_grid g = blank();
    for (int r = 0; r < rows; ++r) write(g, r, 0, std::string(cols, static_cast<char>('a' + r % 26)));
    s.paint(g, cursor_at(c.from.row, c.from.col));
    const split_output out = s.show_split(g, cursor_at(c.to.row, c.to.col));
    ASSERT_EQ(out.fault, "");
    EXPECT_EQ(cursor_after(c.from, out), c.to);
    std::string bytes;
    for (const piece& p : out.pieces) bytes += p.bytes;
    EXPECT_EQ(bytes.size(), c.bytes) << testing::PrintToString(bytes);
    EXPECT_EQ(!text_of(out).empty(), c.rewrites);
    if (c.rewrites) {
        // What was written again is what the cells hold.
        EXPECT_EQ(text_of(out), std::string(static_cast<std::size_t>(c.to.col - c.from.col),
                                            static_cast<char>('a' + c.from.row % 26)));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Moves, CellWriterMove,
    ::testing::Values(move_case{xterm_utf8, {5, 40}, {5, 0}, 1, false},     // CR
                      move_case{xterm_utf8, {5, 40}, {5, 43}, 3, true},     // "fff"
                      move_case{xterm_utf8, {5, 40}, {5, 44}, 4, false},    // CUF 4
                      move_case{xterm_utf8, {5, 10}, {5, 70}, 5, false},    // HPA or CUF 60
                      move_case{xterm_utf8, {5, 70}, {5, 2}, 4, false},     // HPA 3
                      move_case{xterm_utf8, {5, 40}, {20, 40}, 5, false},   // VPA 21
                      move_case{xterm_utf8, {5, 40}, {20, 10}, 8, false},   // CUP
                      move_case{xterm_utf8, {5, 40}, {6, 0}, 6, false},     // CUP
                      move_case{vt100, {5, 70}, {5, 10}, 7, false},         // CUP: no HPA
                      move_case{vt100, {5, 40}, {20, 40}, 8, false},        // CUP: no VPA
                      move_case{vt100, {5, 10}, {5, 70}, 5, false},         // CUF 60
                      move_case{vt100, {5, 10}, {5, 12}, 2, true}));

// Writing the cells in between again is only right when they come out as
// they are: in the pen's colours, and without line drawing.
TEST(CellWriterMoves, CellsInOtherColoursAreSteppedOver) {
    session s(xterm_utf8);
    cell_grid g = blank();
    write(g, 5, 0, std::string(cols, 'k'));
    write(g, 5, 41, "zz", 0x4E);
    s.paint(g, cursor_at(5, 40));
    const split_output out = s.show_split(g, cursor_at(5, 43));
    EXPECT_EQ(text_of(out), "");
    EXPECT_EQ(cursor_after({5, 40}, out), (position{5, 43}));
}

TEST(CellWriterMoves, LineDrawingIsSteppedOver) {
    session s(vt100);
    cell_grid g = blank();
    write(g, 5, 0, std::string(cols, '\xC4'));
    s.paint(g, cursor_at(5, 40));
    const split_output out = s.show_split(g, cursor_at(5, 42));
    EXPECT_EQ(text_of(out), "");
    EXPECT_EQ(cursor_after({5, 40}, out), (position{5, 42}));
}

// A full repaint and forgetting.

TEST(CellWriterAll, RepaintClearsAndSendsEveryCell) {
    for (const terminal_setup& t : {xterm_utf8, vt100}) {
        SCOPED_TRACE(t.name);
        session s(t);
        cell_grid g = blank();
        std::string expected;
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < cols; ++c) {
                const char ch = static_cast<char>('A' + (r * 7 + c) % 26);
                g.at(r, c) = cell{static_cast<std::uint8_t>(ch), static_cast<text_attribute>((r + c) % 128)};
                expected += ch;
            }
        }
        s.paint(g);
        // Everything again although nothing changed: the terminal may show anything.
        const std::string out = s.paint(g);
        ASSERT_TRUE(out.starts_with(s.caps.sgr0 + s.caps.clear)) << testing::PrintToString(out.substr(0, 20));
        const split_output parts = split(out, s.caps);
        ASSERT_EQ(parts.fault, "");
        EXPECT_EQ(text_of(parts), expected);
    }
}

TEST(CellWriterAll, RepaintOfABlankScreenCoversEveryCell) {
    session s(xterm_utf8);
    const split_output out = s.show_split(blank(0x17), hidden, true);
    const std::string text = text_of(out);
    EXPECT_EQ(erased_cells(out) + static_cast<int>(text.size()), rows * cols);
    EXPECT_EQ(text.find_first_not_of(' '), std::string::npos);
}

TEST(CellWriterForget, NothingIsAssumedAfterwards) {
    session s(xterm_utf8);
    cell_grid g = blank(0x1F);
    s.paint(g, cursor_at(7, 7));
    s.writer.forget();
    // Same screen, same cursor: the place and the pen are set again.
    const split_output out = s.show_split(g, cursor_at(7, 7));
    ASSERT_FALSE(out.pieces.empty());
    EXPECT_EQ(out.pieces.front().bytes, s.cup(7, 7));
    EXPECT_GE(index_of(out, "\x1b[m"), 0);
    EXPECT_EQ(count_of(out, s.setaf(15)), 1);
    EXPECT_EQ(count_of(out, s.setab(4)), 1);
}

TEST(CellWriterForget, LineDrawingStateIsSetAgain) {
    for (const terminal_setup& t : {vt100, mono, xterm_latin}) {
        SCOPED_TRACE(t.name);
        session s(t);
        cell_grid g = blank();
        write(g, 1, 1, "\xC4");
        s.paint(g);
        s.writer.forget();
        // Somebody else may have switched line drawing off, or on.
        int acs = -1;
        write(g, 1, 2, "\xC4q");
        const split_output out = s.show_split(g);
        ASSERT_EQ(out.fault, "");
        EXPECT_EQ(text_of(out), "qq");
        EXPECT_EQ(acs_states(acs, out, s.caps), (std::vector<int>{1, 0}));
    }
}

// After the last column the cursor waits at the margin or has wrapped,
// depending on the terminal: the next move is absolute.
struct margin_case {
    position next;
    bool cell;  // the next is a changed cell, else the cursor
};

class CellWriterMargin : public ::testing::TestWithParam<margin_case> {};

TEST_P(CellWriterMargin, NextMoveAfterTheLastColumnIsAbsolute) {
    const margin_case& c = GetParam();
    for (const terminal_setup& t : {xterm_utf8, vt100}) {
        SCOPED_TRACE(t.name);
        session s(t);
        cell_grid g = blank();
        s.paint(g);
        g.at(3, 79).ch = 'E';
        if (c.cell) g.at(c.next.row, c.next.col).ch = 'N';
        const split_output out = s.show_split(g, c.cell ? hidden : cursor_at(c.next.row, c.next.col));
        ASSERT_EQ(out.fault, "");
        std::size_t i = 0;
        while (i < out.pieces.size() && out.pieces[i].bytes != "E") ++i;
        ASSERT_LT(i + 1, out.pieces.size());
        EXPECT_EQ(out.pieces[i + 1].bytes, s.cup(c.next.row, c.next.col));
    }
}

INSTANTIATE_TEST_SUITE_P(Next, CellWriterMargin,
                         ::testing::Values(margin_case{{3, 5}, false}, margin_case{{3, 79}, false},
                                           margin_case{{4, 79}, false}, margin_case{{4, 0}, false},
                                           margin_case{{4, 0}, true}, margin_case{{9, 79}, true}));

// Without UTF-8.

struct line_char {
    int byte;
    char letter;  // the VT100 line-drawing letter
};

TEST(CellWriterNoUtf8, FramesGoOutAsLineDrawing) {
    const line_char cases[] = {
        {201, 'l'}, {187, 'k'}, {200, 'm'}, {188, 'j'}, {205, 'q'}, {186, 'x'}, {218, 'l'}, {191, 'k'},
        {192, 'm'}, {217, 'j'}, {196, 'q'}, {179, 'x'}, {195, 't'}, {180, 'u'}, {194, 'w'}, {193, 'v'},
        {197, 'n'}, {176, 'a'}, {177, 'a'}, {178, 'a'},
    };
    for (const terminal_setup& t : {vt100, mono, xterm_latin}) {
        for (const line_char& c : cases) {
            SCOPED_TRACE(std::string(t.name) + " byte " + std::to_string(c.byte));
            session s(t);
            cell_grid g = blank();
            int acs = -1;
            acs_states(acs, split(s.paint(g), s.caps), s.caps);
            g.at(6, 6).ch = static_cast<std::uint8_t>(c.byte);
            g.at(6, 7).ch = 'q';
            const std::string bytes = s.show(g);
            const split_output out = split(bytes, s.caps);
            ASSERT_EQ(out.fault, "");
            EXPECT_EQ(text_of(out), (std::string{c.letter, 'q'}));
            EXPECT_EQ(acs_states(acs, out, s.caps), (std::vector<int>{1, 0}));
            for (char b : bytes) EXPECT_LT(static_cast<unsigned char>(b), 128u);
        }
    }
}

// The terminal's acsc says which letter draws what; a character it does
// not list would come out as that letter, so it gets its ASCII stand-in.
TEST(CellWriterNoUtf8, LineDrawingOnlyForCharactersTheTerminalLists) {
    const struct {
        const char* acsc;
        int byte;
        std::string text;
        int acs;
    } cases[] = {
        {"qQxX", 196, "Q", 1},
        {"qQxX", 179, "X", 1},
        {"qQxX", 218, "+", 0},  // no 'l'
        {"``aaffggiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~", 219, "#", 0},  // xterm: no block
        {"++,,--..00``aaffgghhiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~", 219, "0", 1},  // linux
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.acsc) + " byte " + std::to_string(c.byte));
        writer_caps caps = xterm_caps();
        caps.acsc = c.acsc;
        cell_writer w(caps, false, colour_depth::sixteen);
        cell_grid before = blank();
        cell_grid after = before;
        after.at(0, 0).ch = static_cast<std::uint8_t>(c.byte);
        w.update(before, before, true, hidden, rows, cols);
        const split_output out = split(w.update(before, after, false, hidden, rows, cols), caps);
        ASSERT_EQ(out.fault, "");
        EXPECT_EQ(text_of(out), c.text);
        int acs = 0;
        EXPECT_EQ(acs_states(acs, out, caps), std::vector<int>{c.acs});
    }
}

// xterm-mono's sgr0 leaves line drawing as it was: after a reset the writer
// must not take it for off.
TEST(CellWriterNoUtf8, RepaintDoesNotTakeLineDrawingForOff) {
    session s(mono);
    int acs = -1;
    cell_grid g = blank();
    g.at(24, 79).ch = 0xC4;  // the last cell written draws a line
    acs_states(acs, split(s.paint(g), s.caps), s.caps);
    ASSERT_EQ(acs, 1);
    s.writer.forget();  // as after a resize
    cell_grid h = blank();
    write(h, 0, 0, "lmnop");
    const split_output out = s.show_split(h, hidden, true);
    ASSERT_EQ(out.fault, "");
    for (int state : acs_states(acs, out, s.caps)) ASSERT_EQ(state, 0);
}

TEST(CellWriterNoUtf8, CellsAreNotWrittenAgainWhileLineDrawingMayBeOn) {
    session s(mono);
    int acs = -1;
    cell_grid g = blank();
    write(g, 5, 10, "lmnx");
    acs_states(acs, split(s.paint(g), s.caps), s.caps);
    // A bold line character, then the cursor on a plain cell: bold goes
    // off through sgr0, which leaves line drawing on.
    g.at(4, 0) = cell{0xC4, 0x0F};
    acs_states(acs, s.show_split(g, cursor_at(5, 10)), s.caps);
    // A change two cells to the right of the cursor.
    g.at(5, 12).ch = 'Q';
    const split_output out = s.show_split(g);
    ASSERT_EQ(out.fault, "");
    for (int state : acs_states(acs, out, s.caps)) EXPECT_EQ(state, 0);
    EXPECT_EQ(cursor_after({5, 10}, out), (position{5, 13}));
}

// Every byte a cell may hold comes out as one printable ASCII character:
// line drawing or the byte's stand-in, never a control or a byte >= 128.
TEST(CellWriterNoUtf8, EveryByteIsPrintableAscii) {
    for (const terminal_setup& t : {vt100, mono, xterm_latin}) {
        session s(t);
        cell_grid g = blank();
        int acs = -1;
        acs_states(acs, split(s.paint(g), s.caps), s.caps);
        for (int b = 0; b < 256; ++b) {
            SCOPED_TRACE(std::string(t.name) + " byte " + std::to_string(b));
            g.at(8 + b / 60, b % 60) = cell{static_cast<std::uint8_t>(b), 0x17};
            const std::string bytes = s.show(g);
            const split_output out = split(bytes, s.caps);
            ASSERT_EQ(out.fault, "");
            for (char k : bytes) EXPECT_LT(static_cast<unsigned char>(k), 128u);
            const std::string text = text_of(out);
            ASSERT_EQ(text.size(), 1u);
            const std::vector<int> states = acs_states(acs, out, s.caps);
            const char letter = cp437::acs_letter(static_cast<std::uint8_t>(b));
            if (letter != '\0' && s.caps.acsc.find(letter) != std::string::npos) {
                EXPECT_EQ(text[0], letter);
                EXPECT_EQ(states, std::vector<int>{1});
            } else {
                EXPECT_EQ(text[0], cp437::ascii_substitute(static_cast<std::uint8_t>(b)));
                EXPECT_EQ(states, std::vector<int>{0});
            }
        }
    }
}

// A cell holding ESC or BEL must not reach the terminal as that control.
TEST(CellWriterControls, ControlBytesInCellsNeverGoOutRaw) {
    for (const terminal_setup& t : {xterm_utf8, xterm_latin, vt100, mono}) {
        SCOPED_TRACE(t.name);
        session s(t);
        cell_grid g = blank();
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                g.at(r, c) = cell{static_cast<std::uint8_t>((r + c) % 3 == 0 ? 27 : (r + c) % 3 == 1 ? 7 : '['),
                                  static_cast<text_attribute>(r * 3 + c)};
        const std::string bytes = s.paint(g);
        const split_output out = split(bytes, s.caps);
        EXPECT_EQ(out.fault, "");
        EXPECT_EQ(bytes.find('\a'), std::string::npos);
        EXPECT_EQ(out.pieces.size() - static_cast<std::size_t>(std::count_if(out.pieces.begin(), out.pieces.end(),
                                                                             [](const piece& p) { return p.control; })),
                  static_cast<std::size_t>(rows * cols));
    }
}

// With UTF-8 every byte shows as its code page 437 glyph.

TEST(CellWriterUtf8, BytesShowTheirGlyphs) {
    const struct {
        int byte;
        const char* glyph;
    } cases[] = {
        {1, "\u263A"}, {7, "\u2022"}, {27, "\u2190"}, {0, " "}, {127, "\u2302"}, {130, "\u00E9"},
        {201, "\u2554"}, {205, "\u2550"}, {186, "\u2551"}, {196, "\u2500"}, {179, "\u2502"}, {218, "\u250C"},
        {219, "\u2588"}, {255, "\u00A0"},
    };
    session s(xterm_utf8);
    cell_grid g = blank();
    s.paint(g);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.byte);
        g.at(2, 2).ch = static_cast<std::uint8_t>(c.byte);
        g.at(2, 2).attr = static_cast<text_attribute>(g.at(2, 2).attr ^ 0x10);  // a change even for a space
        const split_output out = s.show_split(g);
        ASSERT_EQ(out.fault, "");
        EXPECT_EQ(text_of(out), c.glyph);
    }
}

TEST(CellWriterUtf8, EveryByteGivesValidUtf8) {
    session s(xterm_utf8);
    cell_grid g = blank();
    s.paint(g);
    for (int b = 0; b < 256; ++b) {
        SCOPED_TRACE(b);
        g.at(8 + b / 60, b % 60) = cell{static_cast<std::uint8_t>(b), static_cast<text_attribute>(b ^ 0x10)};
        const std::string bytes = s.show(g);
        EXPECT_TRUE(test::valid_utf8(bytes));
        const split_output out = split(bytes, s.caps);
        ASSERT_EQ(out.fault, "");
        EXPECT_EQ(text_of(out), test::utf8(cp437::to_unicode(static_cast<std::uint8_t>(b))));
        EXPECT_EQ(index_of(out, s.caps.smacs), -1);
    }
}

// A terminal smaller than the screen gets its top left part only.
TEST(CellWriterSize, SmallTerminalGetsTheTopLeftPart) {
    cell_writer w(xterm_caps(), true, colour_depth::sixteen);
    cell_grid g = blank();
    for (int r = 0; r < rows; ++r) write(g, r, 0, std::string(cols, 'm'));
    const split_output out = split(w.update(g, g, true, cursor_at(20, 70), 10, 40), xterm_caps());
    ASSERT_EQ(out.fault, "");
    EXPECT_EQ(text_of(out), std::string(400, 'm'));
}

}  // namespace
}  // namespace plv
