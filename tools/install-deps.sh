#!/usr/bin/env bash
# Installs the Debian packages gemino needs: `play` what building and playing need, `test` (the
# default) that and what the tests, benchmarks, fuzz targets and the CI checks need as well.
# Idempotent: it asks apt only for what is missing and refreshes the package lists only when
# something is.
set -euo pipefail

set_name=${1:-test}

play=(
  build-essential cmake make pkg-config
  qt6-base-dev libgl-dev              # windows, dialogs, event loop, name look-ups
  qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools   # translation catalogues (lupdate, lrelease)
  qt6-translations-l10n               # Qt's own texts (standard buttons, edit menus) in Czech
  libavahi-client-dev                 # games found on the LAN (DNS-SD)
  libpng-dev libjpeg62-turbo-dev      # picture decoding
  fonts-noto-color-emoji fonts-dejavu-core iso-flags-png-320x240   # card pictures, made when building
)
test=(
  clang libclang-rt-14-dev            # the clang build; fuzz targets (libFuzzer is in the -rt-)
  clang-format                        # the layout check of the sources
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xauth xdotool x11-utils iproute2 imagemagick               # screenshots, end-to-end tests
  libx11-dev                          # end-to-end tests read the screen and the clipboard
  appstream desktop-file-utils        # validators of the installed desktop metadata
  avahi-daemon dbus                   # discovery tests start private ones
)

case $set_name in
  play) packages=("${play[@]}") ;;
  test) packages=("${play[@]}" "${test[@]}") ;;
  *)
    echo "usage: $0 [play|test]" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

cmd="apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
  echo "gemino needs these Debian packages: ${missing[*]}"
  echo "Run as root:  $cmd"
  exit 1
fi
echo "Installing: ${missing[*]}"
bash -c "$cmd"
