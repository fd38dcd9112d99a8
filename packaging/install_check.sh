#!/usr/bin/env bash
# Checks a built .deb as a user would meet it: its dependencies are installable here, it unpacks
# into a throw-away root with every file it promises, and the unpacked game answers --version
# and plays one headless bot game.
#   packaging/install_check.sh DEB VERSION
set -euo pipefail
deb=$1
version=$2
fail() { printf 'install check: %s\n' "$*" >&2; exit 1; }

root=$(mktemp -d)
data=$(mktemp -d)
trap 'rm -rf "$root" "$data"' EXIT

# Every dependency (one of its alternatives) must be a package this machine has or can install.
depends=$(dpkg-deb -f "$deb" Depends)
[[ -n $depends ]] || fail "the package declares no dependencies"
IFS=',' read -ra items <<<"$depends"
for item in "${items[@]}"; do
  found=
  IFS='|' read -ra alternatives <<<"$item"
  for alternative in "${alternatives[@]}"; do
    name=$(sed -E 's/\(.*\)//; s/[[:space:]]//g' <<<"$alternative")
    if dpkg-query -W -f='${db:Status-Abbrev}' "$name" 2>/dev/null | grep -q '^ii' ||
       apt-cache show "$name" >/dev/null 2>&1; then
      found=1
      break
    fi
  done
  [[ -n $found ]] || fail "no package provides the dependency '${item# }'"
done

dpkg-deb -x "$deb" "$root" || fail "dpkg-deb could not unpack $deb"
for file in usr/games/rallyfield usr/games/rallyfield-date-service \
            usr/share/applications/rallyfield.desktop \
            usr/share/icons/hicolor/scalable/apps/rallyfield.svg \
            usr/share/icons/hicolor/256x256/apps/rallyfield.png \
            usr/share/man/man6/rallyfield.6.gz usr/share/man/man6/rallyfield-date-service.6.gz \
            usr/share/doc/rallyfield/copyright usr/share/doc/rallyfield/changelog.gz; do
  [[ -s $root/$file ]] || fail "the package lacks /$file"
done

game=$root/usr/games/rallyfield
answer=$("$game" --version) || fail "rallyfield --version failed"
[[ $answer == "rallyfield $version" ]] || fail "rallyfield --version said '$answer', not 'rallyfield $version'"

stats=$("$game" --headless --seed 1 --data "$data" --bot-games 1) ||
  fail "the unpacked game could not play a headless bot game"
grep -q '"games":1,' <<<"$stats" || fail "the bot game gave no statistics: $stats"
points=$(sed -nE 's/.*"points":([0-9]+),.*/\1/p' <<<"$stats")
((${points:-0} >= 11)) || fail "the bot game ended with too few points: $stats"
printf 'install check: %s unpacks, answers --version and played a game of %s points\n' \
  "${deb##*/}" "$points" >&2
