# Sourced by the window checks: wait for the state a step needs, never for a fixed
# time, so a loaded machine only makes a check slower. The game runs with
# --ready-file READY and answers each ask once its screen has settled.
# NF_WAIT_SECONDS bounds one wait (default 90).

# ask READY [FRAMES]: prints the game's state line once at least FRAMES frames (3
# when left out) have run and the screen has settled.
ask() {
    rm -f "$1"
    echo "${2:-3}" >"$1.ask.part" && mv "$1.ask.part" "$1.ask"
    polls=0
    while [ ! -s "$1" ]; do
        polls=$((polls + 1))
        if [ "$polls" -gt $((${NF_WAIT_SECONDS:-90} * 20)) ]; then
            echo "window_wait: no answer from the game in ${NF_WAIT_SECONDS:-90} s" >&2
            return 1
        fi
        sleep 0.05
    done
    # Each answer also goes to READY.log, for the story of a failed check.
    tee -a "$1.log" <"$1"
}

# await READY WORD...: asks until the game's state line holds every WORD
# ("scene=3", "state=Menu").
await() {
    ready=$1
    shift
    end=$(($(date +%s) + ${NF_WAIT_SECONDS:-90}))
    while :; do
        line=$(ask "$ready") || return 1
        missing=""
        for word in "$@"; do
            case " $line " in *" $word "*) ;; *) missing="$missing $word" ;; esac
        done
        [ -z "$missing" ] && return 0
        if [ "$(date +%s)" -ge "$end" ]; then
            echo "window_wait: waited ${NF_WAIT_SECONDS:-90} s for$missing; the game says: $line" >&2
            return 1
        fi
    done
}

# await_exit PID: waits for a child process to end (an unreaped one counts as ended);
# fails when it outlives the deadline.
await_exit() {
    polls=0
    while kill -0 "$1" 2>/dev/null && [ "$(ps -o stat= -p "$1" 2>/dev/null | cut -c1)" != Z ]; do
        polls=$((polls + 1))
        [ "$polls" -gt $((${NF_WAIT_SECONDS:-90} * 20)) ] && return 1
        sleep 0.05
    done
    return 0
}
