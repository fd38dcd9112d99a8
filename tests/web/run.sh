#!/usr/bin/env bash
# tests/web/run.sh FOLDER [RUN.JS ARGS]: installs the test runner's npm packages from
# package-lock.json into FOLDER/node_modules (again only when the lock changed), then runs
# run.js with the remaining arguments. Needs node, npm and Debian's chromium; puppeteer-core
# never downloads a browser, and none is asked for.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
(($# >= 1)) || { echo "usage: tests/web/run.sh FOLDER [ARGS]" >&2; exit 2; }
folder=$1
shift
mkdir -p "$folder"
folder=$(cd "$folder" && pwd)

stamp=$folder/package-lock.installed
if [[ ! -d $folder/node_modules ]] || ! cmp -s "$here/package-lock.json" "$stamp"; then
  echo "web tests: installing the runner's packages into $folder" >&2
  cp "$here/package.json" "$here/package-lock.json" "$folder/"
  (cd "$folder" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --ignore-scripts --no-audit --no-fund --loglevel=error >&2)
  cp "$here/package-lock.json" "$stamp"
fi
export NODE_PATH=$folder/node_modules
exec node "$here/run.js" "$@"
