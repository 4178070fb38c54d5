// PLOVIK.CFG as read at start-up: any bytes at all must give a block whose
// values are whole, free of line ends, and saved and read back unchanged.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "settings/config_file.h"
#include "settings/settings_block.h"

using namespace plv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    settings_block block;
    block.apply_startup_defaults();
    read_settings_text(block, bytes);

    for (const auto& s : setting_table()) {
        const std::string v = block.value(s.id);
        fuzz::check(v.size() <= static_cast<std::size_t>(s.width - 1), "a value fits its field");
        fuzz::check(v.find_first_of("\r\n\x1a") == std::string::npos, "no line end or Ctrl-Z in a value");
    }

    // What Save writes reads back as the same values, padded to full width.
    settings_block again;
    again.apply_startup_defaults();
    read_settings_text(again, format_settings(block));
    for (const auto& s : setting_table()) {
        std::string want = block.value(s.id);
        want.resize(static_cast<std::size_t>(s.width - 1), ' ');
        fuzz::check(again.value(s.id) == want, "a saved value reads back unchanged");
    }
    return 0;
}
