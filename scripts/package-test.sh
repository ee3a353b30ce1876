#!/usr/bin/env bash
# Builds the .deb, checks it the way Debian does (lintian, desktop-file-validate,
# appstreamcli), unpacks it into a temporary root and plays the unpacked game
# headless with nothing but its own data. Lintian warnings are listed, not fatal;
# errors are.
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
rm -f "$build"/nestfall_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/nestfall_*.deb)
echo "package-test: built $deb"
dpkg-deb -f "$deb" Depends

fail() { echo "package-test: FAILED: $*" >&2; exit 1; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
dpkg -x "$deb" "$tmp/root"
usr="$tmp/root/usr"

# The files a desktop and man expect.
for f in games/nestfall share/applications/com.tovarin.Nestfall.desktop \
         share/metainfo/com.tovarin.Nestfall.metainfo.xml share/man/man6/nestfall.6.gz \
         share/icons/hicolor/48x48/apps/nestfall.png share/icons/hicolor/256x256/apps/nestfall.png \
         share/doc/nestfall/copyright share/doc/nestfall/third-party/SDL2.txt \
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

# Lintian: errors fail, warnings are printed for the release note.
lintian_out=$(lintian --allow-root --tag-display-limit 0 "$deb" || true)
echo "$lintian_out" | sed 's/^/lintian: /'
if echo "$lintian_out" | grep -q '^E:'; then fail "lintian errors"; fi

# The unpacked game finds its own data beside itself, never the build tree's.
home="$tmp/home"
mkdir -p "$home"
out=$(env -u NF_ASSET_DIR HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" \
      SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
      "$usr/games/nestfall" --verbose --headless --autoplay --frames 400 --seed 5 2>&1) || fail "the game exited with $?: $out"
echo "$out" | grep -q 'Ran 400 frames' || fail "the game did not run 400 frames: $out"
if echo "$out" | grep -q '^\[error\]'; then fail "errors while playing: $out"; fi
[[ -f "$home/data/Tovarin/Nestfall/prefs.sqlite3" ]] || fail "no save in the user's data folder"
echo "package-test: the unpacked game played 400 frames"
"$usr/games/nestfall" --version
echo "package-test: passed"
