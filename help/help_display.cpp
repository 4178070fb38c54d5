#include "help/help_display.h"

#include <string>

#include "help/help_render.h"
#include "screen/key_codes.h"

namespace plv {

namespace {

bool ends_topic(const std::string& line) { return !line.empty() && line.front() == '@'; }

// Draws page `page` with its prompt row.
void draw_page(console& con, help_reader& file, int h, const page_table& pages, int page) {
    const window* w = con.layer.find(h);
    if (w == nullptr) return;
    const int width = w->content.cols();
    const int lines = w->content.rows() - 1;
    const text_attribute border = w->colours.border;

    file.seek(pages.start[static_cast<std::size_t>(page)]);
    con.layer.clear_window(-1);
    con.layer.set_cursor(0, 0);

    help_pen pen;
    std::string line;
    for (int n = 0; n < lines; ++n) {
        if (!file.read_line(line, max_help_line) || ends_topic(line)) break;
        render_help_line(con.layer, h, line, pen, lines);
    }

    if (pages.last_page > 0) {
        const char* label = page == 0 ? "PgDn     "
                          : page == pages.last_page ? "PgUp     "
                                                    : "PgUp/PgDn";
        con.layer.print_at_colour(lines, width - 15, "More", border);
        con.layer.print_at_colour(lines, width - 10, label, border);
    } else {
        con.layer.print_at_colour(lines, width - 15, "End", border);
    }
}

}  // namespace

page_table build_page_table(help_reader& file, int lines_per_page) {
    page_table pages;
    pages.start[0] = file.tell();
    const int most_lines = lines_per_page * max_help_pages;
    int n = 0;
    std::string line;
    while (n < most_lines && file.read_line(line, max_help_line) && !ends_topic(line)) {
        ++n;
        if (n % lines_per_page == 0 && n < most_lines)
            pages.start[static_cast<std::size_t>(n / lines_per_page)] = file.tell();
    }
    const int count = n == 0 ? 1 : (n + lines_per_page - 1) / lines_per_page;
    pages.last_page = count - 1;
    return pages;
}

namespace {

// The next key for the help window, mouse events read as the keys they
// stand for: the wheel turns the pages, a click outside the window closes
// it.
int help_key(console& con, int h) {
    for (;;) {
        const terminal_input in = con.keys.read_input();
        if (!in.is_mouse()) return in.key;
        const mouse_event& e = in.mouse;
        if (e.kind == mouse_action::wheel_up) return keys::pgup;
        if (e.kind == mouse_action::wheel_down) return keys::pgdn;
        const window* w = con.layer.find(h);
        if (is_left_press(e) && w != nullptr && !w->area.contains(e.row, e.column)) return con.keys.help_exit_key;
    }
}

}  // namespace

void show_help_topic(console& con, help_reader& file, int h) {
    const window* w = con.layer.find(h);
    // A page needs a text row and the prompt row.
    if (w == nullptr || w->content.rows() < 2 || w->content.cols() < 15) return;

    const page_table pages = build_page_table(file, w->content.rows() - 1);
    int page = 0;
    for (;;) {
        // The page is composed in the window first; the terminal shows it
        // whole when the next key is awaited.
        draw_page(con, file, h, pages, page);
        for (;;) {
            const int key = help_key(con, h);
            if (key == keys::f1 || key == con.keys.help_exit_key) return;
            if (key == keys::pgup && page > 0) { --page; break; }
            if (key == keys::pgdn && page < pages.last_page) { ++page; break; }
            // Anything else, and paging past either end, is ignored quietly.
        }
    }
}

void show_no_help_found(console& con) {
    con.layer.print_at_colour(0, 1, "No Help Found.   End...", -1);
    while (help_key(con, con.layer.current_window()) != con.keys.help_exit_key) {
    }
}

}  // namespace plv
