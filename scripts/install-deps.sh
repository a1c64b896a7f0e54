#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need; quiet and quick when
# everything is already there.
set -euo pipefail
packages=(
  build-essential cmake ninja-build ccache pkg-config mold clang-19 libclang-rt-19-dev
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev libgl1-mesa-dev qt6-serialport-dev qt6-httpserver-dev qt6-websockets-dev
  libsqlite3-dev libpq-dev libssl-dev libcurl4-openssl-dev postgresql-15 postgresql-client-15
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core xvfb xdotool xdg-utils socat
  libxml2-dev libqrencode-dev libzint-dev poppler-utils zbar-tools libxlsxwriter-dev unzip python3-openpyxl
  libhunspell-dev hunspell-es
  libcups2-dev cups-daemon cups-client
  python3-aiosmtpd openssl python3-pyftpdlib
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
