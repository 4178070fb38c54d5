// The command line's readers of outside text: --check over any file bytes,
// and --set's intake of any value into every field. A value the field takes
// must pass through the same field untouched (what --set writes, --check
// does not report), keep its length, and --check's findings must name a
// line of the file layout.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/settings_cli.h"
#include "forms/field_input.h"
#include "fuzz/fuzz_check.h"
#include "settings/settings_block.h"

using namespace plv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    for (const std::string& f : check_settings_text("F", bytes)) {
        fuzz::check(f.starts_with("F:"), "a finding starts with the file name");
        const std::size_t colon = f.find(':', 2);
        fuzz::check(colon != std::string::npos, "a finding carries a line number");
        const int line = std::stoi(f.substr(2, colon - 2));
        fuzz::check(line >= 1 && line <= 37, "a finding names a line of the layout");
    }

    settings_block block;
    block.apply_startup_defaults();
    const std::string_view typed = bytes.substr(0, 40);
    for (const setting_info& s : setting_table()) {
        const field_rule rule = cli_field_rule(s.id);
        const std::string current = block.value(s.id);
        const field_input in = take_field_input(rule, current, typed);
        fuzz::check(in.text.size() == current.size(), "a taken value keeps the field's length");
        if (in.how != field_input::taken) continue;
        fuzz::check(pass_through_field(rule, in.text).how == field_pass::clean,
                    "a value the field takes passes through it unchanged");
    }
    return 0;
}
