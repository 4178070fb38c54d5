// What the program needs from its process: standard output, the exit, and
// the PATH search variable. Injected so that tests can watch a fatal error
// or a quit without the test process ending.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace plv {

struct process_env {
    // Writes to standard output (fatal messages; never the screen).
    std::function<void(std::string_view)> write_stdout;
    // Writes to standard error (why there is no usable terminal); may be
    // left empty.
    std::function<void(std::string_view)> write_stderr;
    // Ends the program with a status. Must not return; a test double throws.
    std::function<void(int)> exit;
    // The PATH variable as the program found it at start ("" when unset).
    std::string path;
};

}  // namespace plv
