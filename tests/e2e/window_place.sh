#!/bin/sh
# The window under a window manager: a first window fits the work area with its
# frame and carries the desktop entry's class, the mode and size the player leaves
# are there after a restart, and a scene change does not undo them.
#   window_place.sh NESTFALL
# Exits 77 (skipped) when xvfb-run, xdotool, xwininfo, xprop or openbox is missing.
# Every check waits for a state (a log line, a file, the window's geometry), with
# a time limit, never for a fixed time.
set -u
game=${1:?usage: window_place.sh NESTFALL}
for tool in xvfb-run xdotool xwininfo xprop openbox; do
    command -v "$tool" >/dev/null 2>&1 || { echo "skip: $tool is missing"; exit 77; }
done
work=$(mktemp -d "${TMPDIR:-/tmp}/nf-place-XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT

cat >"$work/run.sh" <<'RUN'
#!/bin/sh
# run.sh GAME WORK SCREEN: the checks of one X screen, with openbox.
set -u
game=$1 work=$2/$3 screen=$3
mkdir -p "$work"
sw=${screen%x*} sh=${screen#*x}
failures=0
fail() { echo "FAIL: $screen: $*" >&2; failures=$((failures + 1)); }
# until SECONDS COMMAND...: true once the command succeeds, false after the time.
until_ok() {
    limit=$(($(date +%s) + $1)); shift
    while ! "$@" >/dev/null 2>&1; do
        [ "$(date +%s)" -ge "$limit" ] && return 1
        sleep 0.1
    done
}
has_line() { grep -q "$2" "$1" 2>/dev/null; }
# The client area: W H X Y.
geometry() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
        /Width:/{w=$2} /Height:/{h=$2} END{print w, h, x, y}'
}
is_size() { [ "$(geometry "$1" | cut -d' ' -f1-2)" = "$2" ]; }
not_size() { ! is_size "$1" "$2"; }
start() {  # start NAME ARGS...: the game in the background, its window id in $wid
    name=$1; shift
    SDL_AUDIODRIVER=dummy "$game" --save-dir "$work/$name" "$@" >"$work/$name.out" 2>&1 &
    pid=$!
    until_ok 30 has_line "$work/$name/nestfall.log" "\[info\] Window: " ||
        { fail "$name: no window line ($(tail -n 3 "$work/$name.out"))"; return 1; }
    wid=$(xdotool search --sync --onlyvisible --class com.tovarin.Nestfall | head -n 1)
}
stop() {  # a quit as the desktop asks for one; waits for the saved place
    kill -TERM "$pid"
    wait "$pid"
    until_ok 10 has_line "$work/$1/nestfall.log" "Window place saved" || fail "$1: the place was not saved"
}

# Margins stand for a desktop's dock and panel: the work area is smaller than the
# screen and starts off its corner, enough that a window sized or placed by the
# whole screen fails the checks below.
cat >"$work/rc.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <margins><top>0</top><bottom>160</bottom><left>120</left><right>0</right></margins>
</openbox_config>
XML
openbox --config-file "$work/rc.xml" >/dev/null 2>&1 &
wm=$!
# A window made while the window manager starts up may never be mapped.
ax=120 ay=0 aw=$((sw - 120)) ah=$((sh - 160))
wm_ready() { xprop -root _NET_WORKAREA | grep -q "= $ax, $ay, $aw, $ah"; }
until_ok 30 wm_ready || { echo "FAIL: openbox did not start ($(xprop -root _NET_WORKAREA))" >&2; exit 1; }

# 1. --windowed, nothing remembered: 16:9, about 80% of the work area, the frame
# and its title bar inside the work area.
if start first --windowed; then
    until_ok 10 has_line "$work/first/nestfall.log" "Window: .* frame [1-9]" ||
        fail "first: frame never known ($(grep -v debug "$work/first/nestfall.log"))"
    set -- $(geometry "$wid")
    w=$1 h=$2 x=$3 y=$4
    set -- $(xprop -id "$wid" _NET_FRAME_EXTENTS | tr -d ',' | awk '{print $3, $4, $5, $6}')
    left=$1 right=$2 top=$3 bottom=$4
    echo "first window: ${w}x${h} at $x,$y, frame $left $right $top $bottom, work area ${aw}x${ah}"
    [ "$top" -gt 0 ] || fail "first: no title bar"
    # The desktop entry's id, so a desktop matches the window to its menu entry.
    xprop -id "$wid" WM_CLASS | grep -q '= "com.tovarin.Nestfall", "com.tovarin.Nestfall"$' ||
        fail "first: $(xprop -id "$wid" WM_CLASS)"
    [ $((x - left)) -ge "$ax" ] && [ $((y - top)) -ge "$ay" ] && [ $((x + w + right)) -le $((ax + aw)) ] &&
        [ $((y + h + bottom)) -le $((ay + ah)) ] ||
        fail "first: the frame leaves the ${aw}x${ah} work area at $ax,$ay (${w}x${h} at $x,$y)"
    [ $((w * 9 - h * 16)) -le 16 ] && [ $((h * 16 - w * 9)) -le 16 ] || fail "first: ${w}x${h} is not 16:9"
    # About 80% of the work area, on the side that limits it.
    if [ $((aw * 9)) -le $((ah * 16)) ]; then side=$w whole=$aw; else side=$h whole=$ah; fi
    [ $((side * 100)) -ge $((whole * 70)) ] && [ $((side * 100)) -le $((whole * 82)) ] ||
        fail "first: ${w}x${h} is not about 80% of the ${aw}x${ah} work area ($(grep -i window "$work/first/nestfall.log"))"
    stop first
fi

# 2. The game's own full screen on a first start; F11 to a window the player then
# sizes and moves; the next start comes back so, and keeps it through scene changes.
if [ "$screen" = 1920x1080 ] && start again; then
    until_ok 20 is_size "$wid" "$sw $sh" || fail "again: the first start is not full screen"
    xdotool key --window "$wid" F11
    until_ok 20 not_size "$wid" "$sw $sh" || fail "again: F11 left full screen on"
    xdotool windowsize "$wid" 960 540
    until_ok 20 is_size "$wid" "960 540" || fail "again: the window did not take 960x540"
    xdotool windowmove "$wid" 300 200
    until_ok 20 sh -c "xwininfo -id $wid | grep -q 'Absolute upper-left X:  30[0-9]'" || fail "again: not moved"
    left=$(geometry "$wid")
    stop again
    grep -q '"mode":"window"' "$work/again/window.json" || fail "again: $(cat "$work/again/window.json")"
    if start again --autoplay; then
        until_ok 20 has_line "$work/again/nestfall.log" "Window: 960x540 .*as the last run left it" ||
            fail "again: not reopened at 960x540 ($(grep 'Window' "$work/again/nestfall.log"))"
        # The bot starts a game: the title, the loading screen, then the game.
        until_ok 60 has_line "$work/again/nestfall.log" "Scene 2 " || fail "again: the game never started"
        until_ok 5 is_size "$wid" "960 540" || fail "again: the window is now $(geometry "$wid")"
        now=$(geometry "$wid")
        [ "$now" = "$left" ] || fail "again: left at $left, back at $now"
        echo "restarted window: $now"
        stop again
    fi
fi
kill "$wm"
exit $failures
RUN

failures=0
for screen in ${NF_PLACE_SCREENS:-1920x1080 1080x1920}; do
    timeout 120 xvfb-run -a -s "-screen 0 ${screen}x24" sh "$work/run.sh" "$game" "$work" "$screen"
    rc=$?
    [ $rc -eq 0 ] || { echo "FAIL: $screen: $rc checks failed" >&2; failures=$((failures + 1)); }
done
exit $failures
