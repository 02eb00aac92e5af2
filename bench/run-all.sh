#!/usr/bin/env bash
# Runs every benchmark executable of a build and prints only the figure lines, "NAME: VALUE UNIT".
# The full output of each run is kept in <build>/bench-logs/.
set -uo pipefail
build=${1:-build/bench}
logs=$build/bench-logs
mkdir -p "$logs"
# The games the benchmarks play remember their New Game choices and results like any other: in a
# folder of their own, so they neither read nor change the player's.
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data
status=0
while IFS= read -r exe; do
  name=$(basename "$exe")
  if ! "$exe" >"$logs/$name.log" 2>&1; then
    echo "$name failed; see $logs/$name.log" >&2
    status=1
  fi
  grep -E '^[A-Za-z0-9_]+: [-+0-9.eE]+ [^ ]+$' "$logs/$name.log"
done < <(find "$build/bench" -type f -executable -name 'gemino_bench_*' | sort)
exit $status
