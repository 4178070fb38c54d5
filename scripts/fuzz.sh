#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time
# on a scratch copy of its seed corpus (the checked-in corpus never grows).
#   scripts/fuzz.sh [SECONDS] [TARGET...]
# SECONDS per target defaults to 30; TARGETs default to all of them.
# BUILD names the build directory (default build-fuzz). Exits non-zero when
# any target crashes, leaks, trips a sanitizer or fails to build; the
# reproducing input is kept in the scratch directory, which is then left
# in place and named.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

seconds=${1:-30}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(fuzz_config_reader fuzz_help_index fuzz_help_render fuzz_key_decoder fuzz_form_keys fuzz_settings_cli)
# libFuzzer reads a time of 0 as no limit at all.
case "$seconds" in
  ''|*[!0-9]*|0) echo "usage: $0 [SECONDS>0] [TARGET...]" >&2; exit 2 ;;
esac
build=${BUILD:-build-fuzz}
case "$build" in /*) ;; *) build="$root/$build" ;; esac

# clang and its fuzzer runtime come with the extra packages.
fuzzer_runtime() { clang++ -print-file-name="libclang_rt.fuzzer-$(uname -m).a" 2>/dev/null; }
if ! command -v clang++ >/dev/null || [ ! -f "$(fuzzer_runtime)" ]; then
  scripts/bootstrap.sh extra
fi

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPLVSET_FUZZ=ON -DPLVSET_TESTS=OFF >/dev/null
cmake --build "$build" --target "${targets[@]}"

scratch=$(mktemp -d "${TMPDIR:-/tmp}/plvset-fuzz.XXXXXX")
failed=()
for t in "${targets[@]}"; do
  mkdir -p "$scratch/$t/corpus" "$scratch/$t/artifacts"
  if [ -d "fuzz/corpus/$t" ]; then
    cp -R "fuzz/corpus/$t/." "$scratch/$t/corpus/"
  fi
  echo "== $t: ${seconds}s"
  if (cd "$scratch/$t" && "$build/fuzz/$t" corpus \
        -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=25 \
        -artifact_prefix="$scratch/$t/artifacts/" -print_final_stats=1 \
        >"$scratch/$t/log" 2>&1); then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$scratch/$t/log" | tail -n 1)
    echo "   ok: ${runs:-?} runs"
  else
    echo "   FAILED: see $scratch/$t/log"
    tail -n 40 "$scratch/$t/log"
    failed+=("$t")
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzzing found faults in: ${failed[*]} (inputs kept under $scratch)" >&2
  exit 1
fi
rm -rf "$scratch"
echo "fuzzing: ${#targets[@]} targets ran clean"
