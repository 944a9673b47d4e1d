#!/bin/sh
# Makes the RPM package of a build (`cpack -G RPM` in its folder) and checks
# it: rpmlint finds no error and no warning (tests/package/rpmlint.toml says
# which messages are left out, and why); the package holds exactly the
# expected files with their owners and modes, and no folder of the system;
# its name, version, release, architecture and licenses are the project's;
# its program is for the architecture; its changelog's latest entry is the
# project's version; and, installed with `rpm -i --root` into a scratch
# tree, rpm finds its files as the package has them and they pass the
# install test, the program run through EMULATOR when the package is for
# another machine.
#
#   rpm_test.sh BUILD_DIR ARCHITECTURE [EMULATOR]
#
# ARCHITECTURE is RPM's name of the machine the build is for (x86_64,
# aarch64); the version is the project's, read from the build's cache.
# Needs cpack, rpm (rpmbuild) and rpmlint.
set -eu
build_dir=$1
architecture=$2
emulator=${3:-}
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build_dir/CMakeCache.txt")
here=$(cd "$(dirname "$0")" && pwd)

case $architecture in
  x86_64) machine="Advanced Micro Devices X86-64" ;;
  aarch64) machine="AArch64" ;;
  *) echo "no ELF machine known for architecture $architecture"; exit 1 ;;
esac

fail() { echo "rpm package test ($architecture): $*"; exit 1; }
[ -n "$version" ] || fail "no project version in $build_dir/CMakeCache.txt"

package=$build_dir/quantoramics-${version}-1.${architecture}.rpm
rm -f "$package"
(cd "$build_dir" && cpack -G RPM >/dev/null) || fail "cpack failed"
test -f "$package" || fail "cpack made no $package"

# -s: a warning fails as an error does.
rpmlint_report=$(rpmlint -s -c "$here/rpmlint.toml" "$package" 2>&1) ||
  fail "rpmlint reports errors or warnings:
$rpmlint_report"

# Every entry as mode, owner, group and path, the build-id link (named by
# the program's build id) by its folder. Folders 0755, the program 0755,
# documents and licenses 0644, all owned by root; no folder the system owns
# (/usr/share/man, /usr/share/licenses and the like).
contents=$(rpm -qp --queryformat '[%{FILEMODES:perms} %{FILEUSERNAME}/%{FILEGROUPNAME} %{FILENAMES}\n]' \
  "$package" | sed 's|^\(l[^ ]* [^ ]* /usr/lib/.build-id/\)[0-9a-f]*/[0-9a-f]*$|\1*/*|;
                    s|^\(d[^ ]* [^ ]* /usr/lib/.build-id/\)[0-9a-f][0-9a-f]$|\1*|')
expected="-rwxr-xr-x root/root /usr/bin/quantoramics
drwxr-xr-x root/root /usr/lib/.build-id
drwxr-xr-x root/root /usr/lib/.build-id/*
lrwxrwxrwx root/root /usr/lib/.build-id/*/*
drwxr-xr-x root/root /usr/share/doc/quantoramics
-rw-r--r-- root/root /usr/share/doc/quantoramics/changelog.gz
-rw-r--r-- root/root /usr/share/doc/quantoramics/copyright
drwxr-xr-x root/root /usr/share/licenses/quantoramics
-rw-r--r-- root/root /usr/share/licenses/quantoramics/BOOST-LICENSE.txt
-rw-r--r-- root/root /usr/share/licenses/quantoramics/LICENSE
-rw-r--r-- root/root /usr/share/man/man1/quantoramics.1.gz"
[ "$contents" = "$expected" ] || fail "unexpected contents:
$contents"
licenses=$(rpm -qpL "$package")
[ "$licenses" = "/usr/share/licenses/quantoramics/BOOST-LICENSE.txt
/usr/share/licenses/quantoramics/LICENSE" ] || fail "the licenses are not marked as such: $licenses"

fields=$(rpm -qp --queryformat '%{NAME} %{VERSION} %{RELEASE} %{ARCH} %{LICENSE}' "$package")
[ "$fields" = "quantoramics $version 1 $architecture MIT AND BSL-1.0" ] ||
  fail "name, version, release, architecture and license are '$fields'"
changelog_version=$(rpm -qp --queryformat '%{CHANGELOGNAME}' "$package" | sed -n 's/.* - //p')
[ "$changelog_version" = "$version-1" ] ||
  fail "the changelog's latest entry is $changelog_version, not $version-1"
# The libraries it needs are found by rpmbuild from the program itself.
rpm -qpR "$package" | grep -q '^libc\.so\.6' || fail "the C library is not among its requirements"

# Installed into a scratch tree: its database (under the tree) has no
# packages of this system, so the requirements are not checked there, and a
# package for another machine is let in where an emulator runs its program.
# Debian's rpm says on standard error that alien installs RPM packages.
root=$(mktemp -d)
trap 'rm -rf "$root" "$root.errors"' EXIT
rpm -i --root "$root" --dbpath /var/lib/rpm --nodeps ${emulator:+--ignorearch} "$package" \
  2>"$root.errors" || {
  cat "$root.errors"; fail "rpm -i --root failed"; }
rpm -q --root "$root" --dbpath /var/lib/rpm quantoramics >/dev/null ||
  fail "rpm does not list the installed package"
verify=$(rpm -V --nodeps --root "$root" --dbpath /var/lib/rpm quantoramics) ||
  fail "the installed files are not as the package has them:
$verify"

program_machine=$(readelf -h "$root/usr/bin/quantoramics" | sed -n 's/^ *Machine: *//p')
[ "$program_machine" = "$machine" ] || fail "the program is for '$program_machine', not '$machine'"

# 77: all in place, the manual page's rendering not checked (no man-db).
install_status=0
sh "$here/../install/install_test.sh" --installed "$root/usr" "$version" $emulator ||
  install_status=$?
[ "$install_status" -eq 0 ] || [ "$install_status" -eq 77 ] ||
  fail "the installed package failed the install test"
echo "package quantoramics-${version}-1.${architecture}.rpm checked"
