#!/usr/bin/env bash
# Makes sure the Debian packages that building (and testing) PLVSET needs are
# present. As root it installs what is missing; otherwise it names it.
#   scripts/bootstrap.sh run     what building and running needs
#   scripts/bootstrap.sh test    also what the tests need
#   scripts/bootstrap.sh extra   also clang and Google Benchmark (fuzzing, benchmarks)
#   scripts/bootstrap.sh deb     also what cpack needs to build the .deb
set -euo pipefail

need=(g++ make cmake ninja-build pkg-config libncurses-dev)
case "${1:-run}" in
  run) ;;
  test) need+=(libgtest-dev libvterm-dev) ;;
  deb) need+=(dpkg-dev file) ;;
  extra) need+=(libgtest-dev libvterm-dev clang libclang-rt-dev libbenchmark-dev) ;;
  *) echo "usage: $0 run|test|extra|deb" >&2; exit 2 ;;
esac

missing=()
for pkg in "${need[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$pkg")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ] && command -v apt-get >/dev/null; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
else
  echo "These Debian packages are missing: ${missing[*]}" >&2
  echo "Install them with: sudo apt-get install ${missing[*]}" >&2
  exit 1
fi
