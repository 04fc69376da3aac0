#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tests and the program need, and any more
# named as arguments, where missing (with sudo when not root).
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    desktop-file-utils appstream
    qt6-base-dev qt6-svg-dev qt6-translations-l10n libgl-dev
    libjpeg62-turbo-dev libturbojpeg0-dev libpng-dev libexpat1-dev liblcms2-dev libxcb1-dev
    fonts-ipafont-gothic
    poppler-utils
    libgs-common
    parallel openssh-server
    weston qt6-wayland
    libgtest-dev libgmock-dev libbenchmark-dev
    clang libclang-rt-14-dev clang-format clang-tidy
    "$@"
)

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
        missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
