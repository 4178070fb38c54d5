// The program's colours: the schemes its windows take when they open.
#pragma once

#include "screen/window_layer.h"

namespace plv {

// Writes schemes 2 and 0 and copies 0 into 3 to 9.
void set_colour_schemes(window_layer& layer);

}  // namespace plv
