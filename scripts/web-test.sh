#!/usr/bin/env bash
# The browser stage: builds the web version (scripts/web.sh), serves it on 127.0.0.1
# and drives headless Chromium through it with puppeteer-core (tests/web/), then
# prints the page's figures (frame rate, first frame, sizes). Screenshots of each
# step land in build/web/test-shots/. NF_CHROMIUM names the browser (default: the
# chromium on PATH).
#
#   scripts/web-test.sh          the browser stage (what scripts/test.sh runs)
#   scripts/web-test.sh --unit   also builds the engine and game unit tests for
#                                wasm32 and runs them under node (longer than the
#                                CI budget allows on two cores)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
out=$root/build/web
unit=false
[[ ${1:-} == --unit ]] && unit=true
"$root/scripts/web.sh"

echo "=== web: browser test packages"
(cd "$root/tests/web" && npm ci --no-audit --no-fund --loglevel=error)

serve_log=$(mktemp)
python3 "$root/scripts/web-serve.py" "$out/site" 0 >"$serve_log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true; rm -f "$serve_log"' EXIT
for _ in $(seq 1 100); do
    grep -q 'http://' "$serve_log" && break
    sleep 0.1
done
url=$(grep -o 'http://127.0.0.1:[0-9]*/' "$serve_log" | head -n 1)
[[ -n $url ]] || {
    echo "web-test: the server did not start" >&2
    cat "$serve_log" >&2
    exit 1
}

echo "=== web: headless Chromium against $url"
rm -rf "$out/test-shots"
NF_WEB_URL=$url NF_WEB_SHOTS=$out/test-shots node --test --test-concurrency=1 "$root/tests/web/web.test.js"
echo "=== web: figures (informational, no thresholds)"
NF_WEB_URL=$url SITE_DIR=$out/site node "$root/tests/web/measure.js"

if $unit; then
    echo "=== web: unit tests under node"
    "$root/scripts/web.sh" tests
    # What cannot run under node, and why:
    #  - flock() does nothing under emscripten, so a second store on an open folder
    #    opens it (the page uses a Web Lock between tabs instead);
    #  - setrlimit() cannot make a write fail for want of room;
    #  - fork() does not exist;
    #  - node 20 has no navigator, which the language look-up of the web build asks.
    skip=(
        Prefs.ChangesOfAFrameAreCommittedWhenTheFrameEnds               # flock
        Prefs.NothingReachesTheFileBeforeCommit                         # flock
        PrefsShared.ASecondStoreOnTheFolderShowsTheProgressAndNeverWritesOverIt  # flock
        PrefsShared.TheLockHoldsAcrossProcesses                         # flock, fork
        MergePlay.BestScoreIsStoredTheMomentItIsPassed                  # flock
        TitleMenu.QuitEndsTheProgramWithTheStoreOnDisk                  # flock
        TitleCharaSelect.EquipIsStoredAtOnceAndSurvivesARestart         # flock
        Sequence.QuittingDuringTheIntroKeepsTheStoredMusicVolume        # flock
        Prefs.FailedCommitKeepsChangesForTheNextOne                     # setrlimit
        PrefsCopied.AFailedCommitIsNotCopied                            # setrlimit
        PrefsCrash.KillMidFrameKeepsEveryCommittedFrame                 # fork
        TextFit.EveryTextOfEveryLanguageFitsItsBoxOnEveryScreen         # navigator
    )
    pattern=$(IFS='|'; echo "${skip[*]}")
    ctest --preset web-tests -j "${JOBS:-$(nproc)}" -E "^($pattern)\$"
fi
