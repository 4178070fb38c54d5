// A whole value given for a field at once (from the command line), taken by
// the rules the form applies to typed keys, and the check a stored value
// meets when the form passes through its field.
#pragma once

#include <string>
#include <string_view>

#include "forms/field_tables.h"

namespace plv {

struct field_input {
    enum outcome {
        taken,             // `text` is what the field stores
        refused_picture,   // a character the picture does not admit, or too many
        refused_choice,    // not one of the pick list's items
        refused_check,     // the validator refuses it
        bounded,           // the validator would replace it by a bound, `text`
    };
    outcome how = taken;
    std::string text;
};

// Puts `typed` into the field over the setting's `current` value, as typing
// it into the emptied field would: characters go to the edit positions in
// turn (upper case where the picture says so), a character equal to the
// literal under it passes over that literal, a blank leaves a position
// blank; a choice field takes only one of its items (in any case). Then the
// validator runs. Numeric fields whose validator changes the number count
// as bounded; other rewrites (YES/NO, squeezed blanks) are taken.
field_input take_field_input(const field_rule& rule, const std::string& current, std::string_view typed);

struct field_pass {
    enum outcome {
        clean,
        literal_rewritten,  // a literal of the picture stands where the value has another character
        not_in_list,        // a choice field holding none of its items
        refused,            // the validator refuses the value
        rewritten,          // the validator changes it (`text`)
        foreign_chars,      // characters the picture could not have put there
    };
    outcome how = clean;
    std::string text;  // what the field would make of the value
};

// What the form does to a stored value when the user passes through its
// field without typing.
field_pass pass_through_field(const field_rule& rule, const std::string& value);

// Whether every character of the picture is a digit position or the point.
bool numeric_picture(std::string_view picture);

}  // namespace plv
