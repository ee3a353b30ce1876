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

here=$(cd "$(dirname "$0")" && pwd)
cat >"$work/shot.sh" <<SHOT
#!/bin/sh
# shot.sh NAME WM W H X Y: one full-screen start; screenshots of the whole X screen
# until the picture sits at WxH+X+Y (the window manager and the full-screen switch
# take their time), or the wait ends. Writes the box it found last to NAME.box.
. "$here/window_wait.sh"
ready="$work/ready-\$1"
if [ "\$2" = wm ]; then
    openbox >/dev/null 2>&1 &
    wm=\$!
    # Up once it names its check window on the root window.
    polls=0
    until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
        polls=\$((polls + 1))
        [ \$polls -gt 1800 ] && { echo "openbox did not start" >&2; break; }
        sleep 0.05
    done
fi
SDL_AUDIODRIVER=dummy "$game" --seed 5 --save-dir "$work/save-\$1" --ready-file "\$ready" >"$work/\$1.log" 2>&1 &
pid=\$!
xdotool search --sync --onlyvisible --name Nestfall >/dev/null
await "\$ready" scene=0 state=Title
end=\$((\$(date +%s) + \${NF_WAIT_SECONDS:-90}))
while :; do
    import -window root "$work/\$1.png"
    # What is not black: the picture.
    box=\$(convert "$work/\$1.png" -fuzz 4% -bordercolor black -border 1 -trim -format '%w %h %X %Y' info:)
    echo "\$box" >"$work/\$1.box"
    set -- "\$1" "\$2" "\$3" "\$4" "\$5" "\$6" \$box
    bw=\$7 bh=\$8 bx=\$((\${9#+} - 1)) by=\$((\${10#+} - 1))
    near() { [ \$((\$1 - \$2)) -le 3 ] && [ \$((\$2 - \$1)) -le 3 ]; }
    if near \$bw \$3 && near \$bh \$4 && near \$bx \$5 && near \$by \$6; then break; fi
    [ "\$(date +%s)" -ge \$end ] && break
    ask "\$ready" >/dev/null || break
done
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
        timeout 200 xvfb-run -a -s "-screen 0 ${size}x24" "$work/shot.sh" "$name" "$wm" $pw $ph $px $py || true
        [ -s "$work/$name.box" ] || { fail "$name: no screenshot ($(tail -n 3 "$work/$name.log" 2>/dev/null))"; continue; }
        # The picture must be the 16:9 rectangle, give or take the rounding of a pixel
        # or two at its edges.
        set -- $(cat "$work/$name.box")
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
