#!/usr/bin/env bash
# Three machines share the collection through three real Syncthing instances,
# the window open on B and C all along. Three rounds, Syncthing never
# restarted: all three edit while apart (tessivo-cli adds and deletes, the
# same text added on every machine, one sig deleted on two, an Add in each
# window), then resume at once while tessivo-cli adds on one machine as the
# engine brings in the others' versions. Syncthing makes conflict copies (it
# may give two losing versions one name and keep only one of them): the window
# on C shows its notice and is left alone, the window on B merges from its
# notice, tessivo-cli merge runs on
# every machine. Every machine must then hold every add once and no deleted
# sig, whatever became of the copies: the change logs carry what each did.
TESSIVO=$1 CLI=$2
MACHINES=(A B C)
source "$(dirname "$0")/lib.sh"

use_guide_stignore

# Sigs written before any log, and enough of them (about 1 MB) that a save
# and Syncthing's copy of a new version take long enough to overlap.
for i in $(seq 9); do printf 'base %s\0' "$i"; done >"${SYNC[A]}/sigs.sdb"
seq -f 'filler %g: a sig that only makes the collection longer, and every save with it' 12000 \
  | tr '\n' '\0' >>"${SYNC[A]}/sigs.sdb"
tr '\0' '\n' <"${SYNC[A]}/sigs.sdb" >"$WORK/want"

# The first lines every machine must end with, in $WORK/want.
expect_added() { printf '%s\n' "$1" >>"$WORK/want"; }
expect_deleted() { grep -vxF -- "$1" "$WORK/want" >"$WORK/want.new" && mv "$WORK/want.new" "$WORK/want"; }

add_on() {
  on "$1" "$CLI" add "$2" >/dev/null || sync_fail "add '$2' on $1"
  expect_added "$2"
}
delete_on() {
  local number
  number=$(number_of "$1" "$2")
  [ -n "$number" ] || sync_fail "$1 has no sig '$2' to delete"
  on "$1" "$CLI" delete "$number" >/dev/null || sync_fail "delete '$2' on $1"
  expect_deleted "$2"
}

trashed_copies() {
  [ -d "$WORK/$1/data/Trash/files" ] || { echo 0; return; }
  find "$WORK/$1/data/Trash/files" -name 'sigs.sync-conflict-*' | wc -l
}

# Every machine holds what $WORK/want says, each added sig once.
check_machines() {
  local m
  sort "$WORK/want" >"$WORK/want.sorted"
  for m in "${MACHINES[@]}"; do
    first_lines "$m" | sort >"$WORK/$m.sorted"
    diff "$WORK/want.sorted" "$WORK/$m.sorted" >"$WORK/$m.diff" \
      || sync_fail "$1: machine $m differs ('<' missing, '>' too many): $(grep '^[<>]' "$WORK/$m.diff" | tr '\n' '|')"
    cmp -s "${SYNC[A]}/sigs.sdb" "${SYNC[$m]}/sigs.sdb" || sync_fail "$1: the SigsDB files of A and $m differ"
  done
}

start_syncthing
start_display
echo "-- the collection made on A reaches B and C"
started=$SECONDS
scan A
wait_synced
echo "   in $((SECONDS - started)) s"
start_window B
start_window C

for round in 1 2 3; do
  round_started=$SECONDS
  echo "-- round $round: the links paused, all three edit"
  pause_link
  for m in "${MACHINES[@]}"; do
    add_on "$m" "r$round added on $m"
    on "$m" "$CLI" add "r$round added everywhere" >/dev/null || sync_fail "add on $m"
  done
  expect_added "r$round added everywhere"
  delete_on A "base $((2 * round - 1))"
  delete_on B "base $((2 * round))"
  delete_on C "base $((2 * round))"
  [ "$round" = 1 ] || delete_on C "r$((round - 1)) added on A"
  for m in B C; do
    window_add "$m" "r$round added in the window on $m"
    expect_added "r$round added in the window on $m"
  done
  scan "${MACHINES[@]}"

  adder=${MACHINES[round - 1]}
  echo "   resumed, $adder adding meanwhile"
  # One add after another while the links come back and the versions cross:
  # now and then one is at work when Syncthing puts another's version in place.
  (
    i=0 until=$((SECONDS + 5))
    while [ $SECONDS -lt $until ]; do
      i=$((i + 1))
      on "$adder" "$CLI" add "r$round added on $adder while the others came in ($i)" >/dev/null || exit 1
    done
    echo "$i" >"$WORK/adds"
  ) &
  adding=$!
  resume_link
  wait "$adding" || sync_fail "an add on $adder while resuming failed"
  echo "   $(cat "$WORK/adds") adds on $adder meanwhile"
  for i in $(seq "$(cat "$WORK/adds")"); do expect_added "r$round added on $adder while the others came in ($i)"; done
  scan "$adder"
  # A copy is a file of its own, which the side that made it scans and sends
  # after the collection: wait for it everywhere before the folders settle.
  for _ in $(seq $((SYNC_WAIT * 10))); do
    left=0
    for m in "${MACHINES[@]}"; do [ -n "$(conflict_copies "$m")" ] || left=1; done
    [ "$left" = 0 ] && break
    sleep 0.1
  done
  [ "$left" = 0 ] || sync_fail "round $round: not every machine received a conflict copy"
  scan "${MACHINES[@]}"
  wait_synced
  echo "   conflict copies after resuming: $(conflict_copies A | wc -l) (in $((SECONDS - round_started)) s)"

  echo "   the window on C leaves its notice alone, the window on B merges from its notice (Alt+M)"
  in_trash=$(trashed_copies B)
  # The notice shows once the window saw the copy: Merge is pressed until the copy is in the trash.
  for _ in $(seq 60); do
    keys "${WINDOW[B]}" alt+m
    for _ in $(seq 5); do [ "$(trashed_copies B)" -gt "$in_trash" ] && break 2; sleep 0.1; done
  done
  [ "$(trashed_copies B)" -gt "$in_trash" ] || sync_fail "round $round: the window on B merged no copy"
  scan "${MACHINES[@]}"
  wait_synced

  echo "   tessivo-cli merge on every machine"
  for m in "${MACHINES[@]}"; do
    on "$m" "$CLI" merge >"$WORK/merge.out" 2>"$WORK/merge.err" || sync_fail "merge on $m: $(cat "$WORK/merge.err")"
    sed "s/^/   $m: /" "$WORK/merge.out" "$WORK/merge.err"
    scan "$m"
    wait_synced
  done
  for m in "${MACHINES[@]}"; do
    [ -z "$(conflict_copies "$m")" ] || sync_fail "round $round: conflict copies stayed on $m"
  done
  check_machines "round $round"
  echo "   round $round: every add once, no delete back, in $((SECONDS - round_started)) s"
done

echo "-- nothing but the collection and the change logs was shared"
check_shared_folders
for m in B C; do quit_window "$m"; done
echo "sync three machines: passed"
