#!/usr/bin/env bash
# The installed desktop entry and AppStream metadata pass their validators, and the newest release
# the metadata names is the program's version.
# Usage: metadata_test.sh <build directory> <version>. Exit 77 (skipped) without the validators.
set -euo pipefail
build=$(cd "$1" && pwd)
version=$2
for tool in desktop-file-validate appstreamcli; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is missing (tools/install-deps.sh test installs it)"
    exit 77
  fi
done
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cmake --install "$build" --prefix "$tmp/prefix" >/dev/null
entry=$tmp/prefix/share/applications/io.github.gemino.Gemino.desktop
desktop-file-validate "$entry"
# A Czech desktop shows a Czech name, and a window is matched to its entry by its class, which
# the end-to-end tests read from the running program.
for key in 'Name\[cs\]' 'GenericName\[cs\]' 'Comment\[cs\]' StartupWMClass; do
  if ! grep -q "^$key=." "$entry"; then
    echo "FAIL: the desktop entry has no $key"
    exit 1
  fi
done
metainfo=$tmp/prefix/share/metainfo/io.github.gemino.Gemino.metainfo.xml
appstreamcli validate --no-net "$metainfo"
# Releases are listed newest first.
newest=$(grep -o '<release [^>]*version="[^"]*"' "$metainfo" | head -n 1 | sed 's/.*version="//; s/"$//' || true)
if [ "$newest" != "$version" ]; then
  echo "FAIL: the metadata's newest release is '$newest', the program's version is $version"
  exit 1
fi
