#!/usr/bin/env bash
# Fails when a source folder includes one that ARCHITECTURE.md does not allow
# it to, or when Qt reaches below the forms. Usage: check_layers.sh SRC_DIR
set -euo pipefail
src=${1:?usage: check_layers.sh SRC_DIR}

# The folders each folder may include, itself included. Keep in step with ARCHITECTURE.md.
declare -A allowed=(
  [platform]="platform"
  [store]="platform store"
  [settings]="platform settings"
  [output]="platform store settings output"
  [core]="platform store settings output core"
  [cli]="platform store settings output core cli"
  [dialogs]="platform store settings output core dialogs"
  [app]="platform store settings output core dialogs app"
  [translations]="translations"
)
qt_allowed="dialogs app"

status=0
for dir in "$src"/*/; do
  folder=$(basename "$dir")
  if [ -z "${allowed[$folder]+set}" ]; then
    echo "$folder/: a folder ARCHITECTURE.md does not place in a layer"
    status=1
    continue
  fi
  while IFS= read -r hit; do
    file=${hit%%:*}
    [[ $hit =~ \#include\ \"([^/\"]+)/ ]] && target=${BASH_REMATCH[1]}
    if [[ " ${allowed[$folder]} " != *" $target "* ]]; then
      echo "${file#"$src"/}: $folder/ may not include $target/"
      status=1
    fi
  done < <(grep -HE '^#include "[^/"]+/' "$dir"*.h "$dir"*.cpp 2>/dev/null || true)
  if [[ " $qt_allowed " != *" $folder "* ]]; then
    while IFS= read -r hit; do
      echo "${hit%%:*}: Qt is for the forms only (dialogs/, app/)" | sed "s#^$src/##"
      status=1
    done < <(grep -lE '^#include <Q' "$dir"*.h "$dir"*.cpp 2>/dev/null || true)
  fi
done
[ $status -eq 0 ] && echo "every folder keeps to its layer"
exit $status
