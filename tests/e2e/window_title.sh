#!/bin/sh
# The title in a real window under Xvfb, driven as a player would with xdotool:
# the mouse opens the credits and comes back, opens the options and the delete
# popup and closes them; the keys open the character select, equip an outfit and
# start a game through the loading scene. A second run quits from the menu.
#   window_title.sh NESTFALL
# Set NF_SHOT_DIR to keep the screenshots. Exits 77 (skipped) when xvfb-run,
# xdotool or ImageMagick is missing.
set -u
game=${1:?usage: window_title.sh NESTFALL}
for tool in xvfb-run xdotool import compare; do
    command -v "$tool" >/dev/null 2>&1 || { echo "skip: $tool is missing"; exit 77; }
done
work=$(mktemp -d "${TMPDIR:-/tmp}/nf-title-XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT

here=$(cd "$(dirname "$0")" && pwd)
cat >"$work/play.sh" <<PLAY
#!/bin/sh
. "$here/window_wait.sh"
ready="$work/ready"
SDL_AUDIODRIVER=dummy "$game" --verbose --windowed --save-dir "$work/save" --ready-file "\$ready" \
    >"$work/game.log" 2>&1 &
pid=\$!
trap 'kill \$pid 2>/dev/null' EXIT
win=\$(xdotool search --sync --onlyvisible --name Nestfall | head -n 1)
shot() { import -window root "$work/\$1.png"; }
# A click or a key, then the wait for what it leads to (a bare wait: the screen settled).
click() { x=\$1 y=\$2; shift 2; xdotool mousemove --window \$win \$x \$y click 1; settle "\$@"; }
key() { k=\$1; shift; xdotool key \$k; settle "\$@"; }
settle() { if [ \$# -gt 0 ]; then await "\$ready" "\$@"; else ask "\$ready" >/dev/null; fi || exit 1; }
settle scene=0 state=Title
shot title
key Right
shot title_right
key Left
# Credits by the mouse, and back through the loading scene.
click 1680 950 scene=1 state=ready
key space scene=4
shot credits
click 270 970 scene=1 state=ready
key space scene=0 state=Title
shot title_again
# Options by the mouse: the delete popup, its no button, the back button.
click 600 950 state=Option
shot options
click 960 750
shot popup
click 780 690
click 960 865 state=Title
shot options_closed
# The character select by the keys: outfits, equip the second one, play.
key Left
key Return state=CharaSelect
shot charaselect
key Right
shot outfits
key Return state=CharaSelectClothes
key Right
key Return
shot outfit_row
key Down
key Return state=CharaSelect
key Left
key Return scene=1 state=ready
key space scene=2
shot game
kill \$pid
wait \$pid 2>/dev/null

# A second run ends by the quit button: the program leaves by itself.
SDL_AUDIODRIVER=dummy "$game" --verbose --windowed --save-dir "$work/save" --ready-file "\$ready" \
    >"$work/quit.log" 2>&1 &
pid=\$!
win=\$(xdotool search --sync --onlyvisible --name Nestfall | head -n 1)
settle scene=0 state=Title
xdotool mousemove --window \$win 960 950 click 1
if await_exit \$pid; then echo ended >"$work/quit.state"; else echo running >"$work/quit.state"; kill \$pid; fi
wait \$pid; echo \$? >"$work/quit.code"
PLAY
chmod +x "$work/play.sh"
timeout 280 xvfb-run -a -s '-screen 0 1920x1080x24' "$work/play.sh" || true

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
differ() {
    compare -fuzz 10% -metric AE -extract "$3" "$work/$1.png" "$work/$2.png" null: 2>&1 |
        awk '{ printf "%d", $1 }'
}
shots="title title_right credits title_again options popup options_closed charaselect outfits outfit_row game"
for s in $shots; do
    [ -s "$work/$s.png" ] || { fail "no screenshot '$s' (log: $(tail -n 5 "$work/game.log" 2>/dev/null))"; exit 1; }
done
if [ -n "${NF_SHOT_DIR:-}" ]; then mkdir -p "$NF_SHOT_DIR" && for s in $shots; do cp "$work/$s.png" "$NF_SHOT_DIR/"; done; fi

check() {  # name, shot a, shot b, region, more-than, less-than
    n=$(differ "$2" "$3" "$4")
    if [ "$n" -gt "$5" ] && [ "$n" -lt "$6" ]; then echo "ok: $1 ($n pixels)"; else fail "$1 ($n pixels)"; fi
}
check "a right press moves the cursor to the options button" title title_right 800x200+60+830 3000 1000000
check "the credits scene shows" title credits 1920x1080+0+0 300000 10000000
check "the credits' return button comes back to the title" title title_again 1920x1080+0+0 -1 60000
check "the options screen slides up" title_again options 1000x900+460+90 150000 10000000
check "the delete popup opens" options popup 900x480+510+300 60000 10000000
check "the popup's no and the back button close the options, cursor on options" title_right options_closed 1000x900+460+90 -1 20000
check "the character select opens" options_closed charaselect 1920x1080+0+0 500000 10000000
check "the outfits button shows the outfit row" charaselect outfits 1280x560+570+310 20000 10000000
check "the row's cursor and the equip mark move" outfits outfit_row 1280x560+570+310 2000 10000000
check "the game scene follows" charaselect game 1920x1080+0+0 500000 10000000
for line in OnClickCredit OnClickBtnOption OnClickBtnStart; do
    grep -q "$line" "$work/game.log" && echo "ok: logged $line" || fail "no log line $line"
done
[ "$(cat "$work/quit.state" 2>/dev/null)" = ended ] && echo "ok: the quit button ends the program" \
    || fail "the quit button left the program running"
[ "$(cat "$work/quit.code" 2>/dev/null)" = 0 ] && echo "ok: it ends with code 0" \
    || fail "quit exit code $(cat "$work/quit.code" 2>/dev/null)"
grep -q OnClickBtnQuit "$work/quit.log" && echo "ok: logged OnClickBtnQuit" || fail "no log line OnClickBtnQuit"
exit $failures
