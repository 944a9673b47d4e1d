#!/bin/sh
# Checks the Windows release made by `cpack -G ZIP` in a mingw-w64 build
# folder: the zip holds exactly the program, its license, the Boost license
# and README.txt in one folder, and the program imports only DLLs of the
# system, so that it runs on a Windows with nothing installed, and is marked
# for address space randomisation (high-entropy, 64-bit) and for data that
# cannot run as code.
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
expected=$(printf '%s\n' LICENSE LICENSE-Boost.txt README.txt quantoramics.exe | sed "s|^|$folder/|")
[ "$listed" = "$expected" ] || fail "the zip holds
$listed
instead of
$expected"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unzip -q "$zip" -d "$work"
objdump=$(sed -n 's/^CMAKE_OBJDUMP:FILEPATH=//p' "$build/CMakeCache.txt")
[ -n "$objdump" ] || objdump=x86_64-w64-mingw32-objdump
dlls=$("$objdump" -p "$work/$folder/quantoramics.exe" | sed -n 's/^[[:space:]]*DLL Name: //p' | sort -u)
[ -n "$dlls" ] || fail "no imported DLL found in quantoramics.exe"
# The DLLs of every Windows: the kernel's and the C runtime that ships with it.
for dll in $dlls; do
  case $(echo "$dll" | tr '[:upper:]' '[:lower:]') in
  kernel32.dll | msvcrt.dll | user32.dll | advapi32.dll | ntdll.dll) ;;
  *) fail "quantoramics.exe imports $dll, which is not a system DLL" ;;
  esac
done
# mingw-w64's linker marks them so of its own; nothing in the build asks.
characteristics=$("$objdump" -p "$work/$folder/quantoramics.exe" |
  sed -n '/^DllCharacteristics/,/^[^[:space:]]/p')
for mark in DYNAMIC_BASE HIGH_ENTROPY_VA NX_COMPAT; do
  echo "$characteristics" | grep -qw "$mark" || fail "quantoramics.exe is not marked $mark"
done
echo "PASS: $zip holds $(echo "$listed" | wc -l) files; quantoramics.exe imports" $dlls
