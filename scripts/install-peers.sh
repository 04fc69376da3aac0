#!/usr/bin/env bash
# Installs the programs the speed comparisons measure against or with, where missing: libvips,
# ImageMagick, hyperfine and GNU time (with sudo when not root).
set -euo pipefail
missing=()
for package in libvips-tools imagemagick hyperfine time; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
        missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
