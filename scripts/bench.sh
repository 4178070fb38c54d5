#!/usr/bin/env bash
# Builds the benchmarks (Release) and runs them: plvset in a pseudo-terminal
# beside dialog and whiptail, then keys per second through the whole program
# on the headless terminal, then the command-line modes from fork to exit.
#   scripts/bench.sh [RUNS]
# RUNS is how many times each program is run in the pseudo-terminal
# (default 15; the table shows medians). BUILD names the build directory
# (default build-bench). As root it installs what is missing: the build and
# test packages, Google Benchmark, dialog and whiptail. Exits non-zero when
# plvset cannot be built or measured; a missed target is shown in the table,
# not in the exit status.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

runs=${1:-15}
case "$runs" in
  ''|*[!0-9]*|0) echo "usage: $0 [RUNS]" >&2; exit 2 ;;
esac
build=${BUILD:-build-bench}
case "$build" in /*) ;; *) build="$root/$build" ;; esac

scripts/bootstrap.sh extra
# The programs plvset is compared with. Without them the table has plvset's
# column alone and the targets that need them say "no reference".
missing=()
for pkg in dialog whiptail; do
  command -v "$pkg" >/dev/null || missing+=("$pkg")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ] && command -v apt-get >/dev/null; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  else
    echo "Not installed, so not compared: ${missing[*]}" >&2
  fi
fi

# Warnings are errors here as in CI: the Release optimiser can raise
# warnings that the Debug builds never see.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPLVSET_BENCH=ON -DPLVSET_TESTS=OFF -DPLVSET_WERROR=ON >/dev/null
cmake --build "$build" --target plvset plvset_pty_bench plvset_keys_bench plvset_cli_bench

echo "== plvset_pty_bench --runs $runs"
"$build/bench/plvset_pty_bench" --runs "$runs"
echo
echo "== plvset_keys_bench"
"$build/bench/plvset_keys_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
echo
echo "== plvset_cli_bench"
"$build/bench/plvset_cli_bench" --runs 50
