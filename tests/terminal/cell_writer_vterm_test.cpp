// The cell writer's output fed to a terminal emulator (libvterm): whatever
// the screens before and after, the emulator ends up showing the new one,
// character by character and colour by colour.
#include <gtest/gtest.h>
#include <vterm.h>

#include <random>
#include <sstream>
#include <string>

#include "terminal/cell_writer.h"
#include "terminal/cp437.h"
#include "support/writer_caps.h"

namespace plv {
namespace {

constexpr int rows = 25;
constexpr int cols = 80;

class emulator {
public:
    // The utf8 flag decides how the emulator decodes incoming bytes, and the hard screen reset
    // starts every instance from a blank screen in default colours, so each test sees only what it
    // feeds.
    explicit emulator(bool utf8) : vt_(vterm_new(rows, cols)) {
        vterm_set_utf8(vt_, utf8 ? 1 : 0);
        screen_ = vterm_obtain_screen(vt_);
        vterm_screen_reset(screen_, 1);
    }
    // The emulator owns the libvterm instance and frees it here; copying is deleted so that two
    // objects never free the same instance.
    ~emulator() { vterm_free(vt_); }
    emulator(const emulator&) = delete;
    emulator& operator=(const emulator&) = delete;

    void feed(const std::string& bytes) { vterm_input_write(vt_, bytes.data(), bytes.size()); }

    // The cell is zero-initialised before the query, so a position never written reads back with
    // chars[0] equal to 0, which compare treats as a space.
    VTermScreenCell at(int row, int col) const {
        VTermScreenCell c{};
        vterm_screen_get_cell(screen_, VTermPos{row, col}, &c);
        return c;
    }

    // The cursor position comes from the state layer, not the screen layer, because only the state
    // tracks where the cursor is.
    VTermPos cursor() const {
        VTermPos p{};
        vterm_state_get_cursorpos(vterm_obtain_state(vt_), &p);
        return p;
    }

private:
    VTerm* vt_;
    VTermScreen* screen_;
};

// Maps a libvterm colour onto the numbers cell_look uses: -1 for the default foreground or
// background, the palette index for an indexed colour, and -2 for any other colour, such as direct
// RGB.
int palette(const VTermColor& c, bool foreground) {
    if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&c) : VTERM_COLOR_IS_DEFAULT_BG(&c)) return -1;
    if (VTERM_COLOR_IS_INDEXED(&c)) return c.indexed.idx;
    return -2;
}

struct terminal_setup {
    const char* name;
    // A function rather than a value, so each expectation and each cell_writer builds its own
    // capabilities from it.
    writer_caps (*caps)();
    bool utf8;
    colour_depth depth;
    std::string init;     // what the terminal layer's start-up leaves: the DEC set as G1
    std::string foreign;  // output of somebody else that leaves the modes changed
};

// Lets gtest print a setup by its name in failure messages.
std::ostream& operator<<(std::ostream& os, const terminal_setup& t) { return os << t.name; }

// What the emulator shows for a character on the terminal described.
class expectation {
public:
    // Works out once what the emulator should show for each of the 256 bytes, so compare only has
    // to index glyphs_.
    explicit expectation(const terminal_setup& t) : depth_(t.depth) {
        const writer_caps caps = t.caps();
        for (int b = 0; b < 256; ++b) glyphs_[b] = glyph(caps, t.utf8, static_cast<std::uint8_t>(b));
    }

    // "" when the emulator shows the grid, else the first difference.
    std::string compare(const emulator& e, const cell_grid& g) const {
        // Walks the grid row by row and returns at the first cell that differs, listing every
        // difference in that one cell: character, foreground, background, bold and reverse.
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < cols; ++c) {
                const cell& k = g.at(r, c);
                const VTermScreenCell v = e.at(r, c);
                const char32_t shown = v.chars[0] == 0 ? U' ' : v.chars[0];
                const char32_t want = glyphs_[k.ch];
                // The expected colours and attributes depend on the colour depth; with depth none,
                // look.fg and look.bg are compared against what the emulator reports all the same.
                const cell_look look = look_of(k.attr, depth_);
                std::ostringstream diff;
                if (shown != want) {
                    diff << "character U+" << std::hex << static_cast<std::uint32_t>(shown) << " instead of U+"
                         << static_cast<std::uint32_t>(want) << std::dec;
                }
                if (palette(v.fg, true) != look.fg) diff << " foreground " << palette(v.fg, true) << " instead of " << look.fg;
                if (palette(v.bg, false) != look.bg) diff << " background " << palette(v.bg, false) << " instead of " << look.bg;
                // libvterm's attrs are bitfields, so they are cast to bool before comparing with
                // the look's flags.
                if (static_cast<bool>(v.attrs.bold) != look.bold) diff << " bold " << v.attrs.bold;
                if (static_cast<bool>(v.attrs.reverse) != look.reverse) diff << " reverse " << v.attrs.reverse;
                if (!diff.str().empty()) {
                    return "cell " + std::to_string(r) + "," + std::to_string(c) + " (byte " + std::to_string(k.ch) +
                           ", attribute " + std::to_string(k.attr) + "): " + diff.str();
                }
            }
        }
        return "";
    }

private:
    // In UTF-8 mode byte 0 shows as a space and every other byte as its CP437 Unicode character;
    // otherwise the byte's ACS letter is looked up in acsc, a string of key-value pairs.
    static char32_t glyph(const writer_caps& caps, bool utf8, std::uint8_t byte) {
        if (utf8) return byte == 0 ? U' ' : cp437::to_unicode(byte);
        const char letter = cp437::acs_letter(byte);
        const std::size_t listed = letter == '\0' ? std::string::npos : caps.acsc.find(letter);
        // A letter found at an odd index matched a value, not a key, so it counts as unlisted,
        // just like a byte with no ACS letter; both fall back to an ASCII substitute.
        if (listed == std::string::npos || listed % 2 != 0) return static_cast<char32_t>(cp437::ascii_substitute(byte));
        // The emulator's own picture of the line-drawing character.
        emulator e(false);
        // Selects the line-drawing set and feeds the character paired with the letter, so the
        // expectation uses whatever libvterm itself draws for it.
        e.feed("\x1b(0" + std::string(1, caps.acsc[listed + 1]));
        return e.at(0, 0).chars[0];
    }

    colour_depth depth_;
    char32_t glyphs_[256];
};

// Random screens that look like the program's: runs of text, blanks and
// frames in one attribute each, with any byte at all among the text.
class screen_maker {
public:
    // A fixed seed makes every run produce the same screens, so a failing pair or frame can be
    // reproduced.
    explicit screen_maker(unsigned seed) : rng_(seed) {}

    // Both ends are inclusive: number(0, 3) yields 0, 1, 2 or 3.
    int number(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

    cell_grid screen() {
        cell_grid g(rows, cols);
        for (int r = 0; r < rows; ++r) {
            // run never goes past the row's end, so each row is filled exactly up to cols.
            int c = 0;
            while (c < cols) c = run(g, r, c);
        }
        return g;
    }

    // The screen with a few things changed: cells, runs, or a window.
    cell_grid change(cell_grid g) {
        // Zero changes are possible, which leaves the screen unchanged and tests an update that
        // has nothing to redraw.
        const int changes = number(0, 6);
        for (int i = 0; i < changes; ++i) {
            switch (number(0, 3)) {
            case 0:
                g.at(number(0, rows - 1), number(0, cols - 1)) = any_cell();
                break;
            case 1:
                run(g, number(0, rows - 1), number(0, cols - 1));
                break;
            case 2: window(g); break;
            default: {
                // Typing: one character, in the attribute that is there.
                cell& k = g.at(number(0, rows - 1), number(0, cols - 1));
                k.ch = static_cast<std::uint8_t>(number(32, 126));
                break;
            }
            }
        }
        return g;
    }

    screen_cursor cursor() {
        const int shape = number(0, 3);
        // Shapes 2 and 3 both give underline, so the cursor is underlined half the time, and
        // hidden and block a quarter each.
        return screen_cursor{number(0, rows - 1), number(0, cols - 1),
                             shape == 0 ? cursor_shape::hidden
                                        : shape == 1 ? cursor_shape::block : cursor_shape::underline};
    }

private:
    cell any_cell() {
        return cell{static_cast<std::uint8_t>(number(0, 255)), static_cast<text_attribute>(number(0, 255))};
    }

    std::uint8_t frame_byte() {
        static constexpr std::uint8_t frames[] = {196, 205, 179, 186, 201, 187, 200, 188, 218, 191,
                                                  192, 217, 195, 180, 194, 193, 197, 176, 177, 178, 219};
        return frames[number(0, static_cast<int>(std::size(frames)) - 1)];
    }

    // A run from (r, c) to at most the end of the row; the column after it.
    int run(cell_grid& g, int r, int c) {
        // The length is clipped to the columns left; for example, a run starting at column 70
        // covers at most 10 cells.
        const int length = std::min(number(1, 30), cols - c);
        const auto attr = static_cast<text_attribute>(number(0, 255));
        // Kind 0 gives blanks, 1 any byte, 2 printable ASCII and 3 frame bytes, all in the single
        // attribute chosen above.
        const int kind = number(0, 3);
        for (int i = 0; i < length; ++i) {
            std::uint8_t ch = ' ';
            if (kind == 1) ch = static_cast<std::uint8_t>(number(0, 255));
            if (kind == 2) ch = static_cast<std::uint8_t>(number(32, 126));
            if (kind == 3) ch = frame_byte();
            g.at(r, c + i) = cell{ch, attr};
        }
        return c + length;
    }

    void window(cell_grid& g) {
        // The ranges keep at least two rows and columns between opposite edges, so every window is
        // at least 3 by 3 and stays inside the screen.
        const int top = number(0, rows - 3), left = number(0, cols - 3);
        const int bottom = number(top + 2, rows - 1), right = number(left + 2, cols - 1);
        const auto attr = static_cast<text_attribute>(number(0, 255));
        for (int r = top; r <= bottom; ++r) {
            for (int c = left; c <= right; ++c) {
                const bool edge_row = r == top || r == bottom, edge_col = c == left || c == right;
                std::uint8_t ch = ' ';
                // Corner bytes are chosen by which edge row and edge column meet; cells on only
                // one edge get the horizontal or vertical byte, and interior cells stay blank.
                if (edge_row && edge_col) ch = r == top ? (c == left ? 201 : 187) : (c == left ? 200 : 188);
                else if (edge_row) ch = 205;
                else if (edge_col) ch = 186;
                g.at(r, c) = cell{ch, attr};
            }
        }
    }

    std::mt19937 rng_;
};

std::string check_cursor(const emulator& e, const screen_cursor& k) {
    // A hidden cursor's position is not checked at all.
    if (k.shape == cursor_shape::hidden) return "";
    const VTermPos p = e.cursor();
    if (p.row == k.row && p.col == k.col) return "";
    return "cursor at " + std::to_string(p.row) + "," + std::to_string(p.col) + " instead of " +
           std::to_string(k.row) + "," + std::to_string(k.col);
}

// The xterm setups start with no init, and their foreign output selects line drawing with ESC ( 0;
// the vt100 and mono setups start with vt100_enacs, and their foreign output shifts to G1 with SO,
// each after setting bold and reverse and moving the cursor.
const terminal_setup setups[] = {
    {"xterm_utf8", test::xterm_caps, true, colour_depth::sixteen, "", "\x1b[1;7;35;42m\x1b(0\x1b[3;3H"},
    {"xterm_8_colours", test::xterm_caps, true, colour_depth::eight, "", "\x1b[1;7;35;42m\x1b(0\x1b[3;3H"},
    {"xterm_no_utf8", test::xterm_caps, false, colour_depth::sixteen, "", "\x1b[1;7;35;42m\x1b(0\x1b[3;3H"},
    {"vt100", test::vt100_caps, false, colour_depth::none, test::vt100_enacs, "\x1b[1;7m\x0e\x1b[3;3H"},
    {"xterm_mono", test::xterm_mono_caps, false, colour_depth::none, test::vt100_enacs, "\x1b[1;7m\x0e\x1b[3;3H"},
};

class CellWriterVterm : public ::testing::TestWithParam<terminal_setup> {};

// Screen A painted in full, then the update from A to B: the emulator shows B.
TEST_P(CellWriterVterm, UpdateAfterRepaintShowsTheNewScreen) {
    const terminal_setup& t = GetParam();
    const expectation expect(t);
    screen_maker make(20240611);
    for (int pair = 0; pair < 300; ++pair) {
        SCOPED_TRACE("pair " + std::to_string(pair));
        emulator e(t.utf8);
        cell_writer w(t.caps(), t.utf8, t.depth);
        const cell_grid a = make.screen();
        // Half the time B is an unrelated screen, and otherwise a few edits of A.
        const cell_grid b = make.number(0, 1) == 0 ? make.screen() : make.change(a);
        const screen_cursor ka = make.cursor(), kb = make.cursor();
        e.feed(t.init);
        // Passing A as both old and new with the full-repaint flag paints A from scratch on a
        // fresh emulator.
        e.feed(w.update(a, a, true, ka, rows, cols));
        ASSERT_EQ(expect.compare(e, a), "");
        ASSERT_EQ(check_cursor(e, ka), "");
        // This update is incremental, so only the writer's diff from A to B reaches the emulator.
        e.feed(w.update(a, b, false, kb, rows, cols));
        ASSERT_EQ(expect.compare(e, b), "");
        ASSERT_EQ(check_cursor(e, kb), "");
    }
}

// A long run of small updates on one terminal, as the program makes them,
// now and then after somebody else's output left the modes changed (the
// writer is told to forget) or a resize (a full repaint).
TEST_P(CellWriterVterm, LongSessionKeepsTheTerminalRight) {
    const terminal_setup& t = GetParam();
    const expectation expect(t);
    screen_maker make(77);
    emulator e(t.utf8);
    cell_writer w(t.caps(), t.utf8, t.depth);
    e.feed(t.init);
    cell_grid shown = make.screen();
    e.feed(w.update(shown, shown, true, make.cursor(), rows, cols));
    for (int frame = 0; frame < 400; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        const cell_grid next = make.change(shown);
        const screen_cursor k = make.cursor();
        bool all = false;
        // Each frame has a 1 in 30 chance of foreign output followed by forget, a 1 in 30 chance
        // of forget with a full repaint, and otherwise a plain incremental update.
        switch (make.number(0, 29)) {
        case 0:
            e.feed(t.foreign);
            w.forget();
            break;
        case 1:
            w.forget();
            all = true;
            break;
        default: break;
        }
        e.feed(w.update(shown, next, all, k, rows, cols));
        // shown always holds what the writer was last told, so the next change and the next diff
        // start from the screen the emulator should be displaying.
        shown = next;
        ASSERT_EQ(expect.compare(e, shown), "");
        ASSERT_EQ(check_cursor(e, k), "");
    }
}

// Each instantiation is named after its setup, so test names read like
// Terminals/CellWriterVterm.LongSessionKeepsTheTerminalRight/vt100.
INSTANTIATE_TEST_SUITE_P(Terminals, CellWriterVterm, ::testing::ValuesIn(setups),
                         [](const ::testing::TestParamInfo<terminal_setup>& p) { return p.param.name; });

}  // namespace
}  // namespace plv
