// The pieces of reading a form that work on one field: drawing it, the text
// editor and running a field to its ending key. Used by form_builder.
#pragma once

#include <functional>

#include "forms/form.h"

namespace plv {

// Clicks while a form is read. A click on another field leaves the field
// being read as Down would (through its validator) and moves there; one
// outside the form's window ends the form as ESC would.
struct form_clicks {
    static constexpr int outside = -2;
    // The field at a screen cell: its index, -1 for none inside the form's
    // window, `outside` beyond it.
    std::function<int(int row, int col)> field_at;
    int current = -1;  // the field being read
    int target = -1;   // the field a click chose, while it is being left
};

// The key a mouse event stands for in a form (0: none); a click on another
// field sets clicks.target.
int form_click_key(const keyboard& kb, form_clicks* clicks, const mouse_event& e);

// The screen cell showing a field's first column, or {-1, -1} when its
// window is not open.
struct cell_place {
    int row = -1;
    int col = -1;
};
cell_place field_screen_place(const window_layer& layer, const form_field& field);

// Draws the field's first L characters in the field colour of its window,
// or in the active-field colour. The current window is left unchanged.
void draw_field(window_layer& layer, const form_field& field, bool active);

// Edits the working text from edit position `start` until a key that ends
// the field; returns that key.
int edit_text(console& con, form_field& field, int start, form_clicks* clicks = nullptr);

// Runs the field (choice list or editor, then the validator) and returns
// the key that ended it.
int run_field(console& con, form_field& field, form_clicks* clicks = nullptr);

}  // namespace plv
