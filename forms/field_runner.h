// The pieces of reading a form that work on one field: drawing it, the text
// editor and running a field to its ending key. Used by form_builder.
#pragma once

#include "forms/form.h"

namespace plv {

// Draws the field's first L characters in the field colour of its window,
// or in the active-field colour. The current window is left unchanged.
void draw_field(window_layer& layer, const form_field& field, bool active);

// Edits the working text from edit position `start` until a key that ends
// the field; returns that key.
int edit_text(console& con, form_field& field, int start);

// Runs the field (choice list or editor, then the validator) and returns
// the key that ended it.
int run_field(console& con, form_field& field);

}  // namespace plv
