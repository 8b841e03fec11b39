#!/usr/bin/env bash
# Two machines share the collection through two real Syncthing instances. They
# edit it while the link is paused, A with tessivo-cli, B with the window's Add
# and tessivo-cli; on resuming Syncthing keeps one version and writes the
# other beside it as a conflict copy. `tessivo-cli merge` on A then makes one
# collection with every added sig once and no deleted one, the copy goes to
# A's trash, and both folders end with that collection alone: no conflict
# copy and none of Tessivo's temporary files (the guide's .stignore lines are
# in place, and checked here to hold them back).
TESSIVO=$1 CLI=$2
source "$(dirname "$0")/lib.sh"

# The guide's ignore lines for Syncthing, taken from the guide itself.
awk '/`\.stignore`/ { found = 1 } found && /^ *```/ { if (inside) exit; inside = 1; next } inside { sub(/^ +/, ""); print }' \
  "$SYNC_DIR/../../docs/user-guide.md" >"$WORK/stignore"
[ -s "$WORK/stignore" ] || fail "the guide gives no .stignore lines"
cp "$WORK/stignore" "$SYNC_A/.stignore"
cp "$WORK/stignore" "$SYNC_B/.stignore"

printf 'one\0two\0three\0four\0five\0' >"$SYNC_A/sigs.sdb"
start_syncthing
start_display

# first_lines M: the first line of every sig of machine M's collection, one a line.
first_lines() { on "$1" "$CLI" list | cut -f2-; }
# number_of M TEXT: the number of the sig whose first line is TEXT.
number_of() { on "$1" "$CLI" list | awk -F'\t' -v t="$2" '$2 == t { print $1 }'; }
conflict_copies() { find "$1" -maxdepth 1 -name 'sigs.sync-conflict-*' -printf '%f\n' | sort; }

echo "-- the collection made on A reaches B"
scan A
started=$SECONDS
wait_synced
cmp -s "$SYNC_A/sigs.sdb" "$SYNC_B/sigs.sdb" || sync_fail "B did not receive A's collection"
echo "   in $((SECONDS - started)) s"
[ "$(on B "$CLI" count)" = 5 ] || fail "B counts $(on B "$CLI" count) sigs"

echo "-- Tessivo's temporary files, journal and trash stay out of the shared folder (.stignore)"
junk=(sigs.sdb.tmp-1804289383 .tessivo-rewrite-803-1a2b .tessivo-rewrite-803-1a2b.tmp-846930886 .Trash-1000/files/sigs.sdb
  .Trash/1000/files/sigs.sdb)
for name in "${junk[@]}"; do mkdir -p "$(dirname "$SYNC_A/$name")" && printf 'junk' >"$SYNC_A/$name"; done
scan A
for name in "${junk[@]}"; do
  st A api GET "/rest/db/file?folder=sigs&file=$name" >/dev/null 2>&1 && fail "Syncthing A took $name in"
done
(cd "$SYNC_A" && rm -rf "${junk[@]}" .Trash-1000 .Trash)

echo "-- the link paused, both edit"
pause_link
on A "$CLI" add 'added on A' >/dev/null || fail "add on A"
on A "$CLI" add 'added on both' >/dev/null || fail "add on A"
on A "$CLI" delete "$(number_of A two)" >/dev/null || fail "delete on A"

start_on B "$WORK/app.err" "$TESSIVO"
APP_PID=$!
win=$(wait_window '^Tessivo32$')
keys "$win" alt+s a
dialog=$(wait_window '^Add quote$')
xdotool mousemove --window "$dialog" 300 100 click 1
type_text "$dialog" 'added in the window on B'
xdotool mousemove --window "$dialog" 238 281 click 1 # OK/Add
for _ in $(seq 100); do first_lines B | grep -qx 'added in the window on B' && break; sleep 0.1; done
first_lines B | grep -qx 'added in the window on B' || fail "the window's Add on B stored nothing"
keys "$win" ctrl+q
expect_exit 0
on B "$CLI" add 'added on both' >/dev/null || fail "add on B"
on B "$CLI" delete "$(number_of B four)" >/dev/null || fail "delete on B"
scan A
scan B

echo "-- resumed: Syncthing writes a conflict copy on both"
started=$SECONDS
resume_link
# The copy is a file of its own, which the side that made it scans and sends
# after the collection: wait for it on both sides before the folders settle.
for _ in $(seq $((SYNC_WAIT * 10))); do
  [ -n "$(conflict_copies "$SYNC_A")" ] && [ -n "$(conflict_copies "$SYNC_B")" ] && break
  sleep 0.1
done
wait_synced
copy=$(conflict_copies "$SYNC_A")
[ "$(printf '%s\n' "$copy" | grep -c .)" = 1 ] || sync_fail "A holds conflict copies: '$copy'"
[ "$(conflict_copies "$SYNC_B")" = "$copy" ] || sync_fail "B holds '$(conflict_copies "$SYNC_B")', A '$copy'"
cmp -s "$SYNC_A/sigs.sdb" "$SYNC_B/sigs.sdb" || sync_fail "the two collections differ after resuming"
cmp -s "$SYNC_A/$copy" "$SYNC_B/$copy" || sync_fail "the two conflict copies differ"
if grep -qa 'added on A' "$SYNC_A/$copy"; then kept=B; else kept=A; fi
echo "   $copy in $((SECONDS - started)) s (A is ${DEVICE_ID[A]:0:7}, B ${DEVICE_ID[B]:0:7}); the collection kept is $kept's"

echo "-- tessivo-cli conflicts and merge on A"
[ "$(on A "$CLI" conflicts)" = "$SYNC_A/$copy" ] || fail "conflicts on A printed '$(on A "$CLI" conflicts)'"
on A "$CLI" merge >"$WORK/merge.out" 2>"$WORK/merge.err" || sync_fail "merge on A: $(cat "$WORK/merge.err")"
[ -s "$WORK/merge.err" ] && sync_fail "merge on A warned: $(cat "$WORK/merge.err")"
sed "s/^/   /" "$WORK/merge.out"
[ -e "$SYNC_A/$copy" ] && fail "the merged conflict copy is still on A"
[ "$(find "$WORK/A/data/Trash/files" -name "$copy" | wc -l)" = 1 ] || fail "the conflict copy is not in A's trash"
[ -f "$WORK/A/data/Trash/info/$copy.trashinfo" ] || fail "the trashed copy has no .trashinfo"
scan A

echo "-- the merged collection reaches B; the conflict copy leaves it"
started=$SECONDS
wait_synced
cmp -s "$SYNC_A/sigs.sdb" "$SYNC_B/sigs.sdb" || sync_fail "B did not receive the merged collection"
[ -z "$(conflict_copies "$SYNC_B")" ] || sync_fail "the conflict copy stayed on B"
[ -z "$(on B "$CLI" conflicts)" ] || fail "conflicts on B still lists: $(on B "$CLI" conflicts)"
echo "   in $((SECONDS - started)) s"
# A saved three versions of its own while apart, the second with a sig that B
# added too: the merge must still go back to the version both had before the
# pause, or it takes A's second version for that one and drops "added on A".
want=$(printf '%s\n' one three five 'added on A' 'added on both' 'added in the window on B' | sort)
for m in A B; do
  [ "$(first_lines $m | sort)" = "$want" ] || sync_fail "machine $m ends with: $(first_lines $m | tr '\n' '|')"
done

echo "-- nothing but the collection was shared"
for m in A B; do
  left=$(cd "$WORK/$m/Sync" && find . -mindepth 1 -maxdepth 1 ! -name .stfolder ! -name .stignore -printf '%f\n')
  [ "$left" = sigs.sdb ] || fail "machine $m's folder holds: $(echo "$left" | tr '\n' ' ')"
done
echo "sync conflict/merge: passed"
