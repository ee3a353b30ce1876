#!/usr/bin/env bash
# Builds the browser version of the game into build/web/site/ (index.html, nestfall.js,
# nestfall.wasm, nestfall.data) from Debian packages alone:
#
#   scripts/web.sh              install what is missing, build the libraries once, build the site
#   scripts/web.sh serve [PORT] build if needed, then serve the site on 127.0.0.1 (default 8080)
#   scripts/web.sh tests        also build the unit tests for node (build/web/tests/)
#
# SDL2, SDL2_mixer, SDL2_ttf (with freetype), SDL2_image, Box2D, SQLite and GoogleTest
# are built for wasm32 from Debian's source packages, fetched through a private apt
# configuration under build/web/deps/apt (the machine's own apt sources stay as they
# are). Built libraries are cached under build/web/deps/, so a second run only
# rebuilds the game. Environment: JOBS (default: all cores).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
out=$root/build/web
deps=$out/deps
prefix=$deps/prefix
jobs=${JOBS:-$(nproc)}
mode=${1:-build}

log() { echo "web: $*"; }

case "$mode" in
build | serve | tests) ;;
*)
    echo "usage: scripts/web.sh [build | serve [PORT] | tests]" >&2
    exit 2
    ;;
esac

if [[ $mode == serve && -f $out/site/index.html && -f $out/site/nestfall.wasm ]]; then
    port=${2:-8080}
    log "serving build/web/site on http://127.0.0.1:$port/ (Ctrl+C stops)"
    exec python3 "$root/scripts/web-serve.py" "$out/site" "$port"
fi

"$root/scripts/install-deps.sh"
# A node and npm of the machine's own (another vendor's nodejs, say) are used as they are:
# Debian's npm would not install beside them.
web_list=$(mktemp)
trap 'rm -f "$web_list"' EXIT
if command -v node >/dev/null && command -v npm >/dev/null; then
    grep -vxE 'nodejs|npm' "$root/scripts/packages-web.txt" >"$web_list"
else
    cp "$root/scripts/packages-web.txt" "$web_list"
fi
"$root/scripts/install-deps.sh" "$web_list"
# emcc's JavaScript optimiser needs Debian's acorn, which node does not find by itself.
export NODE_PATH=/usr/share/nodejs
mkdir -p "$deps/src" "$deps/stamps" "$prefix"

# --- Source packages through apt, without touching the machine's sources -----------
apt_dir=$deps/apt
apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o Dir::Etc::SourceParts=/dev/null
    -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
    -o "Dir::State::status=$apt_dir/status" -o APT::Sandbox::User=root)

# deb-src lines for the same mirrors, suites and keyrings as the machine's own deb lines.
write_sources() {
    local codename
    codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
    {
        for f in /etc/apt/sources.list.d/*.sources; do
            [[ -f $f ]] || continue
            awk -v cn="$codename" '
                function flush() {
                    if (types ~ /(^| )deb( |$)/) {
                        n = split(uris, u, " "); m = split(suites, s, " ")
                        for (i = 1; i <= n; i++) for (j = 1; j <= m; j++)
                            if (index(s[j], cn) == 1)
                                printf "deb-src %s%s %s %s\n", (key != "" ? "[signed-by=" key "] " : ""), u[i], s[j], comps
                    }
                    types = uris = suites = comps = key = ""
                }
                /^[ \t]*$/ { flush(); next }
                /^#/ { next }
                { f = $1; sub(/:$/, "", f); $1 = ""; sub(/^ /, "") }
                f == "Types" { types = $0 } f == "URIs" { uris = $0 } f == "Suites" { suites = $0 }
                f == "Components" { comps = $0 } f == "Signed-By" { key = $0 }
                END { flush() }' "$f"
        done
        for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
            [[ -f $f ]] || continue
            grep -E "^deb[[:space:]].*[[:space:]]$codename[[:alnum:]-]*[[:space:]]" "$f" | sed 's/^deb/deb-src/' || true
        done
    } | sort -u
}

fetch_source() { # fetch_source PACKAGE -> prints the unpacked folder
    local pkg=$1
    if [[ -f $deps/src/$pkg-src/.unpacked ]]; then
        echo "$deps/src/$pkg-src"
        return
    fi
    if [[ ! -f $apt_dir/updated ]]; then
        mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
        touch "$apt_dir/status"
        write_sources >"$apt_dir/sources.list"
        [[ -s $apt_dir/sources.list ]] || {
            echo "web: no Debian apt source found to derive deb-src lines from" >&2
            exit 1
        }
        apt-get "${apt_opts[@]}" update -qq >&2
        touch "$apt_dir/updated"
    fi
    mkdir -p "$deps/src/dl-$pkg"
    (cd "$deps/src/dl-$pkg" && apt-get "${apt_opts[@]}" source --download-only -qq "$pkg" >&2)
    rm -rf "$deps/src/$pkg-src"
    (cd "$deps/src/dl-$pkg" && dpkg-source -x ./*.dsc "$deps/src/dl-$pkg/unpacked" >&2)
    mv "$deps/src/dl-$pkg/unpacked" "$deps/src/$pkg-src"
    touch "$deps/src/$pkg-src/.unpacked"
    echo "$deps/src/$pkg-src"
}

# --- Libraries for wasm32 ----------------------------------------------------------
# A library is rebuilt only when its stamp (source version and options) changes.
cmake_lib() { # cmake_lib NAME PACKAGE [cmake options...]
    local name=$1 pkg=$2
    shift 2
    local srcdir stamp want
    srcdir=$(fetch_source "$pkg")
    want="$(basename "$(ls "$deps/src/dl-$pkg"/*.dsc)") $*"
    stamp=$deps/stamps/$name
    if [[ -f $stamp && $(cat "$stamp") == "$want" ]]; then
        return
    fi
    log "building $name for wasm32"
    rm -rf "$deps/build/$name"
    mkdir -p "$deps/build"
    emcmake cmake -S "$srcdir" -B "$deps/build/$name" -G Ninja -Wno-dev \
        -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
        "$@" >"$deps/build/$name.log" 2>&1 || {
        tail -30 "$deps/build/$name.log" >&2
        exit 1
    }
    cmake --build "$deps/build/$name" -j "$jobs" >>"$deps/build/$name.log" 2>&1 &&
        cmake --install "$deps/build/$name" >>"$deps/build/$name.log" 2>&1 || {
        tail -30 "$deps/build/$name.log" >&2
        exit 1
    }
    echo "$want" >"$stamp"
}

build_sqlite() {
    local srcdir stamp want
    srcdir=$(fetch_source sqlite3)
    want="$(basename "$(ls "$deps/src/dl-sqlite3"/*.dsc)") omit-load-extension threadsafe-0"
    stamp=$deps/stamps/sqlite
    if [[ -f $stamp && $(cat "$stamp") == "$want" ]]; then
        return
    fi
    log "building sqlite for wasm32"
    local b=$deps/build/sqlite
    rm -rf "$b"
    mkdir -p "$b"
    # Debian's source has no amalgamation: make it with the host's tools, then compile
    # that one file for wasm32.
    (cd "$b" && "$srcdir/configure" --disable-tcl >"$b.log" 2>&1 && make sqlite3.c >>"$b.log" 2>&1) || {
        tail -30 "$b.log" >&2
        exit 1
    }
    emcc -O2 -c "$b/sqlite3.c" -o "$b/sqlite3.o" -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 \
        -DSQLITE_DEFAULT_MEMSTATUS=0
    mkdir -p "$prefix/lib" "$prefix/include"
    rm -f "$prefix/lib/libsqlite3.a"
    emar rcs "$prefix/lib/libsqlite3.a" "$b/sqlite3.o"
    cp "$b/sqlite3.h" "$srcdir/src/sqlite3ext.h" "$prefix/include/" 2>/dev/null || cp "$b/sqlite3.h" "$prefix/include/"
    echo "$want" >"$stamp"
}

# SDL with only what a page uses: no threads (the main loop runs from the browser's
# animation frame), no haptics, sensors, HID or power.
cmake_lib sdl2 libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF \
    -DSDL_THREADS=OFF -DSDL_HAPTIC=OFF -DSDL_SENSOR=OFF -DSDL_HIDAPI=OFF -DSDL_POWER=OFF \
    -DSDL_LOCALE=OFF -DSDL_MISC=OFF
cmake_lib freetype freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
cmake_lib sdl2_ttf libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
# stb_image reads PNG and miniz writes it: no libpng or zlib to build.
cmake_lib sdl2_image libsdl2-image -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
    -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_JPG=OFF
# Ogg Vorbis through the bundled stb_vorbis; no other codec.
cmake_lib sdl2_mixer libsdl2-mixer -DSDL2MIXER_VORBIS=STB \
    -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
    -DSDL2MIXER_MP3=OFF
cmake_lib box2d box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
build_sqlite
if [[ $mode == tests ]]; then
    cmake_lib googletest googletest -DINSTALL_GTEST=ON -Dgtest_disable_pthreads=ON
fi

# --- The assets, made natively ------------------------------------------------------
# A wasm build of the generator cannot write the host's disk: it runs as a normal program.
log "generating the assets"
# NF_WEB_ASSETS_FROM names the asset folder of a native build of this tree to copy
# instead (CI's web stage takes the ci build's): the same generator makes the same files.
cmake -S "$root" -B "$out/host" -G Ninja -DCMAKE_BUILD_TYPE=Release -DNF_BUILD_TESTS=OFF \
    -DNF_BUILD_BENCH=OFF "-DNF_ASSET_PREBUILT=${NF_WEB_ASSETS_FROM:-}" >/dev/null
cmake --build "$out/host" --target nf_assets -j "$jobs" | { grep -v '^\[' || true; }

# --- The game ----------------------------------------------------------------------
log "building the game"
if [[ $mode == tests ]]; then
    cmake --preset web-tests >/dev/null
    cmake --build --preset web-tests -j "$jobs"
    exit 0
fi
cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs"

# --- The site ----------------------------------------------------------------------
site=$out/site
game=$out/game/app
mkdir -p "$site"
cp "$root/web/index.html" "$site/index.html"
cp "$game/nestfall.js" "$game/nestfall.wasm" "$site/"
icon=$(find "$out/host/assets/icons" -name '*.png' -path '*128x128*' | head -n 1)
[[ -n $icon ]] || icon=$(find "$out/host/assets/icons" -name '*.png' | sort | tail -n 1)
cp "$icon" "$site/icon.png"
# The data package: every asset the game reads, unpacked to /assets before it starts.
# Icons are for desktop menus; the page has its own copy.
packager=$(dirname "$(readlink -f "$(command -v emcc)")")/tools/file_packager.py
[[ -f $packager ]] || packager=/usr/share/emscripten/tools/file_packager.py
# The desktop draws text with Debian's DejaVu Sans from the system; a page has only what it brings.
font=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
[[ -f $font ]] || {
    echo "web: $font is missing (Debian's fonts-dejavu-core)" >&2
    exit 1
}
(cd "$out/host" && python3 "$packager" "$site/nestfall.data" --preload "assets@/assets" \
    "$font@/assets/fonts/DejaVuSans.ttf" \
    --exclude 'assets/icons/*' --exclude '*.stamp' --js-output="$site/nestfall.data.js" --no-node >/dev/null)

if [[ $mode == serve ]]; then
    port=${2:-8080}
    log "serving build/web/site on http://127.0.0.1:$port/ (Ctrl+C stops)"
    exec python3 "$root/scripts/web-serve.py" "$site" "$port"
fi
log "site in build/web/site:"
for f in "$site"/*; do
    printf '  %-18s %10d bytes, %10d gzipped\n' "$(basename "$f")" "$(stat -c %s "$f")" "$(gzip -9c "$f" | wc -c)"
done
