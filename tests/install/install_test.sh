#!/bin/sh
# Installs the build into a temporary prefix and checks that the program and
# its manual page are there, that the program gives the project's version
# (the second argument) and that the page renders without warnings. A third
# argument, when given, is the emulator that runs a build for another machine.
set -eu
build_dir=$1
expected_version=$2
emulator=${3:-}
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build_dir" --prefix "$prefix" >/dev/null
test -x "$prefix/bin/quantoramics" || { echo "program not installed"; exit 1; }
page="$prefix/share/man/man1/quantoramics.1"
test -f "$page" || { echo "manual page not installed"; exit 1; }

version=$($emulator "$prefix/bin/quantoramics" --version)
[ "$version" = "quantoramics $expected_version" ] || { echo "unexpected version: $version"; exit 1; }

if command -v man >/dev/null 2>&1; then
  warnings=$(MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || { echo "manual page warnings: $warnings"; exit 1; }
  MANWIDTH=80 man -E UTF-8 -l "$page" 2>/dev/null | grep -q "EXIT STATUS" ||
    { echo "manual page did not render"; exit 1; }
fi
echo "installed program and manual page are in place"
