#!/bin/sh
# End-to-end check of the window back end with the engine demo.
#   window_demo.sh SAMPLES            headless run, no-display message, then a real
#                                      window under Xvfb with a key sent by xdotool
#   window_demo.sh SAMPLES --headless-only
# Exits 77 (skipped) when the window part is asked for and xvfb-run or xdotool is missing.
set -u

game=${1:?usage: window_demo.sh SAMPLES [--headless-only]}
mode=${2:-all}
work=$(mktemp -d "${TMPDIR:-/tmp}/nf-e2e-XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# A PNG that starts with the PNG signature and is not one flat colour.
check_png() {
    file=$1
    what=$2
    if [ ! -s "$file" ]; then
        fail "$what: no screenshot at $file"
        return
    fi
    signature=$(head -c 8 "$file" | od -An -tx1 | tr -d ' \n')
    if [ "$signature" != "89504e470d0a1a0a" ]; then
        fail "$what: $file is not a PNG (starts with $signature)"
        return
    fi
    if command -v identify >/dev/null 2>&1; then
        colours=$(identify -format '%k' "$file" 2>/dev/null || echo 0)
        if [ "${colours:-0}" -lt 50 ]; then
            fail "$what: screenshot looks blank ($colours colours, expected at least 50)"
        else
            echo "ok: $what screenshot has $colours colours"
        fi
    else
        size=$(wc -c <"$file")
        [ "$size" -gt 20000 ] || fail "$what: screenshot only $size bytes, expected a full picture"
    fi
}

# --- headless: real pixels without a window or sound device
if SDL_AUDIODRIVER=dummy "$game" --demo --headless --frames 120 --screenshot "$work/headless.png" \
    >"$work/headless.log" 2>&1; then
    echo "ok: headless demo ran"
else
    fail "headless demo exited with $?: $(cat "$work/headless.log")"
fi
check_png "$work/headless.png" "headless"

# --- no display and no --headless: a clear message and a failure code
if env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$game" --frames 1 >"$work/nodisplay.log" 2>&1; then
    fail "without a display the game should refuse to start"
elif grep -q -- "--headless" "$work/nodisplay.log"; then
    echo "ok: without a display it says so"
else
    fail "without a display the message does not point to --headless: $(cat "$work/nodisplay.log")"
fi

[ "$mode" = "--headless-only" ] && exit $((failures > 0))

# --- a real window under Xvfb, a key sent to it
if ! command -v xvfb-run >/dev/null 2>&1 || ! command -v xdotool >/dev/null 2>&1; then
    echo "skipped: xvfb-run or xdotool is not installed"
    exit 77
fi
cat >"$work/window.sh" <<INNER
#!/bin/sh
unset SDL_VIDEODRIVER
export SDL_AUDIODRIVER=dummy
# The window draws through Mesa, which leaks a few KB at exit (sanitizer builds only).
export ASAN_OPTIONS="\${ASAN_OPTIONS:+\$ASAN_OPTIONS:}detect_leaks=0"
"$game" --demo --frames 420 --screenshot "$work/window.png" >"$work/window.log" 2>&1 &
pid=\$!
if timeout 90 xdotool search --sync --name Nestfall >/dev/null; then
    # Until the demo reports the key (the first may come before it reads input), or ends.
    while kill -0 \$pid 2>/dev/null && ! grep -q "Key seen: Space" "$work/window.log"; do
        xdotool key space
        sleep 0.1
    done
else
    echo "no window appeared" >>"$work/window.log"
fi
wait \$pid
INNER
chmod +x "$work/window.sh"
if timeout 120 xvfb-run -a -s '-screen 0 1280x720x24' "$work/window.sh"; then
    echo "ok: window demo ran"
else
    fail "window demo exited with $?: $(cat "$work/window.log")"
fi
if grep -q "Key seen: Space" "$work/window.log"; then
    echo "ok: the key reached the game"
else
    fail "the demo did not report the key: $(cat "$work/window.log")"
fi
check_png "$work/window.png" "window"
exit $((failures > 0))
