// The five forms of the Edit menu fed typed keys, over the colours and
// status line of the program, with F1 help from the shipped help file and
// F2 window moving live; or the whole menu program with its forms, default
// sets and Save.
//
// Input: byte 0 picks the form (0 to 4) or the menus (5), modulo 6.
// Byte 1 picks the starting settings: start-up defaults, or a vendor set
// over them (low bits); with bit 7 or bit 6 set, the next byte gives the
// length of a text read over them, as PLOVIK.CFG (bit 7) or as raw values
// one a line (bit 6 alone). The rest are keys:
//   0x20-0x7E, 0x80-0xFC  that character key
//   0x00-0x1F             a key from the table below (editing, cursor,
//                         function keys and control characters)
//   0x7F                  character 127
//   0xFE b                the key without character 256 + b
//   0xFF b                the character key b (any code 1 to 255)
//   0xFD a r c            a mouse event: a's low 3 bits the action (press,
//                         release, drag, wheel up, wheel down), bits 3-4
//                         the button, at row r % 26 and column c % 81
// ESC and Ctrl+Enter follow the keys (and ESC on the menu bar then ends
// the program). A form that ends must leave the screen, the keys and the
// values sound (a distance it changed holds one point); the menus must end
// through Quit or ESC, never a fatal error.
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/program.h"
#include "app/colour_schemes.h"
#include "app/status_line.h"
#include "forms/forms.h"
#include "fuzz/fuzz_check.h"
#include "help/help_startup.h"
#include "help/help_system.h"
#include "screen/console.h"
#include "screen/headless_port.h"
#include "screen/key_codes.h"
#include "settings/config_file.h"
#include "settings/settings_block.h"
#include "support/scratch_dir.h"
#include "support/test_env.h"

using namespace plv;
using plv::test::program_exit;

namespace {

// The keys of bytes 0x00 to 0x1F, in that order.
constexpr std::array<int, 32> special_keys{
    keys::enter,     keys::esc,      keys::ctrl_enter, keys::tab,      keys::shift_tab, keys::backspace,
    keys::up,        keys::down,     keys::left,       keys::right,    keys::home,      keys::end,
    keys::ctrl_home, keys::ctrl_end, keys::ins,        keys::del,      keys::pgup,      keys::pgdn,
    keys::ctrl_left, keys::ctrl_right, keys::ctrl_pgup, keys::ctrl_pgdn, keys::f1,      keys::f2,
    keys::f3,        keys::f10,      1,                4,              6,               19,
    25,              127,
};

void feed_input(headless_port& port, const std::uint8_t* data, std::size_t size) {
    std::vector<int> out;
    for (std::size_t i = 0; i < size; ++i) {
        const std::uint8_t b = data[i];
        if (b == 0xFD) {
            if (i + 3 >= size) break;
            port.feed(out);
            out.clear();
            const std::uint8_t a = data[i + 1];
            mouse_event e;
            e.kind = static_cast<mouse_action>(std::min(a & 7, 4));
            e.button = e.kind >= mouse_action::wheel_up ? mouse_button::none : static_cast<mouse_button>((a >> 3) & 3);
            e.row = data[i + 2] % 26;
            e.column = data[i + 3] % 81;
            port.mouse(e);
            i += 3;
        } else if (b < 0x20) {
            out.push_back(special_keys[b]);
        } else if (b == 0xFE || b == 0xFF) {
            if (++i == size) break;
            if (b == 0xFE) out.push_back(256 + data[i]);
            else if (data[i] != 0) out.push_back(data[i]);
        } else {
            out.push_back(b);
        }
    }
    port.feed(out);
}

constexpr std::array<form_routine, 5> forms{
    general_data_form, swap_file_form, lables_form, serial_port_form, disc_parameters_form,
};

bool printable_values(const settings_block& s) {
    for (const auto& info : setting_table())
        for (char c : s.value(info.id))
            if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 127) return false;
    return true;
}

// The settings a run starts from, and the bytes that are left for keys.
settings_block starting_settings(const std::uint8_t* data, std::size_t size, std::size_t& used) {
    settings_block settings;
    settings.apply_startup_defaults();
    const int set = (data[1] & 0x3F) % 6;
    if (set > 0) settings.apply(vendor_default_sets()[static_cast<std::size_t>(set - 1)]);
    used = 2;
    if ((data[1] & 0xC0) == 0 || used >= size) return settings;
    const std::size_t n = std::min<std::size_t>(data[used], size - used - 1);
    ++used;
    std::string_view text(reinterpret_cast<const char*>(data + used), n);
    used += n;
    if ((data[1] & 0x80) != 0) {
        read_settings_text(settings, text);
    } else {
        // Values of any length and bytes, one a line, in table order.
        for (const auto& s : setting_table()) {
            if (text.empty()) break;
            const std::size_t lf = std::min(text.find('\n'), text.size());
            settings.set(s.id, text.substr(0, lf));
            text.remove_prefix(std::min(lf + 1, text.size()));
        }
    }
    return settings;
}

void check_values(const settings_block& before, const settings_block& after) {
    for (const auto& s : setting_table()) {
        const std::string v = after.value(s.id);
        const std::string was = before.value(s.id);
        fuzz::check(v.size() <= static_cast<std::size_t>(s.width - 1), "a value fits its field");
        if (v != was)
            fuzz::check(v.size() == was.size() || v.size() == static_cast<std::size_t>(s.width - 1),
                        "an edited value keeps its length");
    }
    if (printable_values(before)) fuzz::check(printable_values(after), "editing stores printable text only");
    // A distance the form stored is a number under its picture: one point.
    for (setting_id id : {setting_id::nearzeromovedelta, setting_id::pen_width_move_delta,
                          setting_id::check_circle_radius, setting_id::short_near_vector_lengh,
                          setting_id::lt_divider}) {
        const std::string v = after.value(id);
        if (v != before.value(id)) fuzz::check(std::count(v.begin(), v.end(), '.') <= 1, "a distance has one point");
    }
}

void run_one_form(form_routine form, headless_port& port, settings_block& settings) {
    const settings_block before = settings;
    process_env env;
    env.write_stdout = [](std::string_view) {};
    env.exit = [](int status) { throw program_exit(status); };
    console con(port, env);
    set_colour_schemes(con.layer);
    help_system help(con);
    try {
        con.init_screen();
        load_help(con, help, PLV_SOURCE_DIR "/data/plovik.hlp");
        register_help(con, help);
        con.layer.set_description_window(open_status_line(con.layer));
        const std::vector<int> stack_before = con.layer.stacking_order();

        fuzz::check(form(con, settings) == 0, "a form returns 0");

        fuzz::check(con.layer.stacking_order() == stack_before, "the form's windows are all closed");
        fuzz::check(con.keys.accept_key == keys::ctrl_enter && con.keys.abort_key == keys::esc,
                    "the form keys are swapped back");
        fuzz::check(!con.keys.in_help && !con.keys.moving, "no help or move mode is left behind");
        check_values(before, settings);
    } catch (const script_exhausted&) {
        // The keys ran out inside the form: nothing to check on the way out.
    } catch (const program_exit&) {
        fuzz::check(false, "no form ends the program on an 80 x 25 screen");
    }
}

// The program from the settings on: screen, menus, help and opening
// screen, then the bar menu until Quit or ESC.
void run_menus(headless_port& port, const settings_block& settings) {
    // Where Save writes: a scratch directory of this fuzzing process.
    static const test::scratch_dir scratch{"plv-fuzz-menu"};
    static const std::string cfg = (scratch / "PLOVIK.CFG").string();
    std::remove(cfg.c_str());
    process_env env;
    env.write_stdout = [](std::string_view) {};
    env.exit = [](int status) { throw program_exit(status); };
    env.path = PLV_SOURCE_DIR "/data";
    program p(port, env);
    p.settings = settings;
    std::string why;
    p.cfg = inspect_cfg_path(cfg, why);  // Save writes there
    try {
        p.con.init_screen();
        set_colour_schemes(p.con.layer);
        build_menus(p);
        run_menu(p.con, p.main_menu);
    } catch (const script_exhausted&) {
        return;
    } catch (const program_exit& e) {
        fuzz::check(e.status == 0, "the menus end through Quit, never a fatal error");
        return;
    }
    // ESC on the bar: the program would end here with status 0.
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    std::size_t used = 0;
    settings_block settings = starting_settings(data, size, used);

    headless_port port;
    feed_input(port, data + used, size - used);
    // Then keys that leave help, move mode and the form (accepted, or
    // abandoned when a field refuses), so that most runs reach the checks.
    for (int i = 0; i < 4; ++i) port.feed({keys::esc, keys::ctrl_enter});

    const std::size_t pick = data[0] % (forms.size() + 1);
    if (pick < forms.size()) {
        run_one_form(forms[pick], port, settings);
    } else {
        for (int i = 0; i < 4; ++i) port.feed({keys::esc});
        run_menus(port, settings);
    }
    return 0;
}
