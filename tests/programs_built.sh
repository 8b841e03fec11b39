#!/usr/bin/env bash
# Fails, saying what to build, while a program that the tests of a label run
# is not built: scripts/quick builds only the unit tests' programs, and a
# missing test program otherwise leaves `ctest -L LABEL` with no test at all.
# Usage: programs_built.sh LABEL PROGRAM...
set -euo pipefail
label=$1
shift
missing=()
for program in "$@"; do
  [ -e "$program" ] || missing+=("$(basename "$program")")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "not built: ${missing[*]}"
  echo "scripts/quick $label builds them and runs the $label tests"
  exit 1
fi
echo "the programs of the $label tests are built"
