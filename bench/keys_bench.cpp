// plvset_keys_bench: keys per second through the whole program (key
// reading, menus, forms, validators, help, window layer) on the headless
// terminal, so that no terminal and no pseudo-terminal is timed.
//
// Each iteration builds a fresh program in a scratch directory that holds
// plovik.hlp, runs it through its start-up and a few keys untimed, then times
// the key script until the program asks for a key after the script.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/program.h"
#include "screen/headless_port.h"
#include "screen/key_codes.h"
#include "support/scratch_dir.h"
#include "support/test_env.h"

namespace {

namespace fs = std::filesystem;
using namespace plv::keys;

plv::process_env bench_env() {
    plv::process_env env;
    env.write_stdout = [](std::string_view) {};
    env.exit = [](int status) { throw plv::test::program_exit(status); };
    env.path = "";  // plovik.hlp from the working directory, no PLOVIK.CFG
    return env;
}

std::vector<int> repeat(const std::vector<int>& unit, int times) {
    std::vector<int> keys;
    for (int i = 0; i < times; ++i) keys.insert(keys.end(), unit.begin(), unit.end());
    return keys;
}

// One timed script: the keys that lead to where it starts, the timed keys,
// and the screen row that must show a text when they are done.
struct key_script {
    std::vector<int> lead_in;
    std::vector<int> timed;
    int check_row;
    std::string check_text;
};

// Everything of one run, kept until the next iteration's untimed part so
// that tearing it down is not timed either.
struct one_run {
    plv::process_env env = bench_env();
    plv::headless_port port;
    std::unique_ptr<plv::program> prog;
};

void run_script(benchmark::State& state, const key_script& script) {
    std::unique_ptr<one_run> run;
    bool shows_text = true;
    int bells = 0;
    for (auto _ : state) {
        state.PauseTiming();
        run = std::make_unique<one_run>();
        bool timing = false;
        run->port.feed(script.lead_in);
        run->port.then([&] {
            bells = run->port.bells();
            timing = true;
            state.ResumeTiming();
        });
        run->port.feed(script.timed);
        run->port.then([&] {
            shows_text = shows_text && run->port.row_text(script.check_row).find(script.check_text) != std::string::npos;
            bells = run->port.bells() - bells;
        });
        run->prog = std::make_unique<plv::program>(run->port, run->env);
        try {
            plv::run_program(*run->prog);
        } catch (const plv::script_exhausted&) {
        } catch (const plv::test::program_exit&) {
        }
        if (!timing) {
            state.ResumeTiming();
            state.SkipWithError("the program ended before the timed keys");
            break;
        }
    }
    run.reset();  // after the loop: no longer timed
    if (!shows_text) state.SkipWithError(("the screen does not show " + script.check_text).c_str());
    if (bells != 0) state.SkipWithError("the script has keys the program refuses");
    state.SetItemsProcessed(state.iterations() * static_cast<benchmark::IterationCount>(script.timed.size()));
}

constexpr int rounds = 100;

// The highlight along the bar menu and back to Edit.
void bar_menu_moves(benchmark::State& state) {
    run_script(state, {{esc},
                       repeat({right, right, right, right, right, left, left, left, left, left}, rounds),
                       22,
                       "Select Data to Edit"});
}

// Down the Edit menu and back to General Data.
void pull_down_moves(benchmark::State& state) {
    run_script(state, {{esc, enter},
                       repeat({down, down, down, down, up, up, up, up}, rounds),
                       22,
                       "General Data used overall by program"});
}

// Digits typed into the first two fields of the General Data form: the
// first fills up and moves on by itself, Up comes back, so that each field's
// validator runs on the way out.
void form_typing(benchmark::State& state) {
    run_script(state, {{esc, enter, enter}, repeat({'0', '0', '2', '5', '1', '2', up}, rounds), 6, "0.025"});
}

// Pages of the menus' help topic, opened with F1 on Save.
void help_paging(benchmark::State& state) {
    run_script(state, {{esc, right, right, right, right, f1}, repeat({pgdn, pgup}, rounds), 9, "Help Screen"});
}

// Start-up to the opening screen: settings, screen, menus, help index.
// Argument 0: PATH empty, so only the working directory is searched for
// PLOVIK.CFG (there is none); 1: PATH is /usr/bin:/bin, searched too.
void start_up(benchmark::State& state) {
    for (auto _ : state) {
        one_run run;
        if (state.range(0) == 1) run.env.path = "/usr/bin:/bin";
        run.prog = std::make_unique<plv::program>(run.port, run.env);
        try {
            plv::run_program(*run.prog);
        } catch (const plv::script_exhausted&) {
        }
        benchmark::DoNotOptimize(run.port.presents());
    }
}

BENCHMARK(bar_menu_moves)->Unit(benchmark::kMicrosecond);
BENCHMARK(pull_down_moves)->Unit(benchmark::kMicrosecond);
BENCHMARK(form_typing)->Unit(benchmark::kMicrosecond);
BENCHMARK(help_paging)->Unit(benchmark::kMicrosecond);
BENCHMARK(start_up)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // A scratch working directory with the help file, removed at the end.
    const plv::test::scratch_dir dir{"plvset-keys-bench"};
    fs::copy_file(fs::path(PLV_SOURCE_DIR) / "data/plovik.hlp", dir / "plovik.hlp");
    const plv::test::cwd_guard in_dir(dir.path());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
