#include "screen/console.h"

#include <cstdlib>
#include <string>

namespace plv {

void console::init_screen() {
    if (!port.usable()) fatal_error("Unknown Video Adapter Card.");
    layer.init_screen();
}

void console::fatal_error(const char* message) {
    // The picture stays on the screen; only the terminal's modes come back,
    // so that the shell the user returns to echoes again.
    const cursor_shape shape = layer.insert_mode() ? cursor_shape::block : cursor_shape::underline;
    port.present(layer.screen(), layer.cursor());
    port.restore(23, 0, shape);
    std::string text = "\nTERMINAL ERROR: ";
    text += message != nullptr ? message : "(null)";
    text += '\n';
    env.write_stdout(text);
    env.exit(1);
    std::abort();  // an exit routine that returns is a programming error
}

void console::shutdown_screen() {
    const cursor_shape shape = layer.insert_mode() ? cursor_shape::block : cursor_shape::underline;
    const screen_cursor at{23, 0, shape};
    port.present(layer.screen(), at);
    port.restore(at.row, at.col, at.shape);
}

}  // namespace plv
