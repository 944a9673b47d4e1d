#!/bin/sh
# Makes the Debian package of a build (`cpack -G DEB` in its folder) and
# checks it: lintian finds no error and no warning; the package holds exactly
# the expected files with Debian's owners and modes; its fields, the ELF
# machine of its program and its dependencies are those of the architecture;
# its program is hardened; its changelog's latest entry is the project's
# version; and, unpacked into a scratch root with `dpkg -x`, it passes the
# install test, the program run through EMULATOR when the package is for
# another machine.
#
#   package_test.sh BUILD_DIR ARCHITECTURE [EMULATOR]
#
# ARCHITECTURE is Debian's name of the machine the build is for (amd64,
# arm64); the version is the project's, read from the build's cache. Needs
# cpack, lintian and dpkg-dev (dpkg-shlibdeps, dpkg-parsechangelog).
set -eu
build_dir=$1
architecture=$2
emulator=${3:-}
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build_dir/CMakeCache.txt")
here=$(cd "$(dirname "$0")" && pwd)

case $architecture in
  amd64) machine="Advanced Micro Devices X86-64" ;;
  arm64) machine="AArch64" ;;
  *) echo "no ELF machine known for architecture $architecture"; exit 1 ;;
esac

fail() { echo "package test ($architecture): $*"; exit 1; }
[ -n "$version" ] || fail "no project version in $build_dir/CMakeCache.txt"

package=$build_dir/quantoramics_${version}_${architecture}.deb
rm -f "$package"
(cd "$build_dir" && cpack -G DEB >/dev/null) || fail "cpack failed"
test -f "$package" || fail "cpack made no $package"

# Tags kept on purpose would be listed here, each with its reason; CPack's
# packages need none today. Of the hardening tags (hardening-no-relro,
# -no-pie, -no-bindnow, -no-fortify-functions) the last two are only
# information, which lintian shows when asked, so every tag is listed and
# those are looked for by name.
kept_tags=""
lintian_report=$(lintian --fail-on error,warning --display-info \
  ${kept_tags:+--suppress-tags "$kept_tags"} "$package") ||
  fail "lintian reports errors or warnings:
$lintian_report"
if echo "$lintian_report" | grep -q 'hardening-'; then
  fail "lintian finds the program not hardened:
$lintian_report"
fi

# Every entry as mode, owner and path; directories 0755, the program 0755,
# documents 0644, all owned by root.
contents=$(dpkg-deb -c "$package" | awk '{ print $1, $2, $6 }')
expected="drwxr-xr-x root/root ./usr/
drwxr-xr-x root/root ./usr/bin/
-rwxr-xr-x root/root ./usr/bin/quantoramics
drwxr-xr-x root/root ./usr/share/
drwxr-xr-x root/root ./usr/share/doc/
drwxr-xr-x root/root ./usr/share/doc/quantoramics/
-rw-r--r-- root/root ./usr/share/doc/quantoramics/changelog.gz
-rw-r--r-- root/root ./usr/share/doc/quantoramics/copyright
drwxr-xr-x root/root ./usr/share/man/
drwxr-xr-x root/root ./usr/share/man/man1/
-rw-r--r-- root/root ./usr/share/man/man1/quantoramics.1.gz"
[ "$contents" = "$expected" ] || fail "unexpected contents:
$contents"

for field in Package:quantoramics Version:"$version" Architecture:"$architecture"; do
  name=${field%%:*}
  [ "$(dpkg-deb -f "$package" "$name")" = "${field#*:}" ] ||
    fail "$name is '$(dpkg-deb -f "$package" "$name")', not '${field#*:}'"
done

# The dependencies come from dpkg-shlibdeps: the C library at least, and
# each one a package of the architecture that is installed here (which is
# where dpkg-shlibdeps read it from).
depends=$(dpkg-deb -f "$package" Depends)
echo "$depends" | grep -Eq '(^|, )libc6 \(>= ' || fail "no versioned libc6 among the dependencies: $depends"
for dependency in $(echo "$depends" | tr ',' '\n' | sed 's/(.*)//; s/ //g'); do
  dpkg-query -W "$dependency:$architecture" >/dev/null 2>&1 ||
    fail "dependency $dependency is not an installed $architecture package"
done

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg -x "$package" "$root"

program_machine=$(readelf -h "$root/usr/bin/quantoramics" | sed -n 's/^ *Machine: *//p')
[ "$program_machine" = "$machine" ] || fail "the program is for '$program_machine', not '$machine'"

# Hardened: a position-independent program whose relocations are made
# read-only and bound at start (full RELRO), with a stack that cannot run
# code, guarded stacks and checked buffer functions.
program=$root/usr/bin/quantoramics
headers=$(readelf -h "$program")
segments=$(readelf -lW "$program")
dynamic=$(readelf -d "$program")
symbols=$(readelf --wide --dyn-syms "$program")
echo "$headers" | grep -q 'Type: *DYN' || fail "the program is not position-independent"
echo "$dynamic" | grep -q 'FLAGS_1.*PIE' || fail "the program is not marked PIE"
echo "$segments" | grep -q GNU_RELRO || fail "the program has no read-only relocations"
echo "$dynamic" | grep -q 'FLAGS).*BIND_NOW' || fail "the program binds its symbols lazily"
echo "$dynamic" | grep -q 'FLAGS_1.*NOW' || fail "the program binds its symbols lazily"
stack=$(echo "$segments" | awk '$1 == "GNU_STACK" { print $7 }')
[ "$stack" = RW ] || fail "the program's stack is '$stack', not RW (no GNU_STACK, or executable)"
echo "$symbols" | grep -q ' __stack_chk_fail@' || fail "the program has no stack guard"
for symbol in __memcpy_chk __snprintf_chk; do
  echo "$symbols" | grep -q " $symbol@" || fail "the program does not use $symbol"
done
changelog_version=$(gzip -dc "$root/usr/share/doc/quantoramics/changelog.gz" |
  dpkg-parsechangelog -l - -S Version)
[ "$changelog_version" = "$version" ] ||
  fail "the changelog's latest entry is $changelog_version, not $version"

copyright=$root/usr/share/doc/quantoramics/copyright
grep -q '^License: Expat$' "$copyright" && grep -q '^License: BSL-1.0$' "$copyright" &&
  grep -q 'Boost [0-9]' "$copyright" || fail "the copyright file lacks a license or the Boost release"

# 77: all in place, the manual page's rendering not checked (no man-db).
install_status=0
sh "$here/../install/install_test.sh" --installed "$root/usr" "$version" $emulator ||
  install_status=$?
[ "$install_status" -eq 0 ] || [ "$install_status" -eq 77 ] ||
  fail "the unpacked package failed the install test"
echo "package quantoramics_${version}_${architecture}.deb checked"
