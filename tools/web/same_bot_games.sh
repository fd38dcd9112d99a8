#!/usr/bin/env bash
# same_bot_games.sh NATIVE-GAME NODE-GAME.js GAMES: the bot plays GAMES games in the native game
# and in the browser build's headless game under node, with the same seed; their statistics
# must agree to the last figure (the time they took aside). They part when the two platforms'
# arithmetic does: a float function of a C library, an unordered container, an address.
set -euo pipefail
native=$1 wasm=$2 games=$3
strip() { sed 's/,"wall_seconds":[0-9.]*//'; }
a=$("$native" --headless --bot-games "$games" 2>/dev/null | tail -n 1 | strip)
b=$(NODE_PATH=${NODE_PATH:-/usr/share/nodejs} node --no-experimental-fetch "$wasm" --headless --bot-games "$games" 2>/dev/null |
  tail -n 1 | strip)
echo "native: $a"
echo "wasm:   $b"
if [[ -z $a || $a != "$b" ]]; then
  echo "the browser build's bot games differ from the native ones" >&2
  exit 1
fi
echo "1 passed, 0 failed"
