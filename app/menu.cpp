/*
 * Draws and runs the menus, and the notice and question boxes, on the console's window layer, with
 * input from its keyboard. run_menu opens a window for a menu, draws its frame and items, then
 * loops. Arrows and letters move the highlight, Enter runs the item's action or runs its submenu
 * recursively, and the abort key leaves once may_leave agrees. Mouse events are turned into the
 * keys they stand for, so clicks take the same path as keys. A click outside a submenu closes it
 * and, through opened_from and clicked_item, can run an item of the menu that opened it.
 */
#include "app/menu.h"

#include <algorithm>
#include <cctype>

#include "app/answer_buttons.h"
#include "screen/key_codes.h"
#include "screen/modal_scope.h"

namespace plv {

namespace {

constexpr char ch(std::uint8_t code) { return static_cast<char>(code); }

// Menus are framed in single lines.
constexpr int menu_frame_style = 1;

// A bar is one row of items between two frame rows; a pull-down has one row per item plus two, so
// five items make seven rows.
int menu_rows(const menu& m) { return m.look == STDHORIZ ? 3 : static_cast<int>(m.items.size()) + 2; }

bool selectable(const menu_item& item) { return (item.flags & item_separator) == 0; }

// Where an item's text starts inside the menu window.
void item_place(const menu& m, int index, int& row, int& col) {
    if (m.look == STDVERT) {
        row = 1 + index;
        col = 1;
        return;
    }
    row = 1;
    col = 1;
    // Bar items follow each other with two blanks between: after "Edit", "Default" starts at
    // column 1 + 4 + 2 = 7 and "Sort" at 7 + 7 + 2 = 16.
    for (int i = 0; i < index; ++i) col += static_cast<int>(m.items[static_cast<std::size_t>(i)].text.size()) + 2;
}

void draw_menu(window_layer& layer, const menu& m) {
    const int rows = menu_rows(m);
    const int w = m.width;
    const frame_chars& f = frame_style(menu_frame_style);
    const std::string inner_line(static_cast<std::size_t>(w - 2), ch(f.horizontal));
    layer.print_at_colour(0, 0, ch(f.top_left) + inner_line + ch(f.top_right), m.border);
    for (int r = 1; r < rows - 1; ++r) {
        layer.print_at_colour(r, 0, std::string(1, ch(f.vertical)), m.border);
        layer.print_at_colour(r, w - 1, std::string(1, ch(f.vertical)), m.border);
    }
    layer.print_at_colour(rows - 1, 0, ch(f.bottom_left) + inner_line + ch(f.bottom_right), m.border);
    if (!m.title.empty()) {
        const std::string title = m.title.substr(0, static_cast<std::size_t>(w - 2));
        // The title is cut to the inner width and centred on the top frame: "PLOVIK Configuration
        // Menu" (25 characters) at width 80 starts at 1 + (78 - 25) / 2 = 27.
        layer.print_at_colour(0, 1 + (w - 2 - static_cast<int>(title.size())) / 2, title, m.border);
    }
    for (int i = 0; i < static_cast<int>(m.items.size()); ++i) {
        const menu_item& item = m.items[static_cast<std::size_t>(i)];
        int row = 0, col = 0;
        item_place(m, i, row, col);
        if (selectable(item)) {
            layer.print_at_colour(row, col, item.text, m.normal);
        } else {
            // A separator is drawn from column 0 as a tee line, joining the frame on both sides.
            layer.print_at_colour(row, 0, ch(f.left_tee) + inner_line + ch(f.right_tee), m.border);
        }
    }
}

void paint_highlight(window_layer& layer, int h, const menu& m, text_attribute attr) {
    int row = 0, col = 0;
    item_place(m, m.current, row, col);
    int count = static_cast<int>(m.items[static_cast<std::size_t>(m.current)].text.size());
    // In a pull-down the highlight fills the whole inner width; on the bar it covers only the
    // item's text.
    if (m.look == STDVERT) count = m.width - 2;
    layer.set_cursor(row, col);
    layer.recolour_cells(h, attr, count);
}

// The key a mouse event stands for in a menu (0: none). A left click on an
// item is Enter on it; in a submenu a click elsewhere is ESC, and one on an
// item of the menu it came from also runs that item there.
int menu_click(menu& m, const mouse_event& e, int abort_key);

// Adding n keeps the modulus from going negative, so the search wraps both ways, and separators
// are skipped. If no other item can be chosen, it stops back at from. In the Default menu, down
// from item 3 skips the separator at 4 and lands on 5.
int step(const menu& m, int from, int direction) {
    const int n = static_cast<int>(m.items.size());
    int i = from;
    do {
        i = (i + direction + n) % n;
    } while (!selectable(m.items[static_cast<std::size_t>(i)]) && i != from);
    return i;
}

// Searches from the item after the current one, wrapping round, for a first letter that matches
// the key in either case; the current item is checked last, when k is n. With no match the
// highlight stays. In the Default menu, "d" on "Default CAD" moves to "Default Serial Parameters",
// and a second "d" goes back.
int letter_search(const menu& m, int key) {
    const int n = static_cast<int>(m.items.size());
    const int wanted = std::toupper(key & 0xFF);
    for (int k = 1; k <= n; ++k) {
        const int i = (m.current + k) % n;
        const menu_item& item = m.items[static_cast<std::size_t>(i)];
        if (selectable(item) && !item.text.empty() &&
            std::toupper(static_cast<unsigned char>(item.text[0])) == wanted)
            return i;
    }
    return m.current;
}

}  // namespace

// Works in screen coordinates, adding the menu's top and left to each item's place. Each item
// covers the same cells its highlight paints, and separators never match.
int menu_item_at(const menu& m, int row, int col) {
    for (int i = 0; i < static_cast<int>(m.items.size()); ++i) {
        const menu_item& item = m.items[static_cast<std::size_t>(i)];
        if (!selectable(item)) continue;
        int r = 0, c = 0;
        item_place(m, i, r, c);
        const int width = m.look == STDVERT ? m.width - 2 : static_cast<int>(item.text.size());
        const rect cells{m.top + r, m.left + c, m.top + r, m.left + c + width - 1};
        if (cells.contains(row, col)) return i;
    }
    return -1;
}

namespace {

int menu_click(menu& m, const mouse_event& e, int abort_key) {
    if (!is_left_press(e)) return 0;
    if (menu_item_at(m, e.row, e.column) >= 0) return keys::enter;
    // The bar ignores clicks beside its items, a menu those on its frame.
    const rect area{m.top, m.left, m.top + menu_rows(m) - 1, m.left + m.width - 1};
    // A top-level menu ignores clicks off its items, and a submenu ignores clicks inside its own
    // box; only a submenu turns a click outside into the abort key.
    if (m.opened_from == nullptr || area.contains(e.row, e.column)) return 0;
    const int other = menu_item_at(*m.opened_from, e.row, e.column);
    // A click on the parent's highlighted item, the one that opened this submenu, only closes the
    // submenu; clicking any other parent item records it to be run.
    if (other != m.opened_from->current) m.opened_from->clicked_item = other;
    return abort_key;
}

}  // namespace

void fit_menu(menu& m) {
    if (m.look == STDHORIZ) {
        // The bar always spans 80 columns.
        m.width = 80;
        return;
    }
    std::size_t longest = 0;
    for (const menu_item& item : m.items) longest = std::max(longest, item.text.size());
    // Longest text plus the two frame columns: "Default Serial Parameters" (25 characters) makes
    // the Default menu 27 wide.
    m.width = static_cast<int>(longest) + 2;
}

void run_menu(console& con, menu& m) {
    window_layer& layer = con.layer;
    keyboard& keys = con.keys;
    const int h = layer.open_window({.area = {m.top, m.left, m.top + menu_rows(m) - 1, m.left + m.width - 1},
                                     .title = m.title,
                                     .options = win_fixed});
    // If the window cannot be opened, the menu does not run at all.
    if (h < 0) return;
    layer.clear_window(m.normal);
    draw_menu(layer, m);

    // The highlight starts on the first item that can be chosen, but it stops on the last item
    // even when that is a separator.
    m.current = 0;
    while (m.current < static_cast<int>(m.items.size()) - 1 && !selectable(m.items[static_cast<std::size_t>(m.current)]))
        ++m.current;
    layer.show_window(h);
    paint_highlight(layer, h, m, m.highlight);

    help_key_scope help_key(keys);
    // A click stands for a key: Enter on the item clicked, ESC elsewhere.
    int clicked_key = 0;
    for (;;) {
        const menu_item& item = m.items[static_cast<std::size_t>(m.current)];
        // An item's own help key, once set even to an empty string, takes precedence over the
        // menu's; the key saved by the scope is the fallback.
        if (item.help_key) help_key.set(item.help_key);
        else if (m.help_key) help_key.set(m.help_key);
        else help_key.set(help_key.saved());
        // keep_description spares an action's message for one pass only; clearing it here means
        // the next pass shows item descriptions again.
        if (!m.keep_description) layer.show_description(item.description);
        m.keep_description = false;

        // A key left by a click on the previous pass is handled before any new input is read.
        int key = clicked_key;
        clicked_key = 0;
        if (key == 0) {
            const terminal_input in = keys.read_input();
            if (in.is_mouse()) {
                clicked_key = menu_click(m, in.mouse, keys.abort_key);
                // The highlight moves to the clicked item first; its Enter is then handled on the
                // next pass, after that item's help key and description are in place.
                if (clicked_key == keys::enter) {
                    // The item clicked is highlighted (its description and
                    // help shown) before it runs.
                    paint_highlight(layer, h, m, m.normal);
                    m.current = menu_item_at(m, in.mouse.row, in.mouse.column);
                    paint_highlight(layer, h, m, m.highlight);
                }
                // An abort key from a click outside a submenu is also handled on the next pass; a
                // result of 0 just reads input again.
                continue;
            }
            key = in.key;
        }
        const bool vertical = m.look == STDVERT;
        if (key == keys.abort_key) {
            // When may_leave refuses, the menu's window is selected again and the menu keeps
            // running.
            if (!m.may_leave || m.may_leave()) break;
            layer.select_window(h);
            continue;
        }
        if (key == (vertical ? keys::up : keys::left) || key == (vertical ? keys::down : keys::right)) {
            paint_highlight(layer, h, m, m.normal);
            m.current = step(m, m.current, key == (vertical ? keys::up : keys::left) ? -1 : 1);
            paint_highlight(layer, h, m, m.highlight);
        } else if (key == keys::enter) {
            paint_highlight(layer, h, m, m.normal);
            menu_item& chosen = m.items[static_cast<std::size_t>(m.current)];
            if (chosen.action) {
                chosen.action(m);
            } else if (chosen.submenu != nullptr) {
                // While the submenu runs, its opened_from points at this menu; clicked_item is
                // cleared first so only a click made during this run counts.
                const scoped_change<menu*> parent(chosen.submenu->opened_from, &m);
                m.clicked_item = -1;
                run_menu(con, *chosen.submenu);
                // A click on another item of this menu closed the submenu:
                // that item is highlighted and run.
                if (m.clicked_item >= 0) {
                    m.current = m.clicked_item;
                    m.clicked_item = -1;
                    // The recorded item runs on the next pass as if Enter had been pressed on it.
                    clicked_key = keys::enter;
                }
            }
            // The window is selected again after an action or submenu, then the highlight is
            // repainted.
            layer.select_window(h);
            paint_highlight(layer, h, m, m.highlight);
        } else if (key >= 1 && key <= 255) {
            paint_highlight(layer, h, m, m.normal);
            m.current = letter_search(m, key);
            paint_highlight(layer, h, m, m.highlight);
        }
    }
    layer.close_window(h);
}

namespace {

int open_notice(console& con, int bottom, const std::string& title) {
    const int h = con.layer.open_message_box({7, 10, bottom, 70}, title);
    // A box that cannot be opened is reported through con.fatal_error.
    if (h < 0) con.fatal_error("Out of memory in stub function");
    return h;
}

// Waits for what closes a notice: a key, or a press of a mouse button.
void await_notice(console& con) {
    for (;;) {
        const terminal_input in = con.keys.read_input();
        // Mouse moves and releases are ignored; any key, or a press of any button, closes the box.
        if (!in.is_mouse() || is_press(in.mouse)) return;
    }
}

}  // namespace

void show_notice(console& con, const std::string& message) {
    // A one-line box from row 7 to row 11; although it asks for ENTER, any key or button press
    // closes it.
    const int h = open_notice(con, 11, message);
    con.layer.print_at(1, 1, "Press ENTER to Continue");
    await_notice(con);
    con.layer.close_window(h);
}

void show_notice_lines(console& con, const std::string& title, const std::vector<std::string>& lines) {
    // The box grows one row per line: the three lines of the serial reset make its bottom 13.
    const int h = open_notice(con, 10 + static_cast<int>(lines.size()), title);
    for (std::size_t i = 0; i < lines.size(); ++i) con.layer.print_at(static_cast<int>(i) + 1, 1, lines[i]);
    await_notice(con);
    con.layer.close_window(h);
}

namespace {

// The key a click on a question stands for (0: none): an answer shown as a
// button gives its key, a click outside the box ESC; the rest of the box
// takes no clicks.
int question_click(const window_layer& layer, int h, const std::vector<std::string>& lines, const mouse_event& e) {
    const window* w = layer.find(h);
    if (!is_left_press(e) || w == nullptr) return 0;
    if (!w->area.contains(e.row, e.column)) return keys::esc;
    const rect inside = w->interior();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Line i is printed at row i + 1 inside the box, so its screen row is one below the
        // interior top, less the window's scroll offset; columns work the same way with view_col.
        const int row = inside.top + static_cast<int>(i) + 1 - w->view_row;
        if (e.row != row) continue;
        const int left = inside.left + 1 - w->view_col;
        for (const answer_button& b : answer_buttons(lines[i]))
            if (rect{row, left + b.first, row, left + b.last}.contains(e.row, e.column)) return b.key;
    }
    return 0;
}

}  // namespace

int ask_question(console& con, const std::string& title, const std::vector<std::string>& lines,
                 const std::string& help_key) {
    const int h = open_notice(con, 10 + static_cast<int>(lines.size()), title);
    for (std::size_t i = 0; i < lines.size(); ++i) con.layer.print_at(static_cast<int>(i) + 1, 1, lines[i]);
    int key = 0;
    {
        const help_key_scope help(con.keys, help_key);
        // A click that answers nothing gives 0 and the wait goes on; any key is returned, even one
        // the question did not offer.
        while (key == 0) {
            const terminal_input in = con.keys.read_input();
            key = in.is_mouse() ? question_click(con.layer, h, lines, in.mouse) : in.key;
        }
    }
    con.layer.close_window(h);
    return key;
}

bool is_yes(int key) { return key == 'Y' || key == 'y'; }

}  // namespace plv
