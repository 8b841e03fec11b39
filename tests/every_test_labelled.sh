#!/usr/bin/env bash
# Fails when a test of the build carries no label, and names it: scripts/quick
# and the ordinary user's run in scripts/test choose the tests by label.
# Usage: every_test_labelled.sh BUILD_DIR
set -euo pipefail
unlabelled=$(ctest --test-dir "$1" -N -LE . | sed -n 's/^ *Test *#[0-9]*: //p')
if [ -n "$unlabelled" ]; then
  echo "tests without a label (see tests/CMakeLists.txt):"
  echo "$unlabelled"
  exit 1
fi
echo "every test carries a label"
