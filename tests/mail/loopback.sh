#!/usr/bin/env bash
# Runs a command in a network namespace of its own whose only interface is the
# loopback, brought up: a mail program started there can reach a server on
# 127.0.0.1 and no other machine. As root with `unshare --net`, as an ordinary
# user with `unshare -rn` (a user namespace where the user is root).
#
# Usage: loopback.sh COMMAND [ARG...]
# Exit status: the command's; 77 (skipped, for ctest) when this machine
# allows neither: the command never runs with the real network.
set -u

inside='ip link set lo up || exit 77
if ip -o link show | grep -qv "^[0-9]*: lo:"; then echo "loopback.sh: an interface besides lo" >&2; exit 77; fi
exec "$@"'

for how in --net -rn; do
  [ "$how" = --net ] && [ "$(id -u)" -ne 0 ] && continue
  unshare "$how" ip link set lo up 2>/dev/null || continue
  exec unshare "$how" bash -c "$inside" loopback.sh "$@"
done
echo "SKIP: no network namespace with the loopback only can be made here (unshare --net, unshare -rn)" >&2
exit 77
