#!/bin/sh
# Makes the wine prefix WINEPREFIX afresh for the Windows suites and leaves
# its server and services running, then checks that they are the ones of a
# sound prefix: one services.exe, and rpcss.exe beside it.
#
# A prefix made in a server that was already started to be kept (wineserver
# -p, then wineboot -i) comes up with two services.exe and no rpcss.exe, on
# every try here, and such a session has been seen to hold every key of a
# program for 2 to 10 seconds after it starts. The prefix's files are not at
# fault: the same prefix in a new server comes up right. So the prefix is
# made in a server of its own, which ends with its last process
# (wineserver -w waits for that), and only then is the kept server started
# and the services with it.
#
# Usage: wine_prefix.sh WINE
# Exits 0 with the server running when the prefix is sound; otherwise says
# what runs and exits 1, the server stopped.
set -u

wine=$1
: "${WINEPREFIX:?needs WINEPREFIX}"
[ "${WINEPREFIX#/}" != "$WINEPREFIX" ] || { echo "wine_prefix.sh: WINEPREFIX must be absolute"; exit 1; }

# The Windows names of the processes of this prefix's server, one a line.
prefix_processes() {
  for process in /proc/[0-9]*; do
    tr '\0' '\n' <"$process/environ" | grep -qxF "WINEPREFIX=$WINEPREFIX" || continue
    tr '\0' '\n' <"$process/cmdline" | sed -n '1s/.*\\//p'
  done 2>/dev/null
}
count() { prefix_processes | grep -cix "$1" || true; }

wineserver -k 2>/dev/null || true
rm -rf "$WINEPREFIX"
mkdir -p "$WINEPREFIX"
# What wine says while it makes the prefix goes to a log beside it, shown
# only when the making fails.
log="$WINEPREFIX.log"
"$wine" wineboot -i >"$log" 2>&1
status=$?
wineserver -w
if [ $status -ne 0 ]; then
  echo "wine_prefix.sh: wineboot -i ended with status $status, saying:"
  tail -n 20 "$log"
  exit 1
fi

wineserver -p
"$wine" cmd /c exit >/dev/null 2>&1 || { echo "wine_prefix.sh: no program runs in the prefix"; wineserver -k; exit 1; }
# The services start beside the first program; they are given 10 seconds.
tries=0
until [ "$(count services.exe)" -eq 1 ] && [ "$(count rpcss.exe)" -eq 1 ]; do
  tries=$((tries + 1))
  if [ $tries -gt 100 ]; then
    echo "wine_prefix.sh: the prefix runs" $(prefix_processes | sort) "(not one services.exe and rpcss.exe)"
    wineserver -k
    exit 1
  fi
  sleep 0.1
done
echo "wine prefix: services.exe and rpcss.exe, once each"
