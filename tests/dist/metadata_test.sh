#!/usr/bin/env bash
# The installed desktop entry and AppStream metadata pass their validators.
# Usage: metadata_test.sh <build directory>. Exit 77 (skipped) without the validators.
set -euo pipefail
build=$(cd "$1" && pwd)
for tool in desktop-file-validate appstreamcli; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is missing (tools/install-deps.sh test installs it)"
    exit 77
  fi
done
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cmake --install "$build" --prefix "$tmp/prefix" >/dev/null
desktop-file-validate "$tmp/prefix/share/applications/io.github.gemino.Gemino.desktop"
appstreamcli validate --no-net "$tmp/prefix/share/metainfo/io.github.gemino.Gemino.metainfo.xml"
