#!/usr/bin/env bash
# Lays out every C and C++ file git tracks as .clang-format says; with --check it changes nothing
# and fails, naming the files, when any is laid out otherwise.
# Usage: format.sh [--check]. CLANG_FORMAT names another clang-format (e.g. clang-format-14).
set -euo pipefail
cd "$(dirname "$0")/.."
clang_format=${CLANG_FORMAT:-clang-format}
if ! command -v "$clang_format" >/dev/null; then
  echo "$clang_format is missing (tools/install-deps.sh test installs it)" >&2
  exit 1
fi

mapfile -d '' files < <(git ls-files -z '*.cpp' '*.h' '*.c')
[ ${#files[@]} -eq 0 ] && exit 0

if [ "${1:-}" != "--check" ]; then
  "$clang_format" -i "${files[@]}"
  exit 0
fi

# One run over every file; its diagnostics are boiled down to the names of the files at fault.
if report=$("$clang_format" --dry-run -Werror "${files[@]}" 2>&1); then
  echo "all ${#files[@]} C and C++ files are laid out as .clang-format says"
  exit 0
fi
bad=$(sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: .*-Wclang-format-violations.*/\1/p' <<<"$report" | sort -u)
echo "These files are not laid out as .clang-format says (\`make format\` lays them out):" >&2
if [ -n "$bad" ]; then
  sed 's/^/  /' <<<"$bad" >&2
else
  echo "$report" >&2
fi
exit 1
