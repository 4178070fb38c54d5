// A terminal without a terminal, for tests: it is fed a script of keys (and
// of checks to run between keys) and records what the program shows: the
// last presented screen and cursor, every present, and the bells.
#pragma once

#include <deque>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "screen/terminal_port.h"

namespace plv {

// Thrown by the headless terminal when the program asks for a key after the
// script has run out, so that a test ends the run where it wants.
struct script_exhausted : std::runtime_error {
    script_exhausted() : std::runtime_error("key script exhausted") {}
};

class headless_port final : public terminal_port {
public:
    using step = std::variant<int, std::function<void()>, mouse_event>;

    headless_port() = default;
    explicit headless_port(std::initializer_list<int> keys) { feed(keys); }

    void feed(std::initializer_list<int> keys) { for (int k : keys) script_.emplace_back(k); }
    void feed(const std::vector<int>& keys) { for (int k : keys) script_.emplace_back(k); }
    // Characters of a text as keys.
    void type(const std::string& text) {
        for (unsigned char c : text) script_.emplace_back(static_cast<int>(c));
    }
    // A mouse event, in order with the keys.
    void mouse(const mouse_event& e) { script_.emplace_back(e); }
    // A click of the left button (press and release) at a screen cell.
    void click(int row, int col) {
        mouse({mouse_button::left, mouse_action::press, row, col});
        mouse({mouse_button::left, mouse_action::release, row, col});
    }
    void wheel(bool up, int row, int col) {
        mouse({mouse_button::none, up ? mouse_action::wheel_up : mouse_action::wheel_down, row, col});
    }
    // Runs when the program next asks for a key, after what was fed before.
    void then(std::function<void()> check) { script_.emplace_back(std::move(check)); }

    bool usable() override { return usable_; }
    void set_usable(bool u) { usable_ = u; }
    std::string unusable_reason() const override { return usable_ ? std::string() : reason_; }
    void set_unusable_reason(std::string r) { reason_ = std::move(r); }
    bool utf8() const override { return utf8_; }
    void set_utf8(bool on) { utf8_ = on; }

    // Frames of the grow and shrink effects, as sent, and the pause asked
    // for each.
    void show_frame(const cell_grid& screen, int pause_ms) override {
        screen_ = screen;
        frames_.push_back(screen);
        pauses_ms_ += pause_ms;
    }
    void restore_for_lines(const std::vector<std::string>& lines, cursor_shape shape) override {
        lines_for_ = lines;
        restore(23, 0, shape);
    }

    void present(const cell_grid& screen, const screen_cursor& cursor) override {
        screen_ = screen;
        cursor_ = cursor;
        ++presents_;
        if (on_present) on_present(screen);
    }
    // Runs on every present, for tests that follow the pictures sent.
    std::function<void(const cell_grid&)> on_present;
    void bell() override { ++bells_; }

    // Mouse events in the script are passed over by a read of keys only.
    int read_key() override {
        for (;;) {
            const terminal_input in = read_input();
            if (!in.is_mouse()) return in.key;
        }
    }
    terminal_input read_input() override {
        run_checks();
        if (script_.empty()) throw script_exhausted();
        terminal_input in;
        if (const mouse_event* m = std::get_if<mouse_event>(&script_.front())) {
            in.mouse = *m;
            ++mouse_read_;
        } else {
            in.key = std::get<int>(script_.front());
            ++keys_read_;
        }
        script_.pop_front();
        return in;
    }
    bool key_waiting() override {
        return !script_.empty() && std::holds_alternative<int>(script_.front());
    }
    void restore(int row, int col, cursor_shape shape) override {
        restored_ = true;
        cursor_ = {row, col, shape};
    }

    // What the terminal shows now.
    const cell_grid& screen() const { return screen_; }
    const screen_cursor& cursor() const { return cursor_; }
    int bells() const { return bells_; }
    int presents() const { return presents_; }
    int keys_read() const { return keys_read_; }
    int mouse_events_read() const { return mouse_read_; }
    bool restored() const { return restored_; }
    const std::vector<cell_grid>& frames() const { return frames_; }
    int paused_ms() const { return pauses_ms_; }
    const std::vector<std::string>& lines_after_restore() const { return lines_for_; }
    bool script_done() const { return script_.empty(); }

    // One screen row as text (bytes as stored, cols columns from col).
    std::string row_text(int row, int col = 0, int cols = -1) const {
        std::string s;
        if (cols < 0) cols = screen_.cols() - col;
        for (int c = col; c < col + cols && c < screen_.cols(); ++c) s += static_cast<char>(screen_.at(row, c).ch);
        return s;
    }
    text_attribute attr_at(int row, int col) const { return screen_.at(row, col).attr; }

private:
    void run_checks() {
        while (!script_.empty() && std::holds_alternative<std::function<void()>>(script_.front())) {
            auto f = std::get<std::function<void()>>(std::move(script_.front()));
            script_.pop_front();
            f();
        }
    }

    std::deque<step> script_;
    cell_grid screen_;
    screen_cursor cursor_;
    int bells_ = 0;
    int presents_ = 0;
    int keys_read_ = 0;
    int mouse_read_ = 0;
    bool usable_ = true;
    bool utf8_ = false;
    std::string reason_ = "TERM is not set";
    std::vector<cell_grid> frames_;
    int pauses_ms_ = 0;
    std::vector<std::string> lines_for_;
    bool restored_ = false;
};

}  // namespace plv
