#!/usr/bin/env bash
# The Debian package of this build, made by cpack as scripts/package makes it:
# its contents, its computed dependencies, lintian, and its programs unpacked.
BUILD=$1 VERSION=$2 GUI=$3
source "$(dirname "$0")/../e2e/lib.sh"
source "$(dirname "$0")/expected_files.sh"

passed=0
pass() { echo "ok: $*"; passed=$((passed + 1)); }

cpack -G DEB --config "$BUILD/CPackConfig.cmake" -B "$WORK/out" >"$WORK/cpack.log" 2>&1 ||
  { cat "$WORK/cpack.log" >&2; fail "cpack failed"; }
deb=$(ls "$WORK"/out/tessivo_"$VERSION"_*.deb) || fail "no tessivo_${VERSION}_*.deb made"
pass "cpack made $(basename "$deb")"

dpkg-deb --contents "$deb" >"$WORK/contents"
for f in $(expected_files "$GUI"); do grep -q " \./usr/$f$" "$WORK/contents" || fail "the package lacks /usr/$f"; done
outside=$(awk '{print $6}' "$WORK/contents" | grep -v '^\./usr/' || true)
[ -z "$outside" ] || fail "files outside /usr: $outside"
owners=$(awk '{print $2}' "$WORK/contents" | sort -u)
[ "$owners" = root/root ] || fail "files owned by $owners"
pass "contents: every file under /usr, owned by root"

depends=$(dpkg-deb --field "$deb" Depends)
names=$(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ .*//')
wanted="libc6 libstdc++6"
[ "$GUI" = 1 ] && wanted+=" libqt6widgets6 libqt6svg6 fonts-dejavu-extra"
for name in $wanted; do grep -qx -- "$name" <<<"$names" || fail "Depends lacks $name: $depends"; done
pass "dependencies computed: $depends"
[ "$(dpkg-deb --field "$deb" Suggests)" = fortunes-min ] || fail "the package does not suggest fortunes-min"

lintian --tag-display-limit 0 "$deb" >"$WORK/lintian" 2>&1 || true
! grep -E '^E: ' "$WORK/lintian" || fail "lintian found errors"
grep -E '^[WIP]: ' "$WORK/lintian" || true
pass "lintian: no errors"

dpkg-deb -x "$deb" "$WORK/root"
out=$("$WORK/root/usr/bin/tessivo-cli" --version) || fail "the packaged tessivo-cli does not run"
[[ $out == *"$VERSION"* ]] || fail "the packaged tessivo-cli --version says '$out'"
pass "the packaged, stripped tessivo-cli runs"
echo "debian package: $passed passed, 0 failed"
