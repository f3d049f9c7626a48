#!/usr/bin/env bash
# Builds the Debian package of a built tree, unpacks it into a scratch root and
# checks that it installs like a desktop program: its control fields and
# dependencies, its files, its desktop entry and icon, and that the installed
# program starts headless and, on a real X server, closes cleanly with exit
# code 0. Everything it makes lives in one temporary directory.
# Usage: check-package.sh CPACK CPACK_CONFIG VERSION
set -uo pipefail
cpack=$1 config=$2 version=$3

tmp=$(mktemp -d "${TMPDIR:-/tmp}/otcalc-package.XXXXXX")
pids=()
cleanup() {
  local p
  for p in "${pids[@]}"; do
    kill "$p" 2>/dev/null && wait "$p" 2>/dev/null
  done
  rm -rf "$tmp"
}
trap cleanup EXIT

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
die() { echo "FAIL: $*" >&2; exit 1; }

# The program must find everything through the installed system alone, and
# whatever Qt or the window manager writes for a user stays in the scratch area.
unset LD_LIBRARY_PATH QT_PLUGIN_PATH QT_QPA_PLATFORM DISPLAY WAYLAND_DISPLAY
export HOME=$tmp/home XDG_RUNTIME_DIR=$tmp/runtime
export XDG_CONFIG_HOME=$HOME/.config XDG_CACHE_HOME=$HOME/.cache XDG_DATA_HOME=$HOME/.local/share
mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"

# --- the package ------------------------------------------------------------
"$cpack" --config "$config" -B "$tmp/out" >"$tmp/cpack.log" 2>&1 ||
  { cat "$tmp/cpack.log" >&2; die "cpack could not build the package"; }
arch=$(dpkg --print-architecture)
deb=$tmp/out/otcalc_${version}_${arch}.deb
[ -f "$deb" ] || { ls -l "$tmp/out" >&2; die "no package named $(basename "$deb")"; }

field() { dpkg-deb -f "$deb" "$1"; }
for expected in "Package=otcalc" "Version=$version" "Architecture=$arch" "Section=science"; do
  name=${expected%%=*} value=${expected#*=}
  [ "$(field "$name")" = "$value" ] || fail "$name is '$(field "$name")', expected '$value'"
done
[ -n "$(field Maintainer)" ] || fail "no Maintainer"

# Package names of Depends, without versions; alternatives count as well.
depends=$(field Depends | tr ',|' '\n\n' | sed 's/(.*//; s/ //g' | grep -v '^$' | sort -u)
echo "Depends: $(echo $depends)"
for pkg in libqt6widgets6 libqt6printsupport6; do
  grep -qx "$pkg" <<<"$depends" || fail "Depends does not name $pkg"
done

# Exactly the program, its launcher entry and its icon; nothing else from the tree.
contents=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $NF }' | sort)
expected_contents=$(printf '%s\n' ./usr/bin/otcalc ./usr/share/applications/otcalc.desktop \
  ./usr/share/icons/hicolor/16x16/apps/otcalc.png | sort)
[ "$contents" = "$expected_contents" ] ||
  fail "package holds other files than expected:"$'\n'"$(diff <(echo "$expected_contents") <(echo "$contents"))"

root=$tmp/root
dpkg-deb -x "$deb" "$root" || die "dpkg-deb could not unpack the package"
bin=$root/usr/bin/otcalc
[ -x "$bin" ] || die "usr/bin/otcalc is missing or not executable"

# Every library the program loads directly must come with a declared dependency,
# and no run path may point back into a build tree.
dynamic=$(readelf -d "$bin")
grep -Eq '\((RPATH|RUNPATH)\)' <<<"$dynamic" && fail "the installed program carries a run path"
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
for soname in $(sed -n 's/.*Shared library: \[\(.*\)\]/\1/p' <<<"$dynamic"); do
  owner=$(dpkg -S "*/$multiarch/$soname" 2>/dev/null | head -1 | cut -d: -f1)
  if [ -z "$owner" ]; then
    fail "no installed package provides $soname"
  elif ! grep -qx "$owner" <<<"$depends"; then
    fail "$soname comes from $owner, which Depends does not name"
  fi
done

# --- desktop entry and icon -------------------------------------------------
entry=$root/usr/share/applications/otcalc.desktop
desktop-file-validate "$entry" || fail "desktop-file-validate rejects the entry"
key() { sed -n "s/^$1=//p" "$entry"; }
[ -x "$root/usr/bin/$(key Exec)" ] || fail "Exec '$(key Exec)' is not the installed program"
[ -f "$root/usr/share/icons/hicolor/16x16/apps/$(key Icon).png" ] ||
  fail "Icon '$(key Icon)' names no installed icon"
for k in 'Name\[ru\]' 'Comment\[ru\]' Comment; do
  [ -n "$(key "$k")" ] || fail "the entry has no $k"
done
[ "$(key Terminal)" = false ] || fail "Terminal is not false"
# The report is written into the working directory, which must stay the one
# the user's launcher chose.
grep -q '^Path=' "$entry" && fail "the entry sets a working directory"
file "$root/usr/share/icons/hicolor/16x16/apps/otcalc.png" | grep -q 'PNG image data, 16 x 16' ||
  fail "the icon is not a 16 x 16 PNG: $(file -b "$root/usr/share/icons/hicolor/16x16/apps/otcalc.png")"

# Starting and closing the program must leave its working directory as it was.
expect_untouched() {
  [ -z "$(ls -A "$1")" ] || fail "$2 left files in its working directory: $(ls -A "$1")"
}

# --- headless start ---------------------------------------------------------
mkdir "$tmp/work-offscreen"
(cd "$tmp/work-offscreen" && QT_QPA_PLATFORM=offscreen exec "$bin") >"$tmp/offscreen.log" 2>&1 &
pid=$!
sleep 2
if kill -0 "$pid" 2>/dev/null; then
  kill -TERM "$pid"
  wait "$pid"
else
  wait "$pid"
  fail "the program ended by itself on the offscreen platform (exit code $?): $(cat "$tmp/offscreen.log")"
fi
expect_untouched "$tmp/work-offscreen" "a headless start"

# --- clean close on a real X server -----------------------------------------
# Xvfb picks a free display itself, so parallel tests never collide.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$tmp/display" >"$tmp/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
  [ -s "$tmp/display" ] && break
  sleep 0.1
done
[ -s "$tmp/display" ] || die "Xvfb did not start: $(cat "$tmp/xvfb.log")"
export DISPLAY=:$(head -1 "$tmp/display")

openbox --sm-disable >"$tmp/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done

mkdir "$tmp/work-x11"
(cd "$tmp/work-x11" && exec "$bin") >"$tmp/x11.log" 2>&1 &
pid=$!
pids+=("$pid")
window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$pid" 2>/dev/null | head -1)
[ -n "$window" ] || die "no window of the program appeared: $(cat "$tmp/x11.log")"
sleep 1

# Launchers match a window to its entry by the window's class.
xprop -id "$window" WM_CLASS | grep -qi '"otcalc"' ||
  fail "the window's class does not match the entry: $(xprop -id "$window" WM_CLASS)"

# Alt+F4 makes openbox ask the window to close, as a user's close button does.
xdotool windowactivate --sync "$window" key --clearmodifiers alt+F4
for _ in $(seq 150); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  fail "the program did not end when its window was closed"
else
  wait "$pid"
  status=$?
  [ "$status" -eq 0 ] || fail "closing the window ended the program with exit code $status: $(cat "$tmp/x11.log")"
fi
expect_untouched "$tmp/work-x11" "a start and close"

((failures == 0)) || { echo "$failures check(s) failed" >&2; exit 1; }
echo "package $(basename "$deb") installs and runs"
