#!/bin/sh
# Checks the Windows release made by `cpack -G ZIP` in a mingw-w64 build
# folder: the zip holds exactly the program, its license, the Boost license
# and README.txt in one folder, the texts with CRLF line ends, every entry
# with the changelog's time and a fixed mode. The program has its icon,
# version information and manifest and the changelog's PE time stamp,
# imports only DLLs of the system, so that it runs on a Windows with nothing
# installed, and is marked for address space randomisation (high-entropy,
# 64-bit) and for data that cannot run as code.
#
# Usage: windows_zip_test.sh BUILD_FOLDER
set -eu

build=$1
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
folder="quantoramics-$version-win64"
zip="$build/$folder.zip"
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
[ -f "$zip" ] || fail "no $zip"

listed=$(unzip -Z1 "$zip" | grep -v '/$' | sort)
expected=$(printf '%s\n' LICENSE-Boost.txt LICENSE.txt README.txt quantoramics.exe | sed "s|^|$folder/|")
[ "$listed" = "$expected" ] || fail "the zip holds
$listed
instead of
$expected"

# Modes and times as zipinfo lists them, the times in UTC: those of the
# changelog's latest entry, which the build's installer settings hold.
epoch=$(sed -n 's/^ *set(EPOCH \[==\[\([0-9]*\)\]==\])$/\1/p' "$build/installer_settings.cmake")
[ -n "$epoch" ] || fail "no time stamp in $build/installer_settings.cmake"
stamp=$(TZ=UTC date -d "@$epoch" '+%y-%b-%d %H:%M')
unzip -Z "$zip" | grep " $folder/" | while read -r mode _ _ _ _ _ day time name; do
  case $name in
  */) want=drwxr-xr-x ;;
  */quantoramics.exe) want=-rwxr-xr-x ;;
  *) want=-rw-r--r-- ;;
  esac
  [ "$mode" = "$want" ] || fail "$name is $mode, not $want"
  [ "$day $time" = "$stamp" ] || fail "$name is of $day $time, not $stamp"
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unzip -q "$zip" -d "$work"
cr=$(printf '\r')
for text in LICENSE.txt LICENSE-Boost.txt README.txt; do
  lines=$(wc -l <"$work/$folder/$text")
  crlf=$(grep -c "$cr\$" "$work/$folder/$text" || true)
  [ "$lines" -gt 0 ] && [ "$lines" -eq "$crlf" ] || fail "$text has lines without CRLF"
done
grep -q '^ *\.\\quantoramics' "$work/$folder/README.txt" || fail "README.txt does not name .\\quantoramics"

exe="$work/$folder/quantoramics.exe"
resources=$(wrestool -l "$exe") || fail "wrestool cannot read quantoramics.exe"
for type in icon group_icon version; do
  echo "$resources" | grep -q "type=$type " || fail "quantoramics.exe has no $type resource"
done
echo "$resources" | grep -q -- '--type=24 ' || fail "quantoramics.exe has no manifest"
# The version's names and values are UTF-16 strings, each one alone.
strings="|$(wrestool -x --raw --type=version "$exe" | strings -e l -n 2 | paste -sd '|')|"
for value in "ProductName|Quantoramics" "ProductVersion|$version" "FileVersion|$version"; do
  case $strings in
  *"|$value|"*) ;;
  *) fail "the version resource has no $value: $strings" ;;
  esac
done
wrestool -x --raw --type=24 "$exe" | grep -q 'level="asInvoker"' || fail "the manifest asks for more than asInvoker"

objdump=$(sed -n 's/^CMAKE_OBJDUMP:FILEPATH=//p' "$build/CMakeCache.txt")
[ -n "$objdump" ] || objdump=x86_64-w64-mingw32-objdump
# The strip writes it; the changelog's time, not the strip's.
pe_stamp=$("$objdump" -p "$exe" | sed -n 's/^Time\/Date[[:space:]]*//p')
[ "$(TZ=UTC date -d "$pe_stamp" +%s)" = "$epoch" ] ||
  fail "the program's PE time stamp is $pe_stamp, not the changelog's"
dlls=$("$objdump" -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p' | sort -u)
[ -n "$dlls" ] || fail "no imported DLL found in quantoramics.exe"
# The DLLs of every Windows: the kernel's and the C runtime that ships with it.
for dll in $dlls; do
  case $(echo "$dll" | tr '[:upper:]' '[:lower:]') in
  kernel32.dll | msvcrt.dll | user32.dll | advapi32.dll | ntdll.dll) ;;
  *) fail "quantoramics.exe imports $dll, which is not a system DLL" ;;
  esac
done
# mingw-w64's linker marks them so of its own; nothing in the build asks.
characteristics=$("$objdump" -p "$exe" | sed -n '/^DllCharacteristics/,/^[^[:space:]]/p')
for mark in DYNAMIC_BASE HIGH_ENTROPY_VA NX_COMPAT; do
  echo "$characteristics" | grep -qw "$mark" || fail "quantoramics.exe is not marked $mark"
done
echo "PASS: $zip holds $(echo "$listed" | wc -l) files; quantoramics.exe imports" $dlls
