// plvset_pty_bench: runs plvset in a pseudo-terminal with scripted keys, and
// dialog and whiptail on comparable steps when they are installed, and
// prints the medians, the ratios and the targets.
//   plvset_pty_bench [--runs N] [--plvset PATH] [--help-file PATH] [--cfg PATH]
//                    [--only-plvset] [--show-bytes]
// --cfg puts a copy of the file into plvset's directory as PLOVIK.CFG;
// without it plvset starts on its defaults after searching PATH for one.
// --show-bytes adds what each program wrote for each step of its first run.
// Exits 1 when plvset could not be measured, 2 on a bad argument.
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "bench_table.h"
#include "pty_scripts.h"

namespace {

using plv::bench::program_series;

// The program found along PATH, or "" when it is not there.
std::string find_on_path(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path != nullptr ? path : "/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        if (dir.empty()) continue;
        const std::string candidate = dir + "/" + name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

// The one-minute load average, which tells how far the times can be trusted.
std::string load_average() {
    std::ifstream in("/proc/loadavg");
    std::string one;
    in >> one;
    return one.empty() ? "?" : one;
}

struct options {
    int runs = 15;
    std::string plvset = PLV_BINARY;
    std::string help_file = std::string(PLV_SOURCE_DIR) + "/data/plovik.hlp";
    std::string cfg_file;
    bool others = true;
    bool show_bytes = false;
};

bool parse(int argc, char** argv, options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool has_value = i + 1 < argc;
        if (a == "--runs" && has_value) {
            o.runs = std::atoi(argv[++i]);
            if (o.runs < 1) return false;
        } else if (a == "--plvset" && has_value) {
            o.plvset = argv[++i];
        } else if (a == "--help-file" && has_value) {
            o.help_file = argv[++i];
        } else if (a == "--cfg" && has_value) {
            o.cfg_file = argv[++i];
        } else if (a == "--show-bytes") {
            o.show_bytes = true;
        } else if (a == "--only-plvset") {
            o.others = false;
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    options o;
    if (!parse(argc, argv, o)) {
        std::cerr << "usage: " << argv[0] << " [--runs N] [--plvset PATH] [--help-file PATH] [--cfg PATH] [--only-plvset] [--show-bytes]\n";
        return 2;
    }

    const std::string dialog = o.others ? find_on_path("dialog") : std::string();
    const std::string whiptail = o.others ? find_on_path("whiptail") : std::string();
    std::vector<program_series> series{{"plvset", {}}};
    if (!dialog.empty()) {
        series.push_back({"dialog --menu", {}});
        series.push_back({"dialog --form", {}});
    }
    if (!whiptail.empty()) series.push_back({"whiptail --menu", {}});
    if (o.others && dialog.empty()) std::cerr << "dialog is not installed: no comparison with it\n";
    if (o.others && whiptail.empty()) std::cerr << "whiptail is not installed: no comparison with it\n";

    const std::string load_before = load_average();
    // The programs take turns within each round, so that a change in the
    // machine's load falls on all of them alike.
    for (int round = 0; round < o.runs; ++round) {
        std::cerr << "round " << round + 1 << " of " << o.runs << '\n';
        for (program_series& s : series) {
            if (s.name == "plvset") s.runs.push_back(plv::bench::run_plvset(o.plvset, o.help_file, o.cfg_file));
            if (s.name == "dialog --menu") s.runs.push_back(plv::bench::run_dialog_menu(dialog));
            if (s.name == "dialog --form") s.runs.push_back(plv::bench::run_dialog_form(dialog));
            if (s.name == "whiptail --menu") s.runs.push_back(plv::bench::run_whiptail_menu(whiptail));
        }
    }

    plv::bench::print_table(std::cout, series, o.runs);
    std::cout << "\nload average (1 min) at the start " << load_before << ", at the end " << load_average() << '\n';
    if (o.show_bytes) plv::bench::print_bytes(std::cout, series);
    for (const plv::bench::program_run& r : series[0].runs)
        if (r.failure.empty()) return 0;
    return 1;
}
