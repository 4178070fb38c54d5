#!/usr/bin/env bash
# Builds the .deb (make deb), checks what it holds, and starts the binary it
# installs: where neither the current directory nor PATH has plovik.hlp, it
# must find the installed help file. Installing needs root and a machine
# where plvset is not installed otherwise; the package is removed again.
#   scripts/check_deb.sh [test_e2e binary]
set -euo pipefail
cd "$(dirname "$0")/.."
e2e=${1:-build/tests/test_e2e}

make deb
deb=$(ls -t build-deb/plvset_*.deb | head -n 1)
echo "Package: $deb"

contents=$(dpkg-deb -c "$deb" | awk '{print $NF}')
for f in ./usr/bin/plvset ./usr/share/plvset/plovik.hlp ./usr/share/man/man1/plvset.1.gz \
         ./usr/share/doc/plvset/copyright ./usr/share/bash-completion/completions/plvset; do
  if ! grep -qx "$f" <<<"$contents"; then
    echo "missing from the package: $f" >&2
    exit 1
  fi
done
dpkg-deb -f "$deb" Package Version Depends

# The files unpacked into a scratch root: the manual page reads, the
# completion script parses, the binary answers --version without a terminal.
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg -x "$deb" "$root"
zcat "$root/usr/share/man/man1/plvset.1.gz" | grep -q '^\.SH EXIT STATUS'
bash -n "$root/usr/share/bash-completion/completions/plvset"
"$root/usr/bin/plvset" --version </dev/null | grep -qx "plvset [0-9]*\.[0-9]*\.[0-9]*"

if [ "$(id -u)" -ne 0 ]; then
  echo "not root: the installed binary is not started" >&2
  exit 0
fi
if dpkg-query -W -f='${Status}' plvset 2>/dev/null | grep -q 'install ok installed'; then
  echo "plvset is installed on this machine already: the installed binary is not started" >&2
  exit 0
fi
dpkg -i "$deb" >/dev/null
status=0
PLVSET_INSTALLED_BINARY=/usr/bin/plvset "$e2e" --gtest_filter='CommandLine.InstalledBinary*' || status=$?
dpkg -r plvset >/dev/null
exit $status
