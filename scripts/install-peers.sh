#!/usr/bin/env bash
# Installs the programs the speed comparisons measure against or with, where missing: libvips,
# ImageMagick, hyperfine and GNU time.
exec "$(dirname "$0")/install-deps.sh" libvips-tools imagemagick hyperfine time
