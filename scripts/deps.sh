#!/usr/bin/env bash
# Installs, on Debian 12, whatever of the build and run dependencies is missing.
set -euo pipefail
packages=(
    g++ cmake ninja-build pkg-config
    qt6-base-dev libqt6sql6-sqlite libgl-dev
    qt6-tools-dev qt6-l10n-tools qt6-tools-dev-tools
    libsodium-dev libsqlite3-dev mdbtools-dev libmdb3
    fonts-dejavu-core fonts-liberation fonts-comic-neue fontconfig
    dpkg-dev file lintian desktop-file-utils
    sqlite3 poppler-utils python3 strace
    postgresql libqt6sql6-psql libpq-dev
    xvfb xauth
)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo_cmd=()
    [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
