#!/bin/sh
# Checks that two builds of the same source made the same bytes: two Debian
# packages, two RPM packages, or two archives. Where they differ it says how,
# so that the cause can be found without the two builds at hand: for Debian
# packages, the members with their times, the files with their modes, owners
# and times, and each file whose contents differ; for RPM packages, their
# header fields and each file's size, time, digest, mode and owner; for zips,
# the entries with their modes and times, and each file whose contents differ
# (diffoscope on the two shows more).
#
#   same_bytes_test.sh FIRST SECOND
set -eu
first=$1
second=$2

for file in "$first" "$second"; do
  test -f "$file" || { echo "same bytes test: no $file"; exit 1; }
done
if cmp -s "$first" "$second"; then
  echo "same bytes: $(sha256sum <"$first" | cut -d ' ' -f 1) $first and $second"
  exit 0
fi

echo "same bytes test: $first and $second differ"
sha256sum "$first" "$second"
case $first in
*.deb)
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
  for side in first second; do
    eval "package=\$$side"
    ar tv "$package" >"$scratch/$side.members"
    dpkg-deb -c "$package" >"$scratch/$side.files"
    dpkg-deb -R "$package" "$scratch/$side"
  done
  diff "$scratch/first.members" "$scratch/second.members" || true
  diff "$scratch/first.files" "$scratch/second.files" || true
  (cd "$scratch" && diff -r first second) || true
  ;;
*.rpm)
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
  for side in first second; do
    eval "package=\$$side"
    rpm -qpi "$package" >"$scratch/$side.fields"
    rpm -qp --dump "$package" >"$scratch/$side.files"
  done
  diff "$scratch/first.fields" "$scratch/second.fields" || true
  diff "$scratch/first.files" "$scratch/second.files" || true
  ;;
*.zip)
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
  for side in first second; do
    eval "archive=\$$side"
    unzip -Z -l "$archive" >"$scratch/$side.entries"
    unzip -q "$archive" -d "$scratch/$side"
  done
  diff "$scratch/first.entries" "$scratch/second.entries" || true
  (cd "$scratch" && diff -r first second) || true
  ;;
esac
exit 1
