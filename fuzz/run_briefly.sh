#!/usr/bin/env bash
# Runs one libFuzzer target for a few seconds on a scratch copy of its seeds and fails when it
# finds anything: a crash, a sanitizer's report, a leak, an input too slow or too greedy for
# memory. The input at fault is kept in the artifact folder to be run again.
# Usage: run_briefly.sh <fuzz target> <seconds> <artifact folder> [<seed folder>]
set -euo pipefail
target=$1
seconds=$2
artifacts=$3
seeds=${4:-}
name=$(basename "$target")

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/corpus" "$artifacts"
if [ -n "$seeds" ]; then
  cp -R "$seeds/." "$tmp/corpus/"
fi

status=0
"$target" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=30 \
  -artifact_prefix="$artifacts/$name-" "$tmp/corpus" || status=$?
if [ "$status" -ne 0 ]; then
  echo "FAIL: $name found a fault (exit $status); run it again on the input it kept:"
  echo "  $target $artifacts/$name-*"
  exit 1
fi
