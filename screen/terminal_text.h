// Text for the terminal that does not come through the cell grid (the
// messages of a fatal error, the reason on standard error): every byte that
// a terminal could take for a control (C0, DEL, C1, and in other than UTF-8
// locales every byte above 127; in UTF-8 an ill-formed sequence or an
// encoded C1 control) is written as \xNN, so that no file name or path can
// send a control sequence.
#pragma once

#include <string>
#include <string_view>

namespace plv {

std::string escape_control_bytes(std::string_view text, bool utf8);

// The columns the escaped text takes (one per character).
int text_columns(std::string_view escaped);

}  // namespace plv
