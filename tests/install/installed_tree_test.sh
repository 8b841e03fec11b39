#!/usr/bin/env bash
# `cmake --install` to a temporary prefix, then the tree as a desktop sees it:
# the programs start, the desktop entry and the AppStream metadata validate,
# the icon is there at every size, the manual pages read without a warning.
BUILD=$1 VERSION=$2 GUI=$3
source "$(dirname "$0")/../e2e/lib.sh"
source "$(dirname "$0")/expected_files.sh"

prefix=$WORK/usr
cmake --install "$BUILD" --prefix "$prefix" >/dev/null || fail "cmake --install failed"
passed=0
pass() { echo "ok: $*"; passed=$((passed + 1)); }

for f in $(expected_files "$GUI"); do [ -f "$prefix/$f" ] || fail "not installed: $f"; done
pass "every file in its place"

out=$("$prefix/bin/tessivo-cli" --version) || fail "tessivo-cli --version failed"
[[ $out == *"$VERSION"* ]] || fail "tessivo-cli --version says '$out', not $VERSION"
pass "tessivo-cli --version: $out"

for page in "$prefix"/share/man/man1/*.1.gz; do
  warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null) || fail "man cannot read $page"
  [ -z "$warnings" ] || fail "$page: $warnings"
done
pass "manual pages read without a warning"

if [ "$GUI" = 1 ]; then
  desktop=$prefix/share/applications/tessivo.desktop
  report=$(desktop-file-validate "$desktop" 2>&1) && [ -z "$report" ] || fail "desktop-file-validate: $report"
  pass "desktop entry valid"
  report=$(appstreamcli validate --no-net "$prefix"/share/metainfo/*.metainfo.xml 2>&1) || fail "appstreamcli: $report"
  report=$(appstreamcli validate-tree --no-net "$prefix" 2>&1) || fail "appstreamcli validate-tree: $report"
  pass "AppStream metadata valid, alone and with the tree"

  key() { sed -n "s/^$1=//p" "$desktop"; }
  [ -x "$prefix/bin/$(key Exec)" ] || fail "Exec=$(key Exec) is not an installed program"
  icon=$(key Icon)
  for size in 16 22 24 32 48 64 128 256; do
    png=$prefix/share/icons/hicolor/${size}x${size}/apps/$icon.png
    [ "$(identify -format '%wx%h' "$png")" = "${size}x${size}" ] || fail "$png is not ${size}x${size}"
  done
  [ -f "$prefix/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no scalable icon $icon.svg"
  pass "icon '$icon' at every size"

  # The installed program starts (its Qt finds its plugins) and names its
  # windows with the class the desktop entry promises, which is how a dock
  # puts the window under the entry's icon.
  start_display
  TESSIVO=$prefix/bin/tessivo
  start_app
  box=$(wait_window '^Tessivo32$')
  class=$(xprop -id "$box" WM_CLASS | sed -n 's/.*", "\(.*\)"$/\1/p')
  [ "$class" = "$(key StartupWMClass)" ] || fail "the window's class is '$class', the entry says '$(key StartupWMClass)'"
  pass "the installed program starts; its window class is $class"

  # Started again in German, it finds its installed catalog: after the first
  # start's box the Options dialog comes up with its German title.
  kill "$APP_PID" && wait "$APP_PID" 2>/dev/null || true
  LANG=de_DE.UTF-8 LANGUAGE= LC_ALL= LC_MESSAGES= start_app
  keys "$(wait_window '^Tessivo32$')" Return
  wait_window '^Optionen$' >/dev/null
  pass "the installed program speaks German under LANG=de_DE.UTF-8"
fi
echo "install tree: $passed passed, 0 failed"
