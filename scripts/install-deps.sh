#!/usr/bin/env bash
# Installs the Debian 12 packages Versalune needs to build, run and test.
# A machine that has them all already goes through in seconds.
set -euo pipefail

PKGS=(
  build-essential cmake ninja-build pkg-config git python3
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-multimedia-dev qt6-webengine-dev qt6-declarative-dev
  libqt6sql6-sqlite libqt6svg6 qt6-qpa-plugins
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good pulseaudio
  libsodium-dev libcurl4-openssl-dev libhangul-dev libhangul1 libsqlite3-dev sqlite3
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev libxdamage-dev
  unixodbc-dev tdsodbc
  sword-text-kjv diatheke
  fonts-nanum fonts-unfonts-core fonts-dejavu-core fontconfig libfontconfig-dev
  xvfb xauth openbox xdotool x11-utils imagemagick poppler-utils
  appstream desktop-file-utils qt6-translations-l10n
  dbus-daemon fcitx5 fcitx5-hangul fcitx5-frontend-qt6 ibus ibus-hangul
  clang-14 libclang-rt-14-dev
)

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

missing=()
for p in "${PKGS[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ "${#missing[@]}" -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
