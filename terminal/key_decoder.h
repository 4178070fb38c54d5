// Turns the bytes a terminal sends for keys into key_code values. It does no
// input of its own: the terminal feeds it bytes as they arrive and tells it
// when input has been quiet for the escape timeout, which is what separates
// a lone ESC key from the start of a key's escape sequence.
//
// It knows the sequences of the common terminals (xterm, vt100/vt220, the
// Linux console, rxvt, screen/tmux, both cursor-key modes) and reads the
// general CSI forms with modifiers (ESC [ 1 ; 5 H, ESC [ 5 ; 5 ~, the
// modifyOtherKeys and CSI u forms of Ctrl+Enter). The terminal can add the
// sequences its terminfo entry names. An unknown sequence is swallowed whole
// so that it never shows up as typed characters.
//
// Mouse reports in the SGR encoding (ESC [ < button ; column ; row M or m)
// come out as mouse events, in order with the keys. A malformed or cut
// report gives nothing at all.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <string_view>

#include "terminal/mouse_event.h"

namespace plv {

class key_decoder {
public:
    // utf8: the terminal sends UTF-8; characters come back as their code
    // page 437 bytes. Otherwise bytes of 128 to 255 pass as they are.
    explicit key_decoder(bool utf8);

    // Makes an escape sequence give the key (replacing what it gave before).
    // Sequences that do not start with ESC are ignored: single bytes are
    // decoded by their own rules.
    void add_sequence(std::string_view bytes, int key);

    void feed(unsigned char byte);
    void feed(std::string_view bytes);

    // Input has been quiet for the escape timeout: a lone ESC becomes the
    // ESC key, an unfinished sequence is settled or dropped.
    void idle();

    // True while bytes are held that more input or idle() will settle; the
    // caller then waits for input with the escape timeout.
    bool waiting() const { return !escape_.empty() || !utf8_.empty(); }
    // True while the bytes held begin a mouse report (ESC [ <): its end may
    // come a little later than a key's, and is worth a longer wait.
    bool mouse_report_pending() const { return escape_.starts_with("\x1b[<"); }

    // Everything decoded, keys and mouse events in the order they came.
    bool has_input() const { return !inputs_.empty(); }
    // The next key or mouse event; only when has_input().
    terminal_input next_input();

    // The same for callers that take keys only: mouse events queued before
    // the next key are dropped by next_key().
    bool has_key() const;
    // The next decoded key; only when has_key().
    int next_key();

private:
    void feed_plain(unsigned char byte);
    void feed_utf8(unsigned char byte);
    void resolve(bool quiet);
    void emit(int key);
    void emit(const mouse_event& mouse);

    bool utf8_mode_;
    std::map<std::string, int, std::less<>> sequences_;
    std::string escape_;  // an escape sequence being received
    std::string utf8_;    // a UTF-8 character being received
    bool discarding_ = false;  // skipping the rest of an overlong sequence
    std::deque<terminal_input> inputs_;
};

}  // namespace plv
