#!/bin/sh
# The gallery in a real window under Xvfb, driven as a player would with xdotool:
# from the title, click the gallery button and pass the loading scene; wait for
# the grid to slide in, open the first picture with Enter, page it with the right
# arrow, go back with Escape; then Escape and Enter on the title button lead back
# to the title through the loading scene. Each step waits for the game to settle
# (window_wait.sh); screenshots tell what happened.
#   window_gallery.sh NESTFALL
# Set NF_SHOT_DIR to keep the screenshots. Exits 77 (skipped) when xvfb-run, xdotool
# or ImageMagick is missing.
set -u
game=${1:?usage: window_gallery.sh NESTFALL}
for tool in xvfb-run xdotool import compare; do
    command -v "$tool" >/dev/null 2>&1 || { echo "skip: $tool is missing"; exit 77; }
done
work=$(mktemp -d -t nf-gallery-XXXXXX) || exit 1
trap 'rm -rf "$work"' EXIT

here=$(cd "$(dirname "$0")" && pwd)
cat >"$work/play.sh" <<PLAY
#!/bin/sh
. "$here/window_wait.sh"
ready="$work/ready"
SDL_AUDIODRIVER=dummy "$game" --windowed --save-dir "$work/save" --ready-file "\$ready" >"$work/game.log" 2>&1 &
pid=\$!
trap 'kill \$pid 2>/dev/null' EXIT
win=\$(xdotool search --sync --onlyvisible --name Nestfall | head -n 1)
shot() { import -window root "$work/\$1.png"; }
await "\$ready" scene=0 state=Title || exit 1
shot title
# The title's gallery button, then any key once the loading bar is full.
xdotool mousemove --window \$win 1320 950 click 1
await "\$ready" scene=1 state=ready || exit 1
xdotool key space
await "\$ready" scene=3 || exit 1
shot grid
xdotool key Return
ask "\$ready" >/dev/null || exit 1
shot picture
xdotool key Right
ask "\$ready" >/dev/null || exit 1
shot paged
xdotool key Escape
ask "\$ready" >/dev/null || exit 1
shot back
xdotool key Escape
ask "\$ready" >/dev/null || exit 1
xdotool key Return
await "\$ready" scene=1 state=ready || exit 1
xdotool key space
await "\$ready" scene=0 state=Title || exit 1
shot title_again
PLAY
chmod +x "$work/play.sh"
timeout 240 xvfb-run -a -s '-screen 0 1920x1080x24' "$work/play.sh" || true

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
# Pixels that differ (beyond 10 % fuzz) between two shots inside a region WxH+X+Y.
differ() {
    compare -fuzz 10% -metric AE -extract "$3" "$work/$1.png" "$work/$2.png" null: 2>&1 | cut -d' ' -f1 |
        awk '{ printf "%d", $1 }'  # large counts come as 1.9e+06
}
for s in title grid picture paged back title_again; do
    [ -s "$work/$s.png" ] || { fail "no screenshot '$s' (log: $(tail -n 5 "$work/game.log" 2>/dev/null))"; exit 1; }
done
if [ -n "${NF_SHOT_DIR:-}" ]; then mkdir -p "$NF_SHOT_DIR" && for s in title grid picture paged back title_again; do cp "$work/$s.png" "$NF_SHOT_DIR/"; done; fi

gallery=$(differ title grid 1920x1080+0+0)
[ "${gallery%.*}" -gt 500000 ] && echo "ok: the gallery button opened the gallery ($gallery pixels)" \
    || fail "no gallery after the title's button ($gallery)"
# The picture covers the middle of the screen: 1216 x 684 around (960, 500).
opened=$(differ grid picture 1200x660+360+170)
[ "${opened%.*}" -gt 300000 ] && echo "ok: the picture viewer opened ($opened pixels)" \
    || fail "no picture viewer ($opened)"
paged=$(differ picture paged 1200x660+360+170)
[ "${paged%.*}" -gt 50000 ] && echo "ok: the right arrow showed the next picture ($paged pixels)" \
    || fail "the picture did not change ($paged)"
back=$(differ grid back 1920x1080+0+0)
[ "${back%.*}" -lt 20000 ] && echo "ok: Escape went back to the grid ($back pixels differ)" \
    || fail "the grid did not come back ($back)"
# The title animates a little (the cursor marker bobs), so allow some change.
home=$(differ title title_again 1920x1080+0+0)
[ "${home%.*}" -lt 100000 ] && echo "ok: the title button led back to the title ($home pixels differ)" \
    || fail "not back at the title ($home)"
exit $failures
