#include "screen/grow_effect.h"

#include <algorithm>

namespace plv {

grow_effect_player::grow_effect_player(terminal_port& port, keyboard& keys, window_layer& layer)
    : port_(port), keys_(keys), layer_(layer) {
    layer_.effect_begin = [this](int frames) { begin(frames); };
    layer_.effect_frame = [this] { frame(); };
}

void grow_effect_player::begin(int frames) {
    skipping_ = frames <= 0 || keys_.key_waiting();
    pause_ms_ = frames > 0 ? std::max(1, effect_budget_ms / frames) : 0;
}

void grow_effect_player::frame() {
    if (skipping_) return;
    // A key typed while the effect plays cuts the rest of it short.
    if (keys_.key_waiting()) {
        skipping_ = true;
        return;
    }
    port_.show_frame(layer_.screen(), pause_ms_);
}

}  // namespace plv
