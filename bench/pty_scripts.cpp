#include "pty_scripts.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "support/scratch_dir.h"

namespace plv::bench {

namespace {

namespace fs = std::filesystem;

const char* const esc = "\x1b";
const char* const f1 = "\x1bOP";
const char* const pgdn = "\x1b[6~";

// Start-up may pause while it reads files: a longer silence ends it.
constexpr step_timing start_timing{5000, 300, 10000};
// dialog waits a second for the rest of an escape sequence.
constexpr step_timing esc_timing{3000, 100, 5000};

// The menu both dialog and whiptail show: six items, as many as the bar.
std::vector<std::string> menu_args(const char* box) {
    return {box, "Choose an item", "20", "60", "10",
            "Edit", "Select Data to Edit",
            "Default", "Select Which CAD Vendor's Defaults to use.",
            "Sort", "Normal Operation.",
            "Compress", "Compress Output Only.",
            "Save", "Save Current Data",
            "Quit", "Exit this program"};
}

// Ends the run with a failure; the session's destructor kills the program.
program_run failed(program_run r, const std::string& what) {
    r.failure = what;
    return r;
}

// Starts a menu box, moves its highlight down one item and leaves it
// with ESC.
program_run run_menu_box(const std::string& binary, const char* box) {
    program_run r;
    e2e::session_options o = terminal_options(binary);
    o.args = menu_args(box);
    auto s = start_program(o, r.steps[step::start], start_timing);
    if (!s->started() || !s->screen_contains("Choose an item")) return failed(r, "no menu on screen");
    r.steps[step::ready] = r.steps[step::start];  // no effect to skip
    r.steps[step::move] = measure_keys(*s, cursor_key(*s, 'B'));
    r.peak_kib = peak_memory_kib(s->pid());
    r.steps[step::esc] = measure_keys(*s, esc, esc_timing);
    if (!s->wait_exit(3000)) return failed(r, "ESC did not end it");
    return r;
}

}  // namespace

e2e::session_options terminal_options(const std::string& program) {
    e2e::session_options o;
    o.program = program;
    o.term = "xterm-256color";
    o.lang = "C.UTF-8";
    o.rows = 25;
    o.cols = 80;
    return o;
}

program_run run_plvset(const std::string& binary, const std::string& help_file, const std::string& cfg_file) {
    program_run r;
    const test::scratch_dir dir{"plvset-bench"};
    std::error_code ec;
    fs::copy_file(help_file, dir / "plovik.hlp", ec);
    if (ec) return failed(r, "cannot copy " + help_file + ": " + ec.message());
    if (!cfg_file.empty()) {
        fs::copy_file(cfg_file, dir / "PLOVIK.CFG", ec);
        if (ec) return failed(r, "cannot copy " + cfg_file + ": " + ec.message());
    }

    e2e::session_options o = terminal_options(binary);
    o.cwd = dir.path().string();
    o.path = "/usr/bin:/bin";  // plovik.hlp (and PLOVIK.CFG, if any) from the directory

    // Start-up's own work: a key already waiting skips the opening screen's
    // grow effect (the help display ignores 'x'), so the first quiet screen
    // is the finished opening screen without the effect's paced frames.
    {
        e2e::session_options ahead = o;
        ahead.typed_ahead.push_back('x');
        auto a = start_program(ahead, r.steps[step::ready], start_timing);
        if (!a->started() || !a->screen_contains("Press either ESC or F1 keys to exit to menus.")) {
            return failed(r, "no opening screen with a key typed ahead");
        }
    }

    auto s = start_program(o, r.steps[step::start], start_timing);
    if (!s->started() || !s->screen_contains("Press either ESC or F1 keys to exit to menus.")) {
        return failed(r, "no opening screen");
    }
    press(*s, esc);
    if (!s->wait_for_text("Sort and Compress Output")) return failed(r, "no bar menu");

    r.steps[step::move] = measure_keys(*s, cursor_key(*s, 'C'));  // Edit to Default
    press(*s, cursor_key(*s, 'D'));

    press(*s, "\r");  // the Edit menu
    if (!s->wait_for_text("Swap File")) return failed(r, "no Edit menu");
    r.steps[step::esc] = measure_keys(*s, esc);  // closes it
    if (s->screen_contains("Swap File")) return failed(r, "ESC left the Edit menu open");

    press(*s, "\r");
    if (!s->wait_for_text("Swap File")) return failed(r, "no Edit menu");
    r.steps[step::form] = measure_keys(*s, "\r");  // General Data
    if (!s->screen_contains("PLOVIK Vector Parameter Setting")) return failed(r, "no General Data form");
    r.steps[step::type] = measure_keys(*s, "5");  // into Near Zero Move Delta
    if (!s->screen_contains("5.   ")) return failed(r, "the typed digit is not in its field");
    r.steps[step::type_next] = mean_of({measure_keys(*s, "0"), measure_keys(*s, "1")});
    if (!s->screen_contains("5.01 ")) return failed(r, "the typed digits are not in their field");
    press(*s, esc);  // accepts the form
    press(*s, esc);  // closes the Edit menu

    for (int i = 0; i < 4; ++i) press(*s, cursor_key(*s, 'C'));  // to Save
    press(*s, f1);
    if (!s->wait_for_text("Help Screen")) return failed(r, "no help window");
    r.steps[step::page] = measure_keys(*s, pgdn);
    press(*s, esc);  // closes help

    press(*s, cursor_key(*s, 'C'));  // to Quit
    r.peak_kib = peak_memory_kib(s->pid());
    s->send("\r");
    if (!s->wait_for_text("Unsaved Changes")) return failed(r, "Quit did not ask about the unsaved edit");
    s->send("n");  // leave it unsaved
    const std::optional<int> status = s->wait_exit(3000);
    if (!status || *status != 0) return failed(r, "Quit did not end it with status 0");
    return r;
}

program_run run_dialog_menu(const std::string& dialog) { return run_menu_box(dialog, "--menu"); }

program_run run_whiptail_menu(const std::string& whiptail) { return run_menu_box(whiptail, "--menu"); }

// A form like General Data: labelled fields of five characters; the first
// starts empty and gets one digit.
program_run run_dialog_form(const std::string& dialog) {
    program_run r;
    e2e::session_options o = terminal_options(dialog);
    o.args = {"--form", "PLOVIK Vector Parameter Setting", "20", "64", "6"};
    const char* const fields[][2] = {{"Near Zero Move Delta......", ""},
                                     {"Pen Width Move Delta......", "0.250"},
                                     {"Short Near Zero Lengh.....", "0.50 "},
                                     {"Max. Numb Relative Moves.", "50 "},
                                     {"Circle Check Radius.......", "0.250"},
                                     {"Max. Relative Move.......", "127  "}};
    int row = 1;
    for (const auto& f : fields) {
        const std::string y = std::to_string(row++);
        o.args.insert(o.args.end(), {f[0], y, "1", f[1], y, "30", "6", "5"});
    }
    auto s = start_program(o, r.steps[step::start], start_timing);
    if (!s->started() || !s->screen_contains("Near Zero Move Delta")) return failed(r, "no form on screen");
    r.steps[step::ready] = r.steps[step::start];
    r.steps[step::type] = measure_keys(*s, "5");
    r.steps[step::type_next] = mean_of({measure_keys(*s, "0"), measure_keys(*s, "1")});
    if (!s->screen_contains("501")) return failed(r, "the typed digits are not in their field");
    r.peak_kib = peak_memory_kib(s->pid());
    r.steps[step::esc] = measure_keys(*s, esc, esc_timing);
    if (!s->wait_exit(3000)) return failed(r, "ESC did not end it");
    return r;
}

}  // namespace plv::bench
