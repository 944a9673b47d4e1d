#!/bin/sh
# Makes doc/menu.png, the README's picture of the menu, from the web page's
# own screen in headless Chromium.
#
#   sh doc/make_screenshot.sh [WEB_BUILD [OUTPUT]]
#
# WEB_BUILD is the build folder of the web page (build-web in the source
# tree unless given: emcmake cmake -S . -B build-web && cmake --build
# build-web); OUTPUT is doc/menu.png in the source tree unless given. Needs
# Node.js and Chromium (or $CHROMIUM).
set -eu
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$source_dir/build-web}
output=${2:-$source_dir/doc/menu.png}
if [ ! -f "$build/web/index.html" ] || [ ! -d "$build/npm/node_modules/puppeteer-core" ]; then
  echo "make_screenshot.sh: no built page in $build/web; build it first:" >&2
  echo "  emcmake cmake -S . -B build-web && cmake --build build-web" >&2
  exit 1
fi
build=$(cd "$build" && pwd)
NODE_PATH="$build/npm/node_modules" node "$source_dir/doc/menu_screenshot.cjs" "$build/web" "$output"
