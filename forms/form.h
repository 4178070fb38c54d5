// Data-entry forms: fields edited under a picture, checked by a validator
// when left, and stored into the settings only when the form is accepted.
//
// A form is built by defining its fields on a form_builder (which draws each
// at once) and then read with read_form. The builder is the form being
// built; each form opening makes a fresh one.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "forms/choice_list.h"
#include "screen/console.h"
#include "settings/settings_block.h"

namespace plv {

// What a validator may use besides the text: the console bell.
struct validator_context {
    std::function<void()> bell;
    void sound_bell() const {
        if (bell) bell();
    }
};

// Checks the working text of a field as it is left. Returns 0 to accept or
// a nonzero r to refuse (editing resumes at position r - 1). It may rewrite
// the text in place but never changes its length.
using field_validator = std::function<int(std::string& text, const validator_context& ctx)>;

// Field flags, summed.
inline constexpr unsigned auto_advance = 1;        // a character on the last edit position ends the field
inline constexpr unsigned clear_on_first_key = 2;  // the first character key blanks the field first
inline constexpr unsigned list_only = 4;           // the value comes from the choice list only

enum class field_kind { standard, overtype, choice };

constexpr unsigned field_flags(field_kind kind) {
    switch (kind) {
    case field_kind::standard: return auto_advance | clear_on_first_key;
    case field_kind::overtype: return auto_advance;
    case field_kind::choice: return auto_advance | clear_on_first_key | list_only;
    }
    return 0;
}

// Picture characters: '9' digits, 'A'/'a' letters, 'X'/'x' codes 32 to 127
// (upper case letters turn typed letters to upper case). Anything else is a
// literal.
bool is_picture_char(char p);
// Whether the picture character admits the key's character.
bool picture_admits(char p, int ch);

struct form_field {
    int window = 0;
    int row = 0;
    int col = 0;
    setting_id setting{};
    std::string picture;
    field_validator validator;
    std::string help_line;
    std::string help_key;
    unsigned flags = 0;
    choice_hook choices;   // empty when the field has no list
    std::string text;      // working text: the setting's value as edited

    // L: the columns shown, the smaller of the value's and picture's length.
    int length() const;
    bool is_edit_position(int p) const;
    int first_edit() const;  // -1 when the field has no edit position
    int last_edit() const;   // -1 when the field has no edit position
    // The next / previous edit position after / before p, or -1.
    int next_edit(int p) const;
    int previous_edit(int p) const;
    // Writes the picture's literals into the working text (below L).
    void put_literals();
    // A decimal value whose point stands elsewhere than the picture's is
    // moved to the picture's point as the same number, with zeros padding
    // the places after it (0.010 under "99.99" becomes " 0.01"). Where it
    // cannot fit, places beyond the picture's are cut (0.015 becomes
    // " 0.01") and a whole part too long becomes the largest number the
    // picture shows; a text that is no number becomes the point alone
    // among blanks (so does a value with a second point). A value without a
    // point, or with its only point in place, is left.
    void align_point();
    bool has(unsigned flag) const { return (flags & flag) != 0; }
};

// A form's fixed labels: strings "row col text", ended by a string whose
// first character is '-' (or by the end of the list).
using layout_text = std::span<const std::string_view>;

// Writes the labels into the current window in its text colour.
void paint_layout_text(window_layer& layer, layout_text labels);

class form_builder {
public:
    form_builder(console& con, settings_block& settings) : con_(con), settings_(settings) {}

    // Appends a field, takes its working text from the setting, writes the
    // picture's literals into it and draws it in the field colour.
    void define_form_field(int window, int row, int col, setting_id setting,
                           std::string_view picture, field_validator validator,
                           std::string_view help_line, std::string_view help_key,
                           unsigned flags, choice_hook choices = {});

    // Runs the fields from the first until the form ends; returns the key
    // that ended it (accept_key, abort_key, or Enter on the last field). On
    // every ending but abort_key all working texts are stored. Afterwards
    // the form being built is empty.
    int read_form();

    const std::vector<form_field>& fields() const { return fields_; }

private:
    console& con_;
    settings_block& settings_;
    std::vector<form_field> fields_;
};

// One row of a form's field table. The field's help key is its setting's
// identifier; a field with a pick list names it in `choices`.
struct field_spec {
    int row;
    int col;
    setting_id setting;
    const char* picture;
    field_kind kind;
    int (*validator)(std::string&, const validator_context&);
    const char* help_line;
    const choice_spec* choices = nullptr;
};

// Defines the fields of a table, in its order.
void define_fields(form_builder& form, int window, std::span<const field_spec> fields);

// The window a form opens (scheme 0, space fill), with the fatal message
// when it cannot.
struct form_window {
    window_spec window;
    const char* fatal_message;
};

// The whole life of a form: swap the form keys, open its window
// (fatal_error with the form's message when it fails), paint its
// labels, let `define` add further labels, build lists and define the
// fields, read the form, close the window, swap the keys back. Returns 0.
int run_form(console& con, settings_block& settings, const form_window& win,
             layout_text labels,
             const std::function<void(form_builder& form, int window)>& define);

}  // namespace plv
