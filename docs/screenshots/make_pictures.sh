#!/bin/sh
# Renders the README's pictures of the scenes a player meets, with the game itself on SDL's
# offscreen driver: a profile named Robin with 240 coins and five levels open, one run per
# picture from the scripts beside this file, and five frames of one rally joined into a strip
# (join_strip.py, with Python's own zlib). Run from the repository after `./rally run -- --help`
# has built it.
set -eu
game=${GAME:-build/release/src/app/rallyfield}
here=docs/screenshots
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A fresh profile, then the keys a player has after a few won levels.
mkdir "$work/profile"
SDL_VIDEODRIVER=offscreen "$game" --headless --data "$work/profile" --scene 1 --frames 2 >/dev/null 2>&1
python3 - "$work/profile/profile.db" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
for key, value in [(b"level", 5), (b"coins", 240), (b"PlayerName", b"Robin"), (b"firstcoin", 1), (b"Winning", 4)]:
    db.execute("INSERT OR REPLACE INTO entries (key, value) VALUES (?, ?)", (key, value))
db.commit()
PY

# shoot NAME SCENE SCRIPT: one picture, from a copy of the profile of its own.
shoot() {
    run="$work/run-$(basename "$1" .png)"
    rm -rf "$run" && cp -r "$work/profile" "$run"
    SDL_VIDEODRIVER=offscreen "$game" --window --data "$run" --scene "$2" --script "$3" \
        --screenshot "$1" >/dev/null 2>&1
}
# The two ends of a level play minutes of game time, every frame drawn: they run alongside.
shoot "$here/level_failed.png" 1 "$here/scripts/level_failed.script" &
failed=$!
shoot "$here/level_complete.png" 1 "$here/scripts/level_complete.script" &
complete=$!
shoot "$here/menu.png" 0 "$here/scripts/menu.script"
shoot "$here/menu_rackets.png" 0 "$here/scripts/menu_shop.script"
shoot "$here/menu_stake.png" 0 "$here/scripts/menu_stake_locked.script"
# A first run and a name in other scripts, each from a fresh profile.
for pair in menu_name_entry:menu_first_run menu_cyrillic:menu_cyrillic; do
    name=${pair%%:*} script=${pair#*:}
    rm -rf "$work/fresh-$name"
    SDL_VIDEODRIVER=offscreen "$game" --window --data "$work/fresh-$name" --scene 0 --script "$here/scripts/$script.script" \
        --screenshot "$here/$name.png" >/dev/null 2>&1
done
shoot "$here/level_select.png" 1 "$here/scripts/level_select.script"
for name in loading rally pause serve_cue hit_burst ball_shadow; do
    shoot "$here/$name.png" 1 "$here/scripts/$name.script"
done
# The strip: the rally script stopped a quarter of a second later each time.
frames=""
for i in 0 1 2 3 4; do
    sed "s/^seconds .*/seconds $(echo "5 + 0.25 * $i" | bc)/" "$here/scripts/rally.script" >"$work/strip.script"
    shoot "$work/strip$i.png" 1 "$work/strip.script"
    frames="$frames $work/strip$i.png"
done
# shellcheck disable=SC2086
python3 "$here/join_strip.py" 4 "$here/rally_strip.png" $frames
# The designs bought in the menu, in use: the Orange Dots racket (4) on the Park Green table (1).
python3 - "$work/profile/profile.db" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
for key, value in [(b"isSelectRacket", 4), (b"isSelectTable", 1)]:
    db.execute("INSERT OR REPLACE INTO entries (key, value) VALUES (?, ?)", (key, value))
db.commit()
PY
shoot "$here/match_bought_designs.png" 1 "$here/scripts/rally.script"
wait "$failed" "$complete"
