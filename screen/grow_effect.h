// Plays the grow and shrink effects of the window layer on the terminal:
// each outline frame is sent as it is drawn and held briefly, so that a
// whole effect lasts about effect_budget_ms. When keys are already waiting
// the frames are not sent at all (the final picture goes out with the next
// wait for a key), so that typing ahead never waits for an effect.
#pragma once

#include "screen/keyboard.h"
#include "screen/terminal_port.h"
#include "screen/window_layer.h"

namespace plv {

inline constexpr int effect_budget_ms = 110;

class grow_effect_player {
public:
    grow_effect_player(terminal_port& port, keyboard& keys, window_layer& layer);
    grow_effect_player(const grow_effect_player&) = delete;
    grow_effect_player& operator=(const grow_effect_player&) = delete;

private:
    void begin(int frames);
    void frame();

    terminal_port& port_;
    keyboard& keys_;
    window_layer& layer_;
    bool skipping_ = false;
    int pause_ms_ = 0;
};

}  // namespace plv
