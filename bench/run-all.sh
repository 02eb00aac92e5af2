#!/usr/bin/env bash
# Runs every benchmark executable of a build and prints only the figure lines, "NAME: VALUE UNIT".
# The full output of each run is kept in <build>/bench-logs/.
set -uo pipefail
build=${1:-build/bench}
logs=$build/bench-logs
mkdir -p "$logs"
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
