// Turns the difference between what the terminal shows and the new screen
// into terminal bytes: only the changed cells, the shortest cursor moves,
// colours only when they change, runs of blanks erased, and the terminal's
// attributes left as they are between updates (they are reset on exit).
// Pure: the terminal's strings come in as capabilities, so tests need no
// terminal.
#pragma once

#include <functional>
#include <string>

#include "screen/cell.h"
#include "terminal/colour_map.h"

namespace plv {

struct writer_caps {
    std::string sgr0, bold, rev, smacs, rmacs, clear, acsc;
    std::string cup, hpa, vpa, cuf, setaf, setab, ech;  // parameterised
    bool bce = false;  // erasing fills with the current background
    // Fills parameters into a parameterised capability.
    std::function<std::string(const std::string&, int, int)> param;
};

class cell_writer {
public:
    cell_writer(writer_caps caps, bool utf8, colour_depth depth)
        : caps_(std::move(caps)), utf8_(utf8), depth_(depth) {}

    // The bytes that change the terminal from `sent` to `now` (everything
    // when `all`) and leave the cursor at `cursor`, or where it was when
    // the cursor is hidden. rows and cols: the terminal's size.
    std::string update(const cell_grid& sent, const cell_grid& now, bool all, const screen_cursor& cursor,
                       int rows, int cols);

    // The terminal's state is unknown (after a resize or foreign output).
    void forget();

private:
    void move_to(std::string& out, const cell_grid& now, int row, int col);
    void set_look(std::string& out, const cell_look& look);
    std::string glyph(std::uint8_t ch, bool& acs) const;
    void put(std::string& out, std::uint8_t ch);

    writer_caps caps_;
    bool utf8_;
    colour_depth depth_;
    int cols_ = 80;
    int row_ = -1;  // where the terminal's cursor is; -1 unknown
    int col_ = -1;
    bool look_known_ = false;
    cell_look look_{};
    int acs_ = -1;  // line-drawing set on (1), off (0), unknown (-1)
};

}  // namespace plv
