// Save with the questions it may need, the "Saved to" line, and the
// question on leaving with settings not saved.
#pragma once

namespace plv {

struct program;
struct menu;

// The Save item: writes PLOVIK.CFG, asking first when the file changed on
// disk or was never read; a success shows "Saved to" and the path on the
// description line until the next key, a failure a notice. Returns 0.
int save_action(program& p, menu& m);

// Quit and ESC on the bar: true when the program may end now. With the
// settings as last read or saved, at once; otherwise after a question:
// Y saves (and stays if that fails), N leaves, any other key stays.
bool may_leave(program& p);

// The notice after the opening screen when PLOVIK.CFG exists but could not
// be read; nothing otherwise.
void tell_unreadable_cfg(program& p);

}  // namespace plv
