#!/usr/bin/env bash
# fetch_sources.sh DEST PACKAGE...: unpacks the Debian source packages into DEST, one folder
# each, using a private apt configuration whose sources are this machine's own apt sources
# turned into deb-src entries (same addresses), so no address is written anywhere. The private
# configuration lives in a temporary folder and is removed on exit; the system's apt state is
# left untouched.
set -euo pipefail
dest=$1
shift
mkdir -p "$dest"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/sources.list.d" "$work/lists/partial" "$work/cache/archives/partial"

# One-line sources: "deb [opts] URI SUITE COMPONENTS" -> "deb-src ...".
for list in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [[ -f $list ]] || continue
  sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$list" >>"$work/sources.list.d/src.list"
done
# deb822 sources: every stanza whose Types has deb gets Types: deb-src.
for file in /etc/apt/sources.list.d/*.sources; do
  [[ -f $file ]] || continue
  awk '
    /^Types:/ { if ($0 ~ /[[:space:]]deb([[:space:]]|$)/) { print "Types: deb-src"; keep = 1 } else { keep = 0; skip = 1 } next }
    /^[[:space:]]*$/ { if (!skip) print; skip = 0; next }
    { if (!skip) print }
  ' "$file" >"$work/sources.list.d/$(basename "$file")"
done

apt_private=(
  -o "Dir::Etc::SourceList=$work/sources.list.d/src.list"
  -o "Dir::Etc::SourceParts=$work/sources.list.d"
  -o "Dir::State::Lists=$work/lists"
  -o "Dir::Cache=$work/cache"
  -o "APT::Sandbox::User=root"
  -q
)
touch "$work/sources.list.d/src.list"
apt-get "${apt_private[@]}" update >"$work/update.log" 2>&1 || { tail -n 20 "$work/update.log" >&2; exit 1; }
cd "$dest"
for package in "$@"; do
  apt-get "${apt_private[@]}" source --only-source "$package" >"$work/source.log" 2>&1 ||
    { tail -n 20 "$work/source.log" >&2; exit 1; }
done
