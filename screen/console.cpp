#include "screen/console.h"

#include <cstdlib>
#include <string>

#include "screen/terminal_text.h"

namespace plv {

void console::init_screen() {
    if (!port.usable()) {
        // Nothing was sent to the terminal: only the two lines explain.
        env.write_stdout("\nTERMINAL ERROR: Unknown Video Adapter Card.\n");
        const std::string reason = port.unusable_reason();
        if (env.write_stderr && !reason.empty())
            env.write_stderr("plvset: " + escape_control_bytes(reason, false) + "\n");
        env.exit(1);
        std::abort();
    }
    layer.init_screen();
}

void console::fatal_error(const char* message) {
    fatal_error({}, message != nullptr ? message : "PLVSET cannot go on");
}

void console::fatal_error(const std::vector<std::string>& first_lines, std::string_view message) {
    const bool utf8 = port.utf8();
    std::vector<std::string> lines;
    for (const std::string& line : first_lines) lines.push_back(escape_control_bytes(line, utf8));
    lines.push_back("TERMINAL ERROR: " + escape_control_bytes(message, utf8));

    // The picture stays on the screen; the terminal's modes come back, and
    // the lines go below the picture on rows cleared for them.
    const cursor_shape shape = layer.insert_mode() ? cursor_shape::block : cursor_shape::underline;
    port.present(layer.screen(), layer.cursor());
    port.restore_for_lines(lines, shape);
    std::string text;
    for (const std::string& line : lines) text += "\n" + line + "\n";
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
