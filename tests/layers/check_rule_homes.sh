#!/usr/bin/env bash
# Fails when one of the commonest rules of ARCHITECTURE.md's "Where each rule
# lives" is written again outside its home. Usage: check_rule_homes.sh SRC_DIR
set -euo pipefail
src=${1:?usage: check_rule_homes.sh SRC_DIR}
cd "$src"

status=0
# rule, its home (the one file that may write it), the pattern a copy shows
check() {
  local rule=$1 home=$2 pattern=$3 hit
  shift 3
  while IFS= read -r hit; do
    local file=${hit%%:*}
    [ "$file" = "$home" ] && continue
    for known in "$@"; do [ "$file" = "$known" ] && continue 2; done
    echo "$hit"
    echo "  $rule is written in $home; call it from there"
    status=1
  done < <(grep -rnE --include='*.cpp' --include='*.h' "$pattern" . | sed 's#^\./##' || true)
}

check "splitting a path into folder and name" platform/file_paths.cpp \
  "(rfind|find_last_of)\\(('/'|\"/\")"
check "telling one file by device and inode" platform/file_identity.h \
  "st_ino *[!=]=|[!=]= *[A-Za-z_.>-]*st_ino"
check "whether a text ends with a line end" platform/line_ends.h \
  "(back\\(\\)|last) *[!=]= *'\\\\r'"

[ $status -eq 0 ] && echo "every checked rule is written in its home only"
exit $status
