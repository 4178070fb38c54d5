// Terminal description changes that need the terminfo tables themselves.
#pragma once

namespace plv::terminfo {

// Forgets the current terminal's strings for entering and leaving the
// alternate screen, so that curses neither switches screens again nor
// wipes the picture when the program ends.
void forget_alternate_screen();

}  // namespace plv::terminfo
