#!/usr/bin/env bash
# Installs the Debian packages gemino needs to build, test and play. Idempotent: it asks apt
# only for what is missing and refreshes the package lists only when something is.
set -euo pipefail

packages=(
  build-essential cmake make pkg-config
  clang libclang-rt-14-dev            # fuzz targets (libFuzzer)
  qt6-base-dev libgl-dev              # windows, dialogs, event loop, name look-ups
  libavahi-client-dev                 # games found on the LAN (DNS-SD)
  avahi-daemon dbus                   # discovery tests start private ones
  libpng-dev libjpeg62-turbo-dev      # picture decoding
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  fonts-noto-color-emoji fonts-dejavu-core iso-flags-png-320x240   # card pictures
  xvfb xauth xdotool x11-utils iproute2 imagemagick               # screenshots, end-to-end tests
  libx11-dev                          # end-to-end tests read the screen and the clipboard
)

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
