// Default sanitizer options of the fuzz targets. Undefined behaviour is
// reported and then survived unless told otherwise; a fuzzer must stop on it
// so that the input is kept as a crash.

extern "C" const char* __ubsan_default_options();
extern "C" const char* __ubsan_default_options() {
    return "halt_on_error=1:print_stacktrace=1";
}
