#!/usr/bin/env bash
# Two machines share the collection through two real Syncthing instances. They
# edit it while the link is paused, A with tessivo-cli, B with the window's Add
# and tessivo-cli; on resuming Syncthing keeps one version and writes the
# other beside it as a conflict copy, and carries each machine's change log.
# `tessivo-cli merge` on A then makes one collection with every added sig once
# and no deleted one, the copy goes to A's trash, and both folders end with
# that collection and the logs alone: no conflict copy and none of Tessivo's
# temporary files (the guide's .stignore lines are in place, and checked here
# to hold them back and to let the logs through).
TESSIVO=$1 CLI=$2
source "$(dirname "$0")/lib.sh"

use_guide_stignore

printf 'one\0two\0three\0four\0five\0' >"${SYNC[A]}/sigs.sdb"
start_syncthing
start_display

echo "-- the collection made on A reaches B"
scan A
started=$SECONDS
wait_synced
cmp -s "${SYNC[A]}/sigs.sdb" "${SYNC[B]}/sigs.sdb" || sync_fail "B did not receive A's collection"
echo "   in $((SECONDS - started)) s"
[ "$(on B "$CLI" count)" = 5 ] || fail "B counts $(on B "$CLI" count) sigs"

echo "-- Tessivo's temporary files, journal and trash stay out of the shared folder (.stignore)"
junk=(sigs.sdb.tmp-1804289383 .tessivo-rewrite-803-1a2b .tessivo-rewrite-803-1a2b.tmp-846930886 .Trash-1000/files/sigs.sdb
  .Trash/1000/files/sigs.sdb)
for name in "${junk[@]}"; do mkdir -p "$(dirname "${SYNC[A]}/$name")" && printf 'junk' >"${SYNC[A]}/$name"; done
scan A
for name in "${junk[@]}"; do
  st A api GET "/rest/db/file?folder=sigs&file=$name" >/dev/null 2>&1 && fail "Syncthing A took $name in"
done
(cd "${SYNC[A]}" && rm -rf "${junk[@]}" .Trash-1000 .Trash)

echo "-- the link paused, both edit"
pause_link
on A "$CLI" add 'added on A' >/dev/null || fail "add on A"
on A "$CLI" add 'added on both' >/dev/null || fail "add on A"
on A "$CLI" delete "$(number_of A two)" >/dev/null || fail "delete on A"

start_window B
window_add B 'added in the window on B'
quit_window B
on B "$CLI" add 'added on both' >/dev/null || fail "add on B"
on B "$CLI" delete "$(number_of B four)" >/dev/null || fail "delete on B"
scan A B

echo "-- resumed: Syncthing writes a conflict copy on both"
started=$SECONDS
resume_link
# The copy is a file of its own, which the side that made it scans and sends
# after the collection: wait for it on both sides before the folders settle.
for _ in $(seq $((SYNC_WAIT * 10))); do
  [ -n "$(conflict_copies A)" ] && [ -n "$(conflict_copies B)" ] && break
  sleep 0.1
done
wait_synced
copy=$(conflict_copies A)
[ "$(printf '%s\n' "$copy" | grep -c .)" = 1 ] || sync_fail "A holds conflict copies: '$copy'"
[ "$(conflict_copies B)" = "$copy" ] || sync_fail "B holds '$(conflict_copies B)', A '$copy'"
cmp -s "${SYNC[A]}/sigs.sdb" "${SYNC[B]}/sigs.sdb" || sync_fail "the two collections differ after resuming"
cmp -s "${SYNC[A]}/$copy" "${SYNC[B]}/$copy" || sync_fail "the two conflict copies differ"
if grep -qa 'added on A' "${SYNC[A]}/$copy"; then kept=B; else kept=A; fi
echo "   $copy in $((SECONDS - started)) s (A is ${DEVICE_ID[A]:0:7}, B ${DEVICE_ID[B]:0:7}); the collection kept is $kept's"

echo "-- tessivo-cli conflicts and merge on A"
[ "$(on A "$CLI" conflicts)" = "${SYNC[A]}/$copy" ] || fail "conflicts on A printed '$(on A "$CLI" conflicts)'"
on A "$CLI" merge >"$WORK/merge.out" 2>"$WORK/merge.err" || sync_fail "merge on A: $(cat "$WORK/merge.err")"
[ -s "$WORK/merge.err" ] && sync_fail "merge on A warned: $(cat "$WORK/merge.err")"
sed "s/^/   /" "$WORK/merge.out"
# Both machines logged every change they made: the copy holds nothing that
# the logs do not already say.
[ "$(cat "$WORK/merge.out")" = "${SYNC[A]}/$copy merged: 0 sigs brought in, 6 sigs in all; the copy is in the trash" ] \
  || fail "merge on A said: $(cat "$WORK/merge.out")"
[ -e "${SYNC[A]}/$copy" ] && fail "the merged conflict copy is still on A"
[ "$(find "$WORK/A/data/Trash/files" -name "$copy" | wc -l)" = 1 ] || fail "the conflict copy is not in A's trash"
[ -f "$WORK/A/data/Trash/info/$copy.trashinfo" ] || fail "the trashed copy has no .trashinfo"
scan A

echo "-- the merged collection reaches B; the conflict copy leaves it"
started=$SECONDS
wait_synced
[ -z "$(conflict_copies B)" ] || sync_fail "the conflict copy stayed on B"
[ -z "$(on B "$CLI" conflicts)" ] || fail "conflicts on B still lists: $(on B "$CLI" conflicts)"
echo "   in $((SECONDS - started)) s"
on B "$CLI" merge >/dev/null || sync_fail "merge on B"
scan B
wait_synced
cmp -s "${SYNC[A]}/sigs.sdb" "${SYNC[B]}/sigs.sdb" || sync_fail "the collections of A and B differ"
# Each machine deleted a sig the other kept, and both added the same text
# while apart: it is there once.
want=$(printf '%s\n' one three five 'added on A' 'added on both' 'added in the window on B' | sort)
for m in A B; do
  [ "$(first_lines $m | sort)" = "$want" ] || sync_fail "machine $m ends with: $(first_lines $m | tr '\n' '|')"
done

echo "-- nothing but the collection and the change logs was shared"
check_shared_folders
echo "sync conflict/merge: passed"
