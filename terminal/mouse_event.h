// A mouse report from the terminal: which button did what, and where.
// Rows and columns count from 0 at the top left cell of the screen.
#pragma once

namespace plv {

enum class mouse_button { none, left, middle, right };

enum class mouse_action { press, release, drag, wheel_up, wheel_down };

struct mouse_event {
    // Reports whose row or column would reach this are dropped as garbage.
    static constexpr int position_limit = 65535;

    mouse_button button = mouse_button::none;  // none for the wheel
    mouse_action kind = mouse_action::press;
    int row = 0;
    int column = 0;
    bool shift = false;
    bool alt = false;  // Alt, or Meta
    bool ctrl = false;

    friend bool operator==(const mouse_event&, const mouse_event&) = default;
};

// One thing the terminal sent: a key, or a mouse event.
struct terminal_input {
    int key = 0;        // the key_code; 0 for a mouse event
    mouse_event mouse;  // only when is_mouse()

    bool is_mouse() const { return key == 0; }
    friend bool operator==(const terminal_input&, const terminal_input&) = default;
};

// A press of the left button: what a click is taken from.
inline bool is_left_press(const mouse_event& e) {
    return e.button == mouse_button::left && e.kind == mouse_action::press;
}
// A press of any button.
inline bool is_press(const mouse_event& e) { return e.kind == mouse_action::press; }

}  // namespace plv
