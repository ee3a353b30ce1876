#!/bin/sh
# The game in a real window under Xvfb, played as a player would with xdotool:
# hold the pointer to skip the intro, drag the on-screen joystick, Space to drop,
# Escape to pause and again to resume. Screenshots tell what happened.
#   window_game.sh NESTFALL
# Exits 77 (skipped) when xvfb-run, xdotool or ImageMagick is missing.
set -u
game=${1:?usage: window_game.sh NESTFALL}
for tool in xvfb-run xdotool import compare; do
    command -v "$tool" >/dev/null 2>&1 || { echo "skip: $tool is missing"; exit 77; }
done
work=$(mktemp -d "${TMPDIR:-/tmp}/nf-game-XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT

here=$(cd "$(dirname "$0")" && pwd)
cat >"$work/play.sh" <<PLAY
#!/bin/sh
. "$here/window_wait.sh"
ready="$work/ready"
SDL_AUDIODRIVER=dummy "$game" --windowed --scene 2 --seed 5 --save-dir "$work/save" --ready-file "\$ready" \
    >"$work/game.log" 2>&1 &
pid=\$!
trap 'kill \$pid 2>/dev/null' EXIT
win=\$(xdotool search --sync --onlyvisible --name Nestfall | head -n 1)
shot() { import -window root "$work/\$1.png"; }
# Holding the pointer skips the intro; let go once the game is on.
await "\$ready" scene=2 || exit 1
xdotool mousemove --window \$win 960 540 mousedown 1
await "\$ready" state=Game || exit 1
xdotool mouseup 1
ask "\$ready" >/dev/null || exit 1
shot before
# Drag the joystick right and hold it there for 48 frames (0.8 s of play).
xdotool mousemove --window \$win 185 915 mousedown 1
ask "\$ready" >/dev/null || exit 1
xdotool mousemove --window \$win 330 915
ask "\$ready" 48 >/dev/null || exit 1
xdotool mouseup 1
ask "\$ready" >/dev/null || exit 1
shot moved
# Drop, and let the egg fall for 15 frames.
xdotool key space
ask "\$ready" 15 >/dev/null || exit 1
shot dropped
xdotool key Escape
await "\$ready" state=Menu || exit 1
shot paused
xdotool key Escape
await "\$ready" state=Game || exit 1
shot resumed
kill \$pid
PLAY
chmod +x "$work/play.sh"
timeout 240 xvfb-run -a -s '-screen 0 1920x1080x24' "$work/play.sh" || true

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
# Pixels that differ (beyond 10 % fuzz) between two shots inside a region WxH+X+Y.
differ() {
    compare -fuzz 10% -metric AE -extract "$3" "$work/$1.png" "$work/$2.png" null: 2>&1 | cut -d' ' -f1
}
for s in before moved dropped paused resumed; do
    [ -s "$work/$s.png" ] || { fail "no screenshot '$s' (log: $(tail -n 5 "$work/game.log" 2>/dev/null))"; exit 1; }
done

dropper=$(differ before moved 900x160+500+0)
[ "${dropper%.*}" -gt 1500 ] && echo "ok: the dropper moved ($dropper pixels)" || fail "the dropper did not move ($dropper)"
# The field down to its floor: the egg is in the air, or already landed.
egg=$(differ moved dropped 800x850+560+150)
[ "${egg%.*}" -gt 800 ] && echo "ok: an egg fell ($egg pixels)" || fail "no egg fell ($egg)"
menu=$(differ dropped paused 600x500+660+300)
[ "${menu%.*}" -gt 60000 ] && echo "ok: the pause menu appeared ($menu pixels)" || fail "no pause menu ($menu)"
gone=$(differ dropped resumed 600x500+660+300)
[ "${gone%.*}" -lt $(( ${menu%.*} / 4 )) ] && echo "ok: the pause menu went away ($gone pixels)" \
    || fail "the pause menu stayed ($gone of $menu)"
exit $failures
