#!/bin/sh
# Checks an installed program: that the program, its compressed manual page,
# the copyright file and the changelog are in place, that the program gives
# the project's version and that the page renders without warnings.
#
#   install_test.sh BUILD_DIR VERSION [EMULATOR]
#       installs the build into a temporary prefix and checks that;
#   install_test.sh --installed PREFIX VERSION [EMULATOR]
#       checks a tree already installed under PREFIX (as the usr folder of an
#       unpacked package).
#
# EMULATOR, when given, is the program that runs a build for another machine.
# The rendering is checked with man-db's man; where another man is installed
# (mandoc's, BSD's) or none, the test says so after the other checks and
# exits with 77, the status of a skipped test.
set -eu
if [ "$1" = --installed ]; then
  prefix=$2
  shift 2
else
  build_dir=$1
  shift
  prefix=$(mktemp -d)
  trap 'rm -rf "$prefix"' EXIT
  cmake --install "$build_dir" --prefix "$prefix" >/dev/null
fi
expected_version=$1
emulator=${2:-}

test -x "$prefix/bin/quantoramics" || { echo "program not installed"; exit 1; }
page="$prefix/share/man/man1/quantoramics.1.gz"
test -f "$page" || { echo "manual page not installed"; exit 1; }
for document in copyright changelog.gz; do
  test -f "$prefix/share/doc/quantoramics/$document" || { echo "$document not installed"; exit 1; }
done

version=$($emulator "$prefix/bin/quantoramics" --version)
[ "$version" = "quantoramics $expected_version" ] || { echo "unexpected version: $version"; exit 1; }

# man-db's man names itself "man" and its version; only it has --warnings.
if ! man --version 2>/dev/null | grep -q '^man [0-9]'; then
  echo "SKIP: all in place, but the manual page's rendering is not checked without man-db"
  exit 77
fi
warnings=$(MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
[ -z "$warnings" ] || { echo "manual page warnings: $warnings"; exit 1; }
MANWIDTH=80 man -E UTF-8 -l "$page" 2>/dev/null | grep -q "EXIT STATUS" ||
  { echo "manual page did not render"; exit 1; }
echo "installed program, manual page, copyright and changelog are in place"
