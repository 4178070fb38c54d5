// Pick lists: a bordered window of items over the screen with one item
// highlighted, moved with Home and End, taken with Enter.
#include "forms/choice_list.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "screen/key_codes.h"

namespace plv {

namespace {

// Reads a decimal number after any blanks; 0 when there is none.
int take_number(std::string_view& s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    int value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc{}) return 0;
    s.remove_prefix(static_cast<std::size_t>(end - s.data()));
    return value;
}

// Not shown when opened, so that the items are written before the list
// appears; no cursor. The frame marks where the view stands.
constexpr int list_options = win_marks | win_border;
constexpr int list_scheme = 6;

// The open list: its window, its highlight and the colours of both.
class list_view {
public:
    list_view(console& con, const choice_list& list, const choice_rect& r, int handle, int start)
        : con_(con), list_(list), rect_(r), handle_(handle), current_(start) {
        const window* w = con_.layer.find(handle_);
        text_ = w->colours.text;
        active_ = w->colours.active_field;
    }

    int current() const { return current_; }
    int count() const { return static_cast<int>(list_.items.size()); }

    // Moves the highlight to item i; the view follows it.
    void highlight(int i) {
        paint(current_, text_);
        current_ = i;
        paint(current_, active_);
    }
    void paint_current() { paint(current_, active_); }

    // The item shown at a screen cell, -2 for another cell of the list's
    // window, -1 outside it.
    int item_at(int row, int col) const {
        const window* w = con_.layer.find(handle_);
        if (w == nullptr || !w->area.contains(row, col)) return -1;
        const rect inside = w->interior();
        const int i = row - inside.top + w->view_row;
        return inside.contains(row, col) && i >= 0 && i < count() ? i : -2;
    }

private:
    void paint(int i, text_attribute attr) {
        if (i < 0 || i >= count()) return;
        con_.layer.select_window(handle_);
        con_.layer.set_cursor(i, 0);
        con_.layer.recolour_cells(handle_, attr, rect_.width);
    }

    console& con_;
    const choice_list& list_;
    choice_rect rect_;
    int handle_;
    int current_;
    text_attribute text_ = 7;
    text_attribute active_ = 7;
};

// Home, End, Ctrl+Home and Ctrl+End: the item the highlight moves to, or
// -1 when it stands at the end it would move past (the bell sounds).
int moved_to(int key, int current, int count, int shown) {
    const int last = count - 1;
    switch (key) {
    case keys::home: return current > 0 ? current - 1 : -1;
    case keys::end: return current < last ? current + 1 : -1;
    case keys::ctrl_home: return current > 0 ? std::max(0, current - shown) : -1;
    case keys::ctrl_end: return current < last ? std::min(last, current + shown) : -1;
    default: return -1;
    }
}

bool is_move_key(int key) {
    return key == keys::home || key == keys::end || key == keys::ctrl_home || key == keys::ctrl_end;
}

// Handles keys until the list is left; the window stays open.
choice_outcome read_list(console& con, const choice_list& list, list_view& view, int shown) {
    keyboard& kb = con.keys;
    for (;;) {
        const terminal_input in = kb.read_input();
        int key = in.key;
        if (in.is_mouse()) {
            const mouse_event& e = in.mouse;
            if (e.kind == mouse_action::wheel_up || e.kind == mouse_action::wheel_down) {
                // The wheel moves the highlight as Home and End do, quietly
                // at either end.
                const int to = moved_to(e.kind == mouse_action::wheel_up ? keys::home : keys::end, view.current(),
                                        view.count(), shown);
                if (to >= 0) view.highlight(to);
                continue;
            }
            if (!is_left_press(e)) continue;
            const int i = view.item_at(e.row, e.column);
            if (i == -1) {
                // The highlighted item goes with it, for a click that ends
                // the form as accept_key would.
                if (view.count() == 0) return {choice_outcome::clicked, -1, {}, e};
                return {choice_outcome::clicked, view.current(), list.items[static_cast<std::size_t>(view.current())], e};
            }
            if (i < 0) continue;
            // A click on an item is Enter on it.
            view.highlight(i);
            key = keys::enter;
        }
        const bool have_item = view.count() > 0;
        if (key == keys::enter || key == kb.accept_key) {
            if (!have_item) {
                con.bell();
                continue;
            }
            const auto i = static_cast<std::size_t>(view.current());
            return {key == keys::enter ? choice_outcome::taken : choice_outcome::taken_accept, view.current(),
                    list.items[i]};
        }
        if (key == kb.abort_key) return {choice_outcome::aborted, -1, {}};
        if (key == keys::up) return {choice_outcome::up, -1, {}};
        if (key == keys::down) return {choice_outcome::down, -1, {}};
        if (is_move_key(key)) {
            const int to = moved_to(key, view.current(), view.count(), shown);
            if (to < 0) con.bell();
            else view.highlight(to);
            continue;
        }
        if (key < 256) {
            // The caller decides what becomes of the typed key.
            kb.push_back_key(key);
            return {choice_outcome::typed, -1, {}};
        }
        // Other keys without a character leave the list as it is.
    }
}

}  // namespace

choice_list make_choice_list(std::string_view definition, std::vector<std::string> items) {
    choice_list list;
    list.definition = std::string(definition);
    list.items = std::move(items);
    std::string_view s = definition;
    list.row = take_number(s);
    list.col = take_number(s);
    list.max_shown = std::max(1, take_number(s));
    const auto letter = std::find_if(definition.begin(), definition.end(),
                                     [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; });
    list.title = std::string(letter, definition.end());
    return list;
}

choice_list make_choice_list(const choice_spec& list) {
    return make_choice_list(list.definition, std::vector<std::string>(list.items.begin(), list.items.end()));
}

choice_rect choice_list_rect(const choice_list& list, int screen_rows, int screen_cols) {
    const int n = static_cast<int>(list.items.size());
    std::size_t longest = list.title.size();
    for (const std::string& item : list.items) longest = std::max(longest, item.size());
    choice_rect r{};
    r.width = static_cast<int>(longest);
    r.shown = std::max(1, std::min(n, list.max_shown));  // an empty list keeps one blank row
    rect& a = r.area;
    a.top = list.row;
    a.left = list.col;
    if (a.left + r.width + 1 > screen_cols - 1) a.left = screen_cols - r.width - 2;
    if (a.top + r.shown + 1 > screen_rows - 1) a.top = screen_rows - r.shown - 2;
    // A list wider or taller than the screen keeps to it; the view follows
    // the highlight, and the window layer shows what fits.
    a.left = std::max(0, a.left);
    a.top = std::max(0, a.top);
    a.right = std::min(screen_cols - 1, a.left + r.width + 1);
    a.bottom = std::min(screen_rows - 1, a.top + r.shown + 1);
    return r;
}

int matching_item(const choice_list& list, std::string_view current) {
    const std::size_t end = current.find_last_not_of(' ');
    const std::string_view value = end == std::string_view::npos ? std::string_view{} : current.substr(0, end + 1);
    for (std::size_t i = 0; i < list.items.size(); ++i)
        if (list.items[i] == value) return static_cast<int>(i);
    return 0;
}

choice_outcome run_choice_list(console& con, const choice_list& list, int start) {
    window_layer& layer = con.layer;
    const choice_rect r = choice_list_rect(list, layer.rows(), layer.cols());
    const int n = static_cast<int>(list.items.size());
    const int previous = layer.current_window();

    const int h = layer.open_window({.area = r.area, .title = list.title, .options = list_options, .rows = n, .scheme = list_scheme});
    if (h == -1) con.fatal_error("Unable to open choice list.  Aborting");
    if (start < 0 || start >= n) start = 0;
    for (int i = 0; i < n; ++i) layer.print_at(i, 0, list.items[static_cast<std::size_t>(i)]);
    layer.set_cursor(start, 0);  // the view shows the highlighted item
    layer.show_window(h);

    list_view view(con, list, r, h, start);
    view.paint_current();
    choice_outcome out = read_list(con, list, view, r.shown);

    layer.close_window(h);
    if (previous != 0) layer.select_window(previous);
    return out;
}

}  // namespace plv
