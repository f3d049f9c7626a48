#!/usr/bin/env bash
# Builds the Debian package of a built tree, unpacks it into a scratch root and
# checks that it installs like a desktop program: lintian finds no error and no
# warning; its control fields, description and dependencies, its files, its
# desktop entry, the MIME type of saved designs, software-centre metadata,
# icons, manual pages, copyright and changelog; that
# the installed program answers --help and --version without a display and
# refuses an unknown option; and that it starts headless and, on a real X
# server, closes cleanly with exit code 0; and that the browser page, when
# the package carries one, is a single page that fetches nothing. Everything
# it makes lives in one temporary directory.
# Usage: check-package.sh CPACK CPACK_CONFIG VERSION SOURCE_DIR [WEB_PAGE]
#   WEB_PAGE: where the package installs the browser page, below /
set -uo pipefail
cpack=$1 config=$2 version=$3 source_dir=$4 web_page=${5:-}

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
[[ "$(field Maintainer)" =~ ^[^\<\>]+\ \<[^\<\>@\ ]+@[^\<\>@\ ]+\>$ ]] ||
  fail "Maintainer '$(field Maintainer)' is not Name <address>"

# The description reaches the control file word for word: on its way through
# cpack's configuration a quote once ended the text and split it, and the
# pieces came back joined by semicolons. Debian's format indents its lines by
# one space and writes an empty line as " .".
description=$(field Description)
written=$(cat "$source_dir/packaging/description")
extended=$(tail -n +2 <<<"$description" | sed 's/^ //; s/^\.$//')
[ "$extended" = "$written" ] ||
  fail "the package's description is not packaging/description:"$'\n'"$(diff <(echo "$written") <(echo "$extended"))"
strays=$(grep -nE '(^|[[:space:]]);|;[^[:space:]]' <<<"$description") &&
  fail "the package's description has semicolons that belong to no sentence:"$'\n'"$strays"
# Wherever users read about the program, the third page goes by its name in
# the window, in the same quotes.
page_name=«Магнитопровод»
grep -q "$page_name" <<<"$description" || fail "the package's description does not name the page $page_name"

# Debian's own checker. Informational tags are shown but pass; as root it only
# adds a caution on standard error, which is kept apart.
lintian --display-info --pedantic --tag-display-limit 0 "$deb" >"$tmp/lintian.log" 2>"$tmp/lintian.err"
lintian_status=$?
echo "lintian:"
sed 's/^/  /' "$tmp/lintian.log"
tags=$(grep -E '^[A-Z]: ' "$tmp/lintian.log")
grep -Eq '^[EW]: ' <<<"$tags" && fail "lintian reports errors or warnings:"$'\n'"$(grep -E '^[EW]: ' <<<"$tags")"
if ((lintian_status != 0)) && ! grep -Eq '^[EW]: ' <<<"$tags"; then
  fail "lintian failed (exit code $lintian_status): $(cat "$tmp/lintian.err")"
fi

# Package names of Depends, without versions; alternatives count as well.
depends=$(field Depends | tr ',|' '\n\n' | sed 's/(.*//; s/ //g' | grep -v '^$' | sort -u)
echo "Depends: $(echo $depends)"
for pkg in libqt6widgets6 libqt6printsupport6 libcups2; do
  grep -qx "$pkg" <<<"$depends" || fail "Depends does not name $pkg"
done

# Exactly what a desktop installation needs; nothing else from the tree.
icon_sizes=(16 48 128 256)
metainfo=./usr/share/metainfo/invalid.otcalc.otcalc.metainfo.xml
mime_package=./usr/share/mime/packages/otcalc.xml
design_type=application/x-otcalc-design
contents=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $NF }' | sort)
expected_contents=$(
  printf '%s\n' ./usr/bin/otcalc ./usr/share/applications/otcalc.desktop "$metainfo" "$mime_package" \
    ./usr/share/lintian/overrides/otcalc \
    ./usr/share/icons/hicolor/scalable/apps/otcalc.svg \
    ./usr/share/man/man1/otcalc.1.gz ./usr/share/man/ru/man1/otcalc.1.gz \
    ./usr/share/doc/otcalc/copyright ./usr/share/doc/otcalc/changelog.gz
  [ -z "$web_page" ] || echo "./$web_page"
  for size in "${icon_sizes[@]}"; do echo "./usr/share/icons/hicolor/${size}x${size}/apps/otcalc.png"; done |
    sort)
expected_contents=$(sort <<<"$expected_contents")
[ "$contents" = "$expected_contents" ] ||
  fail "package holds other files than expected:"$'\n'"$(diff <(echo "$expected_contents") <(echo "$contents"))"

root=$tmp/root
dpkg-deb -x "$deb" "$root" || die "dpkg-deb could not unpack the package"
bin=$root/usr/bin/otcalc
[ -x "$bin" ] || die "usr/bin/otcalc is missing or not executable"

# Running the program in any way must leave its working directory as it was.
expect_untouched() {
  [ -z "$(ls -A "$1")" ] || fail "$2 left files in its working directory: $(ls -A "$1")"
}

# Hardened as Debian builds its packages: the stack protector is called, and
# every symbol is bound at start so that all relocations are then read-only.
grep -q '__stack_chk_fail' <<<"$(nm -D "$bin")" || fail "the program is built without the stack protector"
readelf -lW "$bin" | grep -q 'GNU_RELRO' || fail "the program's relocations are not made read-only"
readelf -dW "$bin" | grep -q 'BIND_NOW' || fail "the program's symbols are not bound at start"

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

# --- the command line, with no display at all -------------------------------
run() { # NAME ARGUMENTS...: runs the installed program, keeps its output and exit code
  local name=$1
  shift
  (cd "$tmp/work-cli" && exec "$bin" "$@") >"$tmp/$name.out" 2>"$tmp/$name.err"
  echo $? >"$tmp/$name.status"
}
mkdir "$tmp/work-cli"
run help --help
run version --version
run unknown --no-such-option
[ "$(cat "$tmp/help.status")" = 0 ] || fail "--help ended with exit code $(cat "$tmp/help.status"): $(cat "$tmp/help.err")"
grep -q -- --version "$tmp/help.out" || fail "--help does not list --version: $(cat "$tmp/help.out")"
grep -q -- '\[ФАЙЛ\]' "$tmp/help.out" || fail "--help does not name the design file argument: $(cat "$tmp/help.out")"
[ -s "$tmp/help.err" ] && fail "--help wrote to standard error: $(cat "$tmp/help.err")"
[ "$(cat "$tmp/version.status")" = 0 ] || fail "--version ended with exit code $(cat "$tmp/version.status")"
[ "$(cat "$tmp/version.out")" = "otcalc $version" ] || fail "--version says '$(cat "$tmp/version.out")'"
[ "$(cat "$tmp/unknown.status")" -ne 0 ] && [ "$(cat "$tmp/unknown.status")" -lt 128 ] ||
  fail "an unknown option ended with exit code $(cat "$tmp/unknown.status")"
[ -s "$tmp/unknown.out" ] && fail "an unknown option wrote to standard output: $(cat "$tmp/unknown.out")"
[ "$(wc -l <"$tmp/unknown.err")" = 1 ] && grep -q -- --no-such-option "$tmp/unknown.err" ||
  fail "an unknown option is not answered in one line naming it: $(cat "$tmp/unknown.err")"
expect_untouched "$tmp/work-cli" "the command line"

# --- the browser page ---------------------------------------------------------
# One file that opens from disk: its scripts, styles and module are inside,
# and nothing is loaded from anywhere.
if [ -n "$web_page" ]; then
  page=$root/$web_page
  echo "browser page: $(stat -c %s "$page") bytes"
  head -c 200 "$page" | grep -qi '^<!DOCTYPE html>' || fail "$web_page does not begin as an HTML page"
  fetched=$(grep -oiE '<(script|link|img|iframe|source)[^>]*(src|href)="?(https?:)?//[^" >]*' "$page" | head -5)
  [ -n "$fetched" ] && fail "$web_page loads from elsewhere: $fetched"
fi

# --- manual pages, copyright, changelog ---------------------------------------
for page in "$root/usr/share/man/man1/otcalc.1.gz" "$root/usr/share/man/ru/man1/otcalc.1.gz"; do
  rendered=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>"$tmp/man.err")
  [ -s "$tmp/man.err" ] && fail "man warns about $page: $(cat "$tmp/man.err")"
  for word in --help --version Результат.txt .otcalc "$page_name"; do
    grep -q -- "$word" <<<"$rendered" || fail "${page#"$root"} does not mention $word"
  done
done
copyright=$root/usr/share/doc/otcalc/copyright
head -1 "$copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "the copyright file is not machine-readable: $(head -1 "$copyright")"
# The licence text in it is the project's own, word for word.
diff <(sed -n '/^Permission/,$p' "$source_dir/LICENSE") \
  <(sed -n '/^ Permission/,$p' "$copyright" | sed 's/^ //; s/^\.$//') >"$tmp/licence.diff" ||
  fail "the copyright file's licence differs from LICENSE:"$'\n'"$(cat "$tmp/licence.diff")"
changelog_version=$(zcat "$root/usr/share/doc/otcalc/changelog.gz" | dpkg-parsechangelog -l - -S Version)
[ "$changelog_version" = "$version" ] ||
  fail "the changelog's latest entry is '$changelog_version', the package '$version'"

# --- desktop entry, software-centre metadata and icons ------------------------
entry=$root/usr/share/applications/otcalc.desktop
desktop-file-validate "$entry" || fail "desktop-file-validate rejects the entry"
key() { sed -n "s/^$1=//p" "$entry"; }
# The file manager hands the chosen design over as the one argument.
[ "$(key Exec)" = "otcalc %f" ] || fail "Exec is '$(key Exec)', expected 'otcalc %f'"
[ -x "$root/usr/bin/$(key Exec | cut -d' ' -f1)" ] || fail "Exec '$(key Exec)' does not start the installed program"
[ "$(key MimeType)" = "$design_type;" ] || fail "MimeType is '$(key MimeType)', expected '$design_type;'"
[ -f "$root/usr/share/icons/hicolor/16x16/apps/$(key Icon).png" ] ||
  fail "Icon '$(key Icon)' names no installed icon"
for k in 'Name\[ru\]' 'Comment\[ru\]' Comment Keywords 'Keywords\[ru\]'; do
  [ -n "$(key "$k")" ] || fail "the entry has no $k"
done
[ "$(key Terminal)" = false ] || fail "Terminal is not false"
# The report is written into the working directory, which must stay the one
# the user's launcher chose.
grep -q '^Path=' "$entry" && fail "the entry sets a working directory"

appstreamcli validate --no-net "$root/$metainfo" >"$tmp/appstream.log" 2>&1 ||
  fail "appstreamcli rejects the metadata: $(cat "$tmp/appstream.log")"
grep -q '<launchable type="desktop-id">otcalc.desktop</launchable>' "$root/$metainfo" ||
  fail "the metadata does not launch otcalc.desktop"
grep -q "<release version=\"$version\"" "$root/$metainfo" || fail "the metadata has no release $version"
grep -q "<mediatype>$design_type</mediatype>" "$root/$metainfo" || fail "the metadata does not list $design_type"
for language in 'not(@xml:lang)' '@xml:lang="ru"'; do
  xmllint --xpath "//description/p[$language]" "$root/$metainfo" | grep -q "$page_name" ||
    fail "the metadata's description ($language) does not name the page $page_name"
done

# The MIME package, as the desktop's database takes it in: saved designs are
# of the entry's type by their name, and are JSON for everything else.
xmllint --noout "$root/$mime_package" 2>"$tmp/mime-xml.log" ||
  fail "the MIME package is not well-formed XML: $(cat "$tmp/mime-xml.log")"
mkdir -p "$tmp/mime/packages" && cp "$root/$mime_package" "$tmp/mime/packages/"
update-mime-database "$tmp/mime" >"$tmp/mime.log" 2>&1 || fail "update-mime-database failed: $(cat "$tmp/mime.log")"
grep -qx "50:$design_type:\*\.otcalc" "$tmp/mime/globs2" ||
  fail "the MIME database does not take *.otcalc for $design_type: $(cat "$tmp/mime/globs2")"
grep -qx "$design_type application/json" "$tmp/mime/subclasses" ||
  fail "$design_type is not a kind of application/json: $(cat "$tmp/mime/subclasses")"
grep -q "<comment xml:lang=\"ru\">" "$root/$mime_package" || fail "the MIME type has no Russian comment"

# Every size shows one picture: the window's own 16-pixel icon, drawn again in
# the SVG, from which the larger PNGs are rendered.
svg=$root/usr/share/icons/hicolor/scalable/apps/otcalc.svg
file -b "$svg" | grep -q 'SVG' || fail "the scalable icon is not SVG: $(file -b "$svg")"
for size in "${icon_sizes[@]}"; do
  png=$root/usr/share/icons/hicolor/${size}x${size}/apps/otcalc.png
  file "$png" | grep -q "PNG image data, $size x $size" || fail "the $size-pixel icon is $(file -b "$png")"
  rsvg-convert --width "$size" --height "$size" "$svg" --output "$tmp/svg-$size.png" &&
    difference=$(compare -metric AE "$tmp/svg-$size.png" "$png" null: 2>&1) && [ "$difference" = 0 ] ||
    fail "the $size-pixel icon is not the SVG's picture (differing pixels: $difference)"
done

# --- headless start ---------------------------------------------------------
# Chosen with Qt's own option, which must pass the program's command line.
mkdir "$tmp/work-offscreen"
(cd "$tmp/work-offscreen" && exec "$bin" -platform offscreen) >"$tmp/offscreen.log" 2>&1 &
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
