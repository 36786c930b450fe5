#!/usr/bin/env bash
# Installs the Debian packages the build needs, when any is missing.
set -euo pipefail
# clang and its runtimes (libFuzzer) build the fuzz targets (scripts/fuzz.sh);
# lld links faster than the default linker; FreeType and the WenQuanYi font
# draw the glyph files of the demo and the end-to-end test.
pkgs=(cmake ninja-build g++ pkg-config ccache libsdl2-dev libgtest-dev libgmock-dev libbenchmark-dev
      zlib1g-dev libqrencode-dev libturbojpeg0-dev libjpeg62-turbo-dev libgtk-3-dev clang libclang-rt-dev lld
      libfreetype-dev fonts-wqy-zenhei)
missing=()
for p in "${pkgs[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
fi
