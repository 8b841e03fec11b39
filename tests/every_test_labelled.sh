#!/usr/bin/env bash
# Fails when a test of the build carries no label, and names it: scripts/quick
# and the ordinary user's run in scripts/test choose the tests by label. A test
# program not built yet (after scripts/quick) has no tests to look at: the
# check is skipped then and says what to build.
# Usage: every_test_labelled.sh BUILD_DIR
set -euo pipefail
listed=$(ctest --test-dir "$1" -N -LE . | sed -n 's/^ *Test *#[0-9]*: //p')
unlabelled=$(printf '%s\n' "$listed" | grep -v -e '_NOT_BUILT$' -e '^$' || true)
not_built=$(printf '%s\n' "$listed" | sed -n 's/_NOT_BUILT$//p')
if [ -n "$unlabelled" ]; then
  echo "tests without a label (see tests/CMakeLists.txt):"
  echo "$unlabelled"
  exit 1
fi
if [ -n "$not_built" ]; then
  echo "not built yet, so their tests cannot be checked: $(echo $not_built)"
  echo "scripts/quick style builds them and runs the style tests"
  exit 77
fi
echo "every test carries a label"
