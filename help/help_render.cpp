/*
 * Draws one line of help text into window h, reading caret codes as colour changes and tab, LF and
 * CR as pen moves. The colour state is rebuilt on each call, so bright and reverse flags never
 * carry over to the next line. The caller's help_pen does persist, so successive calls continue
 * where the last one stopped. Rows at or past text_rows still move the pen but are not drawn.
 */
#include "help/help_render.h"

#include <string>

namespace plv {

namespace {

// Either case is accepted; a ^x colour needs two bytes that both give a value here.
int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Colour state of one line: flags, and the colour characters are drawn in.
class line_colour {
public:
    // Reverse swaps the low three bits of the foreground and background and drops bits 3 and 7:
    // text 0x1F gives 0x71.
    explicit line_colour(const colour_scheme& colours)
        : text_(colours.text),
          reverse_(static_cast<text_attribute>(((colours.text >> 4) & 7) | ((colours.text & 7) << 4))),
          current_(colours.text) {}

    text_attribute current() const { return current_; }
    void toggle_bright() { bright_ = !bright_; recompute(); }
    void toggle_reverse() { reverse_on_ = !reverse_on_; recompute(); }
    void plain() { bright_ = false; reverse_on_ = false; recompute(); }
    // A fixed colour lasts until the next recompute.
    void fix(text_attribute a) { current_ = a; }
    // Also undoes a colour set by fix(), so a ^s, ^g, ^a or ^x colour lasts only until the next
    // toggle, ^n or literal caret character.
    void recompute() {
        text_attribute a = reverse_on_ ? reverse_ : text_;
        if (bright_) a = static_cast<text_attribute>(a | 8);
        current_ = a;
    }

private:
    text_attribute text_;
    text_attribute reverse_;
    text_attribute current_;
    bool bright_ = false;
    bool reverse_on_ = false;
};

class line_painter {
public:
    // The rows drawn are the lesser of text_rows and the content rows; a text_rows of zero or less
    // draws nothing.
    line_painter(window_layer& layer, const window& w, help_pen& pen, int text_rows)
        : layer_(layer), cols_(w.content.cols()),
          rows_(text_rows < w.content.rows() ? text_rows : w.content.rows()), pen_(pen) {}

    // The column advances even on an undrawn row, so wrapping matches what would have been drawn.
    void put(char ch, text_attribute attr) {
        if (pen_.row < rows_) layer_.print_at_colour(pen_.row, pen_.col, std::string(1, ch), attr);
        if (++pen_.col >= cols_) new_row();
    }
    void tab() {
        // Goes to the next multiple of four strictly after the column: 0 and 3 go to 4, and 4 goes
        // to 8. The skipped cells keep what they held.
        pen_.col = (pen_.col + 1 + 3) / 4 * 4;
        if (pen_.col >= cols_) new_row();
    }
    void new_row() {
        pen_.col = 0;
        ++pen_.row;
    }
    void carriage_return() { pen_.col = 0; }

private:
    window_layer& layer_;
    int cols_;
    int rows_;
    help_pen& pen_;
};

}  // namespace

void render_help_line(window_layer& layer, int h, std::string_view line, help_pen& pen,
                      int text_rows) {
    const window* w = layer.find(h);
    if (w == nullptr) return;
    line_colour colour(w->colours);
    const colour_scheme scheme = w->colours;
    line_painter out(layer, *w, pen, text_rows);

    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '^') {
            // A caret with nothing after it on the line (or only the line
            // end) has no control letter: like every caret, it shows nothing.
            if (i + 1 >= line.size() || line[i + 1] == '\n') continue;
            const char ctl = line[++i];
            switch (ctl) {
            case 'b': colour.toggle_bright(); break;
            case 'r': colour.toggle_reverse(); break;
            case 'n': colour.plain(); break;
            case 's': colour.fix(scheme.text); break;
            case 'g': colour.fix(scheme.field); break;
            case 'a': colour.fix(scheme.active_field); break;
            case 'x': {
                // A ^x too near the line end reads -1 here and is shown as the text "^x".
                const int hi = i + 1 < line.size() ? hex_value(line[i + 1]) : -1;
                const int lo = i + 2 < line.size() ? hex_value(line[i + 2]) : -1;
                if (hi >= 0 && lo >= 0) {
                    colour.fix(static_cast<text_attribute>(hi * 16 + lo));
                    i += 2;
                } else {
                    // Not a colour: the two characters are ordinary text and
                    // what follows them is read as usual.
                    out.put('^', colour.current());
                    out.put('x', colour.current());
                    colour.recompute();
                }
                break;
            }
            default:
                // Any other byte is shown itself, so ^^ draws one caret.
                out.put(ctl, colour.current());
                colour.recompute();
                break;
            }
            continue;
        }
        switch (c) {
        case '\t': out.tab(); break;
        case '\n': out.new_row(); break;
        case '\r': out.carriage_return(); break;
        default: out.put(c, colour.current()); break;
        }
    }
}

}  // namespace plv
