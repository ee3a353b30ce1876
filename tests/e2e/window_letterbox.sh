#!/bin/sh
# The game asks for full screen on X screens of other shapes, with and without a
# window manager: the whole 16:9 picture must show, centred, with black bars.
#   window_letterbox.sh NESTFALL
# Exits 77 (skipped) when xvfb-run, xdotool or ImageMagick is missing; the runs
# with a window manager are left out when openbox is missing.
set -u
game=${1:?usage: window_letterbox.sh NESTFALL}
for tool in xvfb-run xdotool import convert; do
    command -v "$tool" >/dev/null 2>&1 || { echo "skip: $tool is missing"; exit 77; }
done
work=$(mktemp -d "${TMPDIR:-/tmp}/nf-letterbox-XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT

cat >"$work/shot.sh" <<SHOT
#!/bin/sh
# shot.sh NAME WM: one full-screen start, one screenshot of the whole X screen.
if [ "\$2" = wm ]; then openbox >/dev/null 2>&1 & wm=\$!; sleep 1; fi
SDL_AUDIODRIVER=dummy "$game" --seed 5 --save-dir "$work/save-\$1" >"$work/\$1.log" 2>&1 &
pid=\$!
xdotool search --sync --onlyvisible --name Nestfall >/dev/null
sleep 3
import -window root "$work/\$1.png"
kill \$pid
[ "\$2" = wm ] && kill \$wm
exit 0
SHOT
chmod +x "$work/shot.sh"

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
wms=none
command -v openbox >/dev/null 2>&1 && wms="none wm"
for size in 1024x768 2400x1080 1080x1920; do
    w=${size%x*}
    h=${size#*x}
    # The largest centred 16:9 rectangle.
    if [ $((w * 9)) -le $((h * 16)) ]; then pw=$w; ph=$((w * 9 / 16)); else ph=$h; pw=$((h * 16 / 9)); fi
    px=$(((w - pw) / 2))
    py=$(((h - ph) / 2))
    for wm in $wms; do
        name=$size-$wm
        timeout 60 xvfb-run -a -s "-screen 0 ${size}x24" "$work/shot.sh" "$name" "$wm" || true
        [ -s "$work/$name.png" ] || { fail "$name: no screenshot ($(tail -n 3 "$work/$name.log" 2>/dev/null))"; continue; }
        # What is not black: the picture. It must be the 16:9 rectangle, give or take
        # the rounding of a pixel or two at its edges.
        box=$(convert "$work/$name.png" -fuzz 4% -bordercolor black -border 1 -trim -format '%w %h %X %Y' info:)
        set -- $box
        bw=$1 bh=$2 bx=$((${3#+} - 1)) by=$((${4#+} - 1))
        near() { [ $(($1 - $2)) -le 3 ] && [ $(($2 - $1)) -le 3 ]; }
        if near "$bw" "$pw" && near "$bh" "$ph" && near "$bx" "$px" && near "$by" "$py"; then
            echo "ok: $name shows the picture at ${bw}x${bh}+${bx}+${by}"
        else
            fail "$name: picture at ${bw}x${bh}+${bx}+${by}, wanted ${pw}x${ph}+${px}+${py}"
        fi
    done
done
exit $failures
