#include "terminal/cell_writer.h"

#include <algorithm>

#include "terminal/cp437.h"

namespace plv {

namespace {

void append_utf8(std::string& s, char32_t cp) {
    if (cp < 0x80) {
        s += static_cast<char>(cp);
    } else if (cp < 0x800) {
        s += static_cast<char>(0xC0 | (cp >> 6));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        s += static_cast<char>(0xE0 | (cp >> 12));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool is_blank(const cell& c) { return c.ch == ' '; }

// The line-drawing state after sgr0: off where sgr0 holds rmacs (xterm,
// vt100), unknown where it leaves the set alone (xterm-mono).
int acs_after_reset(const writer_caps& caps) {
    return !caps.rmacs.empty() && caps.sgr0.find(caps.rmacs) != std::string::npos ? 0 : -1;
}

}  // namespace

void cell_writer::forget() {
    row_ = col_ = -1;
    look_known_ = false;
    acs_ = -1;
}

std::string cell_writer::glyph(std::uint8_t ch, bool& acs) const {
    std::string s;
    acs = false;
    if (utf8_) {
        append_utf8(s, cp437::to_unicode(ch));
        return s;
    }
    const char letter = cp437::acs_letter(ch);
    if (letter != '\0' && !caps_.smacs.empty()) {
        // The terminal's own character for the letter, from its acsc pairs.
        // A letter it does not list would show as itself: the stand-in then.
        for (std::size_t i = 0; i + 1 < caps_.acsc.size(); i += 2) {
            if (caps_.acsc[i] == letter) {
                acs = true;
                s += caps_.acsc[i + 1];
                return s;
            }
        }
    }
    s += cp437::ascii_substitute(ch);
    return s;
}

void cell_writer::put(std::string& out, std::uint8_t ch) {
    bool acs = false;
    const std::string g = glyph(ch, acs);
    if (!utf8_ && acs_ != (acs ? 1 : 0)) {
        out += acs ? caps_.smacs : caps_.rmacs;
        acs_ = acs ? 1 : 0;
    }
    out += g;
    ++col_;
    if (col_ >= cols_) col_ = -1;  // at the margin the cursor's place is the terminal's guess
}

void cell_writer::set_look(std::string& out, const cell_look& want) {
    if (look_known_ && want == look_) return;
    cell_look have = look_;
    if (!look_known_ || (have.bold && !want.bold) || (have.reverse && !want.reverse)) {
        out += caps_.sgr0;
        have = cell_look{};
        if (!utf8_) acs_ = acs_after_reset(caps_);
    }
    if (want.bold && !have.bold) out += caps_.bold;
    if (want.reverse && !have.reverse) out += caps_.rev;
    if (want.fg >= 0 && want.fg != have.fg) out += caps_.param(caps_.setaf, want.fg, 0);
    if (want.bg >= 0 && want.bg != have.bg) out += caps_.param(caps_.setab, want.bg, 0);
    look_ = want;
    look_known_ = true;
}

void cell_writer::move_to(std::string& out, const cell_grid& now, int row, int col) {
    if (row == row_ && col == col_) return;
    std::string best = caps_.param(caps_.cup, row, col);
    auto consider = [&](std::string s) {
        if (!s.empty() && s.size() < best.size()) best = std::move(s);
    };
    if (row == row_ && col_ >= 0) {
        if (col == 0) consider("\r");
        if (!caps_.hpa.empty()) consider(caps_.param(caps_.hpa, col, 0));
        if (col > col_) {
            if (!caps_.cuf.empty()) consider(caps_.param(caps_.cuf, col - col_, 0));
            // Writing the cells in between again, when they look as the pen does.
            std::string again;
            bool fits = look_known_;
            for (int c = col_; c < col && fits; ++c) {
                const cell& k = now.at(row, c);
                bool acs = false;
                const std::string g = glyph(k.ch, acs);
                fits = look_of(k.attr, depth_) == look_ && !acs && (utf8_ || acs_ == 0) && again.size() < best.size();
                again += g;
            }
            if (fits) consider(again);
        }
    } else if (col == col_ && row_ >= 0 && !caps_.vpa.empty()) {
        consider(caps_.param(caps_.vpa, row, 0));
    }
    out += best;
    row_ = row;
    col_ = col;
}

std::string cell_writer::update(const cell_grid& sent, const cell_grid& now, bool all, const screen_cursor& cursor,
                                int rows, int cols) {
    std::string out;
    cols_ = cols;
    const int r_end = std::min(now.rows(), rows);
    const int c_end = std::min(now.cols(), cols);
    if (all) {
        forget();
        out += caps_.sgr0;
        out += caps_.clear;
        if (caps_.clear.find("\x1b[H") != std::string::npos) row_ = col_ = 0;  // clear homes the cursor
        look_known_ = true;
        look_ = cell_look{};
        if (!utf8_) acs_ = acs_after_reset(caps_);
    }
    const bool can_erase = caps_.bce && !caps_.ech.empty();
    for (int r = 0; r < r_end; ++r) {
        int c = 0;
        while (c < c_end) {
            const cell& k = now.at(r, c);
            if (!all && sent.at(r, c) == k) {
                ++c;
                continue;
            }
            // A run of blanks in one colour that changed: erased in one go.
            int n = 0;
            while (c + n < c_end && is_blank(now.at(r, c + n)) && now.at(r, c + n).attr == k.attr) ++n;
            const cell_look look = look_of(k.attr, depth_);
            // Erasing takes the background colour but not reverse video.
            if (can_erase && n >= 4 && !look.reverse) {
                // Erasing leaves the cursor where it is, so a changed cell
                // after the run costs a move: blanks may come out shorter.
                const bool more = c + n < c_end && (all || !(sent.at(r, c + n) == now.at(r, c + n)));
                const std::size_t erase = caps_.param(caps_.ech, n, 0).size() +
                                          (more ? caps_.param(caps_.cuf, n, 0).size() : 0);
                if (erase < static_cast<std::size_t>(n)) {
                    move_to(out, now, r, c);
                    set_look(out, look);
                    out += caps_.param(caps_.ech, n, 0);
                    c += n;
                    continue;
                }
            }
            move_to(out, now, r, c);
            set_look(out, look);
            put(out, k.ch);
            ++c;
        }
    }
    const bool visible = cursor.shape != cursor_shape::hidden && cursor.row >= 0 && cursor.col >= 0 &&
                         cursor.row < r_end && cursor.col < c_end;
    if (visible) {
        move_to(out, now, cursor.row, cursor.col);
        // The pen takes the colours of the cell under the cursor, where
        // the next typed character will most likely go.
        set_look(out, look_of(now.at(cursor.row, cursor.col).attr, depth_));
    }
    return out;
}

}  // namespace plv
