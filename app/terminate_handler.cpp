// An exception that nothing catches ends the program with abort(), as the
// C++ runtime's default handler does, but without printing the exception's
// demangled type first: that printing drags the runtime's whole name
// demangler (about 40 KiB) into the statically linked program, where it
// would sit in memory on every run. abort() still raises SIGABRT, whose
// handler gives the terminal back, and a core shows the rest.
#include <cstdlib>

namespace __gnu_cxx {

[[noreturn]] void __verbose_terminate_handler();

[[noreturn]] void __verbose_terminate_handler() { std::abort(); }

}  // namespace __gnu_cxx
