#!/usr/bin/env bash
# Builds the packages (nestfall, the program; nestfall-data, the shared data;
# nestfall-dbgsym, the debug symbols), checks them the way Debian does (lintian,
# desktop-file-validate, appstreamcli), unpacks both into a temporary root and
# plays the unpacked game headless with nothing but its own data. Lintian errors
# and warnings fail.
#
# As root it also installs both packages for real with apt, plays the installed
# game as an ordinary user, removes them again and checks that /usr and /etc are as
# they were (NF_PACKAGE_TEST_APT=0 leaves that out, =1 insists on it). Runs of that
# step on one machine take turns. A staged `cmake --install` and the uninstall
# target are checked to leave nothing behind.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=${JOBS:-$(nproc)}
# The build to package: the package preset by default; CI passes NF_PACKAGE_PRESET=ci,
# whose build is laid out and hardened alike, so the game is not compiled again.
preset=${NF_PACKAGE_PRESET:-package}
build="build/$preset"

cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$jobs" --target nestfall nf_docs
rm -f "$build"/nestfall*.deb "$build"/nestfall*.ddeb
(cd "$build" && cpack -G DEB >/dev/null)
arch=$(dpkg --print-architecture)
prog=$(ls "$build"/nestfall_*_"$arch".deb)
data=$(ls "$build"/nestfall-data_*_all.deb)
dbgsym=$(ls "$build"/nestfall-dbgsym_*_"$arch".ddeb)

fail() { echo "package-test: FAILED: $*" >&2; exit 1; }

for deb in "$prog" "$data" "$dbgsym"; do
    printf 'package-test: built %s: %s bytes, %s KB installed\n' "$deb" "$(stat -c %s "$deb")" \
        "$(dpkg-deb -f "$deb" Installed-Size)"
done
version=$(dpkg-deb -f "$prog" Version)
[[ $(dpkg-deb -f "$data" Architecture) == all ]] || fail "nestfall-data is not Architecture: all"
dpkg-deb -f "$prog" Depends | grep -q "nestfall-data (= $version)" || fail "nestfall does not depend on its data"
dpkg-deb -f "$prog" Depends

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# No file may be in both packages: dpkg would refuse the second.
dpkg-deb -c "$prog" | awk '$1 !~ /^d/ {print $6}' | sort >"$tmp/prog.files"
dpkg-deb -c "$data" | awk '$1 !~ /^d/ {print $6}' | sort >"$tmp/data.files"
shared=$(comm -12 "$tmp/prog.files" "$tmp/data.files")
[[ -z $shared ]] || fail "files in both packages: $shared"
grep -q '^\./usr/share/nestfall/' "$tmp/prog.files" && fail "the program package holds shared data"
# Music and voices as Ogg Vorbis, short effects as WAV.
grep -q '/Audio/BGM/BGM_Title\.ogg$' "$tmp/data.files" || fail "no Ogg music in nestfall-data"
grep -q '/Audio/BGM/.*\.wav$' "$tmp/data.files" && fail "PCM music in nestfall-data"
dpkg -x "$prog" "$tmp/root"
dpkg -x "$data" "$tmp/root"
usr="$tmp/root/usr"

# The files a desktop and man expect.
for f in games/nestfall share/applications/com.tovarin.Nestfall.desktop \
         share/metainfo/com.tovarin.Nestfall.metainfo.xml share/man/man6/nestfall.6.gz \
         share/icons/hicolor/48x48/apps/nestfall.png share/icons/hicolor/256x256/apps/nestfall.png \
         share/doc/nestfall/copyright share/doc/nestfall/third-party/SDL2.txt \
         share/doc/nestfall-data/copyright \
         share/nestfall/data/game.json share/nestfall/input/bindings.json; do
    [[ -e "$usr/$f" ]] || fail "missing /usr/$f"
done
desktop-file-validate "$usr/share/applications/com.tovarin.Nestfall.desktop" || fail "desktop entry"
grep -qx 'Exec=nestfall' "$usr/share/applications/com.tovarin.Nestfall.desktop" || fail "desktop Exec"
appstreamcli validate --no-net "$usr/share/metainfo/com.tovarin.Nestfall.metainfo.xml" || fail "metainfo"
if command -v man >/dev/null; then
    if man -l "$usr/share/man/man6/nestfall.6.gz" 2>&1 >/dev/null | grep .; then fail "man page warnings"; fi
fi
zcat "$usr/share/man/man6/nestfall.6.gz" | grep -q '^\.SH OPTIONS' || fail "man page has no options"

# Lintian: errors and warnings fail; information tags are printed for the release note.
for deb in "$prog" "$data"; do
    lintian_out=$(lintian --allow-root --display-info --tag-display-limit 0 "$deb" || true)
    echo "$lintian_out" | sed "s|^|lintian $(basename "$deb"): |"
    if echo "$lintian_out" | grep -q '^[EW]:'; then fail "lintian errors or warnings on $deb"; fi
    if echo "$lintian_out" | grep -q 'arch-dep-package-has-big-usr-share'; then fail "big /usr/share in $deb"; fi
done

# The debug symbols: the shipped program is stripped, and the debug package holds
# its symbols under its build id, where gdb looks for them.
build_id=$(readelf -n "$usr/games/nestfall" | sed -n 's/.*Build ID: \([0-9a-f]*\).*/\1/p')
[[ -n $build_id ]] || fail "the program has no build id"
readelf -S "$usr/games/nestfall" | grep -q '\.debug_info' && fail "the program is not stripped"
dpkg -x "$dbgsym" "$tmp/dbg"
debug_file="$tmp/dbg/usr/lib/debug/.build-id/${build_id:0:2}/${build_id:2}.debug"
[[ -f $debug_file ]] || fail "no debug file for build id $build_id"
if command -v gdb >/dev/null; then
    gdb -batch -nx -iex "set debug-file-directory $tmp/dbg/usr/lib/debug" -ex 'info line main' \
        "$usr/games/nestfall" 2>&1 | grep -q 'main.cpp' || fail "gdb finds no source lines through the debug package"
fi
# Built with the source folder mapped away: no path of the build machine inside.
if grep -qF "$root" "$usr/games/nestfall" "$debug_file"; then fail "the build folder's path is in the program"; fi
echo "package-test: the debug symbols match build id $build_id"

# Plays headless with the data of the package only, never the build tree's.
play() {  # play GAME HOME [runner...]
    local game=$1 home=$2
    shift 2
    local out
    out=$("$@" env -u NF_ASSET_DIR HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" \
          XDG_STATE_HOME="$home/state" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
          "$game" --verbose --headless --autoplay --frames 400 --seed 5 2>&1) || fail "the game exited with $?: $out"
    echo "$out" | grep -q 'Ran 400 frames' || fail "the game did not run 400 frames: $out"
    if echo "$out" | grep -q '^\[error\]'; then fail "errors while playing: $out"; fi
    [[ -f "$home/data/Tovarin/Nestfall/prefs.sqlite3" ]] || fail "no save in the user's data folder"
}
mkdir -p "$tmp/home"
play "$usr/games/nestfall" "$tmp/home"
echo "package-test: the unpacked game played 400 frames"
"$usr/games/nestfall" --version

# `cmake --install` into a staging root, then the uninstall target: nothing is left.
DESTDIR="$tmp/staged" cmake --install "$build" >/dev/null
[[ -x $(find "$tmp/staged" -path '*/games/nestfall' | head -n 1) ]] || fail "cmake --install put no game in place"
DESTDIR="$tmp/staged" cmake --build "$build" --target uninstall >/dev/null
left=$(find "$tmp/staged" ! -type d)
[[ -z $left ]] || fail "the uninstall target left: $left"
echo "package-test: cmake --install and the uninstall target leave nothing behind"

apt_step=${NF_PACKAGE_TEST_APT:-$([[ $(id -u) == 0 ]] && echo 1 || echo 0)}
if [[ $apt_step == 0 ]]; then
    echo "package-test: not installed with apt (that step needs root; NF_PACKAGE_TEST_APT=0 skips it)"
fi
if [[ $apt_step == 1 ]]; then
    [[ $(id -u) == 0 ]] || fail "NF_PACKAGE_TEST_APT=1 needs root"
    exec 9>/var/lock/nestfall-package-test.lock
    flock 9
    dpkg -s nestfall >/dev/null 2>&1 && fail "nestfall is already installed here; remove it first"
    snapshot() { find /usr /etc -xdev -printf '%p %y %s %m\n' 2>/dev/null | sort; }
    snapshot >"$tmp/before"
    apt_get() { DEBIAN_FRONTEND=noninteractive apt-get -y -q -o DPkg::Lock::Timeout=300 "$@"; }
    apt_get install --no-install-recommends "./$prog" "./$data" >"$tmp/apt.log" 2>&1 ||
        fail "apt install: $(cat "$tmp/apt.log")"
    user_home=$(mktemp -d)
    chown nobody "$user_home"
    play /usr/games/nestfall "$user_home" setpriv --reuid=nobody --regid=nogroup --clear-groups
    rm -rf "$user_home"
    echo "package-test: the installed game played 400 frames as an ordinary user"
    apt_get purge nestfall nestfall-data >"$tmp/apt.log" 2>&1 || fail "apt purge: $(cat "$tmp/apt.log")"
    snapshot >"$tmp/after"
    if ! diff "$tmp/before" "$tmp/after" >"$tmp/diff"; then
        fail "installing and removing changed /usr or /etc: $(cat "$tmp/diff")"
    fi
    echo "package-test: installed with apt, removed, /usr and /etc as they were"
fi
echo "package-test: passed"
