#!/bin/sh
# Installs the Windows installer made by `cmake --build BUILD --target msi`
# under wine as a user would, silently: the program and its texts in
# Program Files\Quantoramics, a Start-menu shortcut to it, its folder on the
# system's PATH (a new console runs the installed program as "quantoramics")
# and an entry in Apps to uninstall it. Then the installer of a later version,
# made from the same build, replaces it (one entry, the later one), the
# earlier one is refused over it, and uninstalling leaves nothing: no file,
# no shortcut, PATH as it was, no entry in Apps.
#
# Usage: windows_msi_test.sh BUILD_FOLDER
# WINEPREFIX names the wine prefix to install into (the build's by default),
# whose server should already run.
set -eu

build=$(cd "$1" && pwd)
source_folder=$(cd "$(dirname "$0")/../.." && pwd)
cache_value() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
version=$(cache_value CMAKE_PROJECT_VERSION)
wine=$(cache_value QUANTORAMICS_WINE)
msi="$build/quantoramics-$version-win64.msi"
export WINEPREFIX="${WINEPREFIX:-$build/wine-prefix}" WINEDEBUG=-all
# No desktop menu entries of the host's for the shortcut, no .NET or HTML
# engine looked for.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
[ -f "$msi" ] || fail "no $msi"

drive_c="$WINEPREFIX/drive_c"
folder="$drive_c/Program Files/Quantoramics"
environment='HKLM\System\CurrentControlSet\Control\Session Manager\Environment'
uninstall='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
# wine's console programs end their lines with CR LF.
run() { "$wine" "$@" 2>/dev/null | tr -d '\r'; }
system_path() { run reg query "$environment" /v PATH | sed -n 's/^ *PATH *REG_[A-Z_]* *//p'; }
# The product keys under Uninstall that name Quantoramics.
entries() {
  run reg query "$uninstall" /s | awk '/^HKEY/ { key = $0 } /DisplayName.*Quantoramics/ { print key }'
}
# Every file or folder of the prefix's drive C whose name is the program's
# (its folder, its files, the shortcut). The installer's cached copy has a
# name of its own: its folder's listing is compared instead.
traces() { find "$drive_c" -iname '*quantoramics*' | sort; }
installer_cache() { ls "$drive_c/windows/Installer" 2>/dev/null | sort; }
msiexec() {
  "$wine" msiexec "$1" "$("$wine" winepath -w "$2" 2>/dev/null)" /qn ||
    fail "msiexec $1 $(basename "$2") ended with status $?"
}

path_before=$(system_path)
[ -n "$path_before" ] || fail "no PATH in the prefix's registry"
cache_before=$(installer_cache)
[ -z "$(traces)" ] || fail "the prefix already holds $(traces)"
[ -z "$(entries)" ] || fail "Quantoramics is already installed: $(entries)"

# Installed: the files, the shortcut, PATH, the entry in Apps.
check_installed() {
  expected_version=$1
  for file in quantoramics.exe README.txt LICENSE.txt LICENSE-Boost.txt; do
    [ -f "$folder/$file" ] || fail "no Program Files\\Quantoramics\\$file"
  done
  # Wine keeps a machine's Start menu in the user's, as its own shortcuts.
  shortcut=$(find "$drive_c" -path '*/Start Menu/Programs/Quantoramics.lnk')
  [ -n "$shortcut" ] || fail "no Quantoramics shortcut in the Start menu"
  { strings "$shortcut" && strings -e l "$shortcut"; } | grep -qi 'Program Files\\Quantoramics\\quantoramics.exe' ||
    fail "the shortcut does not start Program Files\\Quantoramics\\quantoramics.exe"
  [ "$(system_path)" = "C:\\Program Files\\Quantoramics\\;$path_before" ] ||
    fail "PATH is $(system_path)"
  [ "$(entries | wc -l)" -eq 1 ] || fail "not one entry in Apps: $(entries)"
  key=$(entries)
  run reg query "$key" /v DisplayVersion | grep -q "REG_SZ *$expected_version\$" ||
    fail "the entry in Apps is not of version $expected_version: $(run reg query "$key")"
  # A new console finds the installed program on PATH, however it is asked.
  [ "$(run cmd /c quantoramics --version)" = "quantoramics $version" ] ||
    fail "quantoramics --version on PATH gave '$(run cmd /c quantoramics --version)'"
  run cmd /c 'quantoramics /?' | grep -q '^Usage: quantoramics' || fail "quantoramics /? gave no usage"
}

msiexec /i "$msi"
check_installed "$(echo "$version.0.0" | cut -d . -f 1-3)"

# The next version from the same build replaces this one.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
next_version="$version.1"
next_msi="$work/quantoramics-$next_version-win64.msi"
cmake -DSETTINGS="$build/installer_settings.cmake" -DVERSION="$next_version" \
  -DSTAGE="$work/stage" -DOUTPUT="$next_msi" -P "$source_folder/cmake/windows_installer.cmake" ||
  fail "no installer of version $next_version"
msiexec /i "$next_msi"
check_installed "$(echo "$next_version.0" | cut -d . -f 1-3)"
# The earlier version is refused over it, and changes nothing.
if "$wine" msiexec /i "$("$wine" winepath -w "$msi" 2>/dev/null)" /qn; then
  fail "version $version installed over $next_version"
fi
check_installed "$(echo "$next_version.0" | cut -d . -f 1-3)"

msiexec /x "$next_msi"
# The registry is written to the prefix's files by the server, later: it is
# asked, not the files.
[ -z "$(traces)" ] || fail "left after uninstalling: $(traces)"
[ ! -d "$folder" ] || fail "Program Files\\Quantoramics is still there"
[ "$(system_path)" = "$path_before" ] || fail "PATH is $(system_path), not $path_before"
[ -z "$(entries)" ] || fail "still in Apps: $(entries)"
[ "$(installer_cache)" = "$cache_before" ] || fail "the installer's cache keeps $(installer_cache)"
echo "PASS: $(basename "$msi") installs, is replaced by $next_version, and uninstalls to nothing"
