#!/usr/bin/env bash
# build_libs.sh: builds the libraries of the browser version with emscripten from Debian's own
# source packages (SDL2 with its emscripten back end, SDL_mixer, SQLite, Bullet, Dear ImGui) and
# prints the folder they are installed in (include/, lib/, lib/pkgconfig/).
#
# The result is cached outside any clone, keyed by the compiler's and the packages' versions
# and by the recipe's number below, because a fresh clone of the same machine (CI's) must not
# spend SDL's configure time again. RALLY_WEB_LIBS_CACHE moves the cache (default:
# ~/.cache/rallyfield/web-libs).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
jobs=${RALLY_JOBS:-3}
cache_root=${RALLY_WEB_LIBS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/rallyfield/web-libs}

# Debian's emscripten finds its JavaScript tools (acorn) through NODE_PATH.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

say() { printf 'web libs: %s\n' "$*" >&2; }

# The binary package whose version stands for each source package (same upstream, same patches).
declare -A stands_for=(
  [libsdl2]=libsdl2-dev [libsdl2-mixer]=libsdl2-mixer-dev [sqlite3]=libsqlite3-dev
  [bullet]=libbullet-dev [imgui]=libimgui-dev
)
sources=(libsdl2 libsdl2-mixer sqlite3 bullet imgui)
# Raise it whenever a change below builds the libraries differently.
recipe=1

candidate() {
  apt-cache policy "$1" 2>/dev/null | sed -n 's/^ *Candidate: *//p' | sed 's/+b[0-9]*$//'
}

key_text() {
  emcc --version | head -n 1
  local s
  for s in "${sources[@]}"; do
    printf '%s %s\n' "$s" "$(candidate "${stands_for[$s]}")"
  done
  echo "recipe $recipe"
}
key=$(key_text | sha256sum | cut -c1-16)
prefix=$cache_root/$key

# pkg-config files that name each archive by its full path: emcc reads "-lSDL2" as a request for
# its own SDL port, which it would try to download.
write_pkgconfig() {
  local dir=$prefix/lib/pkgconfig name
  mkdir -p "$dir"
  rm -f "$dir"/*.pc
  pc() {   # pc NAME VERSION CFLAGS ARCHIVE...
    local name=$1 version=$2 cflags=$3
    shift 3
    {
      echo "Name: $name"
      echo "Description: $name for the browser build"
      echo "Version: $version"
      echo "Libs: $*"
      echo "Cflags: $cflags"
    } >"$dir/$name.pc"
  }
  local inc=$prefix/include lib=$prefix/lib
  pc sqlite3 "$(cat "$prefix/versions.sqlite3")" "-I$inc" "$lib/libsqlite3.a"
  pc bullet "$(cat "$prefix/versions.bullet")" "-I$inc/bullet" \
    "$lib/libBulletDynamics.a" "$lib/libBulletCollision.a" "$lib/libLinearMath.a"
  pc sdl2 "$(cat "$prefix/versions.libsdl2")" "-I$inc/SDL2" "$lib/libSDL2.a"
  pc SDL2_mixer "$(cat "$prefix/versions.libsdl2-mixer")" "-I$inc/SDL2" "$lib/libSDL2_mixer.a"
  pc imgui "$(cat "$prefix/versions.imgui")" "-I$inc/imgui -I$inc" "$lib/libimgui.a"
}

if [[ -f $prefix/complete ]]; then
  write_pkgconfig
  echo "$prefix"
  exit 0
fi

say "building the libraries once into $prefix (SDL's configure takes several minutes)"
rm -rf "$prefix"
mkdir -p "$prefix/include" "$prefix/lib/pkgconfig"
work=$(mktemp -d "${TMPDIR:-/tmp}/rally-web-libs.XXXXXX")
trap 'rm -rf "$work"' EXIT
log=$work/log
"$here/fetch_sources.sh" "$work/src" "${sources[@]}"
src_dir() { find "$work/src" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | head -n 1; }
key_text >"$work/versions"

# run LABEL COMMAND...: runs a step with its output in the log, shown only when it fails.
run() {
  local label=$1
  shift
  if ! "$@" >>"$log" 2>&1; then
    tail -n 40 "$log" >&2
    say "$label failed"
    exit 1
  fi
}

# compile_all OUT-ARCHIVE COMPILER FLAGS... -- SOURCES...: compiles in parallel into one archive.
# The flags go through a response file, quoted, so that values such as "<stb/stb_truetype.h>"
# survive; objects are numbered, as files of one name sit in several folders.
compile_all() {
  local archive=$1 compiler=$2
  shift 2
  local objects=$work/obj/$(basename "$archive" .a)
  mkdir -p "$objects"
  : >"$objects/flags"
  while [[ $1 != -- ]]; do
    printf '"%s"\n' "${1//\"/\\\"}" >>"$objects/flags"
    shift
  done
  shift
  printf '%s\n' "$@" | nl -w1 -s' ' >"$objects/list"
  # shellcheck disable=SC2016
  if ! xargs -P "$jobs" -L 1 sh -c '"$0" "@$1" -c "$3" -o "$2.o"' "$compiler" "$objects/flags" \
      < <(sed "s|^\([0-9]*\) |$objects/\1 |" "$objects/list") >>"$log" 2>&1; then
    tail -n 40 "$log" >&2
    say "compiling $(basename "$archive") failed"
    exit 1
  fi
  run "archiving $(basename "$archive")" emar rcs "$archive" "$objects"/*.o
}

opt=(-O2)

# --- SQLite: the amalgamation, made with the source's own tool, threads off ----------------------
sqlite=$(src_dir sqlite3)
say "SQLite from $(basename "$sqlite")"
mkdir -p "$work/sqlite-native"
(cd "$work/sqlite-native" && run "SQLite's configure" "$sqlite/configure" --disable-tcl --disable-readline &&
  run "SQLite's amalgamation" make sqlite3.c)
compile_all "$prefix/lib/libsqlite3.a" emcc "${opt[@]}" -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
  -DSQLITE_DEFAULT_MEMSTATUS=0 -- "$work/sqlite-native/sqlite3.c"
cp "$work/sqlite-native/sqlite3.h" "$sqlite/src/sqlite3ext.h" "$prefix/include/"

# --- Bullet: the three libraries the game uses, single precision as in Debian's package -------------
bullet=$(src_dir bullet)
say "Bullet from $(basename "$bullet")"
for part in LinearMath BulletCollision BulletDynamics; do
  mapfile -t files < <(find "$bullet/src/$part" -name '*.cpp' | sort)
  compile_all "$prefix/lib/lib$part.a" em++ "${opt[@]}" -DSKIP_SOFT_BODY_MULTI_BODY_DYNAMICS_WORLD \
    -I"$bullet/src" -Wno-everything -- "${files[@]}"
done
mkdir -p "$prefix/include/bullet"
(cd "$bullet/src" && find . -name '*.h' -exec cp --parents {} "$prefix/include/bullet/" \;)

# --- SDL2 with its emscripten back end, static, threads off ---------------------------------------
sdl=$(src_dir libsdl2)
say "SDL2 from $(basename "$sdl") (its configure is the slow part)"
run "SDL's configure" emcmake cmake -S "$sdl" -B "$work/sdl-build" -DCMAKE_BUILD_TYPE=Release \
  -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_THREADS=OFF -DSDL_TEST=OFF -DCMAKE_INSTALL_PREFIX="$prefix"
run "SDL's build" cmake --build "$work/sdl-build" -j "$jobs"
run "SDL's install" cmake --install "$work/sdl-build"

# --- SDL_mixer with every codec off: the game hands it raw PCM only ----------------------------------
mixer=$(src_dir libsdl2-mixer)
say "SDL_mixer from $(basename "$mixer")"
mapfile -t files < <(ls "$mixer"/src/*.c "$mixer"/src/codecs/*.c | sort)
compile_all "$prefix/lib/libSDL2_mixer.a" emcc "${opt[@]}" -I"$prefix/include/SDL2" -I"$mixer/include" \
  -I"$mixer/src" -I"$mixer/src/codecs" -Wno-everything -- "${files[@]}"
cp "$mixer/include/SDL_mixer.h" "$prefix/include/SDL2/"

# --- Dear ImGui with its SDL2 and OpenGL3 back ends, fonts through stb as in Debian's package -------
imgui=$(src_dir imgui)
say "Dear ImGui from $(basename "$imgui")"
mkdir -p "$prefix/include/stb"
cp /usr/include/stb/stb_rect_pack.h /usr/include/stb/stb_truetype.h /usr/include/stb/stb_image_write.h \
  "$prefix/include/stb/"
cat >"$work/stb_parts.c" <<'C'
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
C
compile_all "$prefix/lib/libimgui.a" em++ "${opt[@]}" -I"$imgui" -I"$prefix/include" -I"$prefix/include/SDL2" \
  -DIMGUI_DISABLE_STB_RECT_PACK_IMPLEMENTATION '-DIMGUI_STB_RECT_PACK_FILENAME=<stb/stb_rect_pack.h>' \
  -DIMGUI_DISABLE_STB_TRUETYPE_IMPLEMENTATION '-DIMGUI_STB_TRUETYPE_FILENAME=<stb/stb_truetype.h>' \
  -xc++ -- "$imgui"/imgui.cpp "$imgui"/imgui_draw.cpp "$imgui"/imgui_tables.cpp "$imgui"/imgui_widgets.cpp \
  "$imgui"/misc/cpp/imgui_stdlib.cpp "$imgui"/backends/imgui_impl_sdl.cpp "$imgui"/backends/imgui_impl_opengl3.cpp \
  "$work/stb_parts.c"
mkdir -p "$prefix/include/imgui/backends"
cp "$imgui"/*.h "$imgui"/misc/cpp/imgui_stdlib.h "$prefix/include/imgui/"
cp "$imgui"/backends/imgui_impl_sdl.h "$imgui"/backends/imgui_impl_opengl3.h \
  "$imgui"/backends/imgui_impl_opengl3_loader.h "$prefix/include/imgui/backends/"

cp "$work/versions" "$prefix/versions"
for s in "${sources[@]}"; do
  (cd "$(src_dir "$s")" && dpkg-parsechangelog -S Version) >"$prefix/versions.$s"
done
touch "$prefix/complete"
write_pkgconfig
say "done"
echo "$prefix"
