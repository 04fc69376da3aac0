#!/usr/bin/env bash
# Installs the build into a fresh prefix and checks what a desktop finds there.
# Usage: install_test.sh BUILD_DIR VERSION
set -euo pipefail
build=$1
expected_version=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null

for file in bin/pixmoira bin/pixmoira-batch share/applications/pixmoira.desktop \
    share/metainfo/org.pixmoira.Pixmoira.metainfo.xml \
    share/icons/hicolor/scalable/apps/pixmoira.svg; do
    [ -e "$prefix/$file" ] || { echo "missing after install: $file"; exit 1; }
done
for size in 16 24 32 48 64 128 256; do
    [ -e "$prefix/share/icons/hicolor/${size}x${size}/apps/pixmoira.png" ] ||
        { echo "missing icon size $size"; exit 1; }
done

desktop-file-validate "$prefix/share/applications/pixmoira.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/org.pixmoira.Pixmoira.metainfo.xml"

# Both answer on a terminal without any display.
version=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/pixmoira" --version)
[ "$version" = "Pixmoira $expected_version" ] || { echo "--version said: $version"; exit 1; }
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/pixmoira" --help | grep -q -- "--version" ||
    { echo "--help does not list the options"; exit 1; }
echo "installed and validated"
