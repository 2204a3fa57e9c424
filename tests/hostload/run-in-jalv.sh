#!/usr/bin/env bash
# Runs the built LV2 plug-in in jalv, an LV2 host that shares no code with JUCE, under a private
# JACK server with the dummy driver: the plug-in must instantiate, register its audio ports, run
# for a few seconds and shut down cleanly.
# Usage: run-in-jalv.sh <folder holding the .lv2 bundle> <plug-in URI>
set -euo pipefail
bundle_folder=$1
uri=$2
client=q9r270-hostload

work=$(mktemp -d)
export JACK_DEFAULT_SERVER="q9r-hostload-$$"
export JACK_NO_AUDIO_RESERVATION=1
jackd_pid=""
jalv_pid=""

cleanup()
{
    [ -z "$jalv_pid" ] || kill "$jalv_pid" 2>/dev/null || true
    [ -z "$jackd_pid" ] || kill "$jackd_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail()
{
    echo "FAIL: $*"
    echo "--- jalv:"; cat "$work/jalv.log" 2>/dev/null || true
    echo "--- jackd:"; cat "$work/jackd.log" 2>/dev/null || true
    exit 1
}

jackd --no-realtime -d dummy -r 48000 -p 512 >"$work/jackd.log" 2>&1 &
jackd_pid=$!
jack_wait --wait --timeout 10 >/dev/null 2>&1 || fail "the JACK server did not start"

# Only the build's bundle is visible: an installed copy cannot stand in for it. jalv quits when
# its standard input closes, so the sleep decides how long it runs.
(sleep 4 | LV2_PATH="$bundle_folder" jalv -n "$client" -x "$uri" >"$work/jalv.log" 2>&1) &
jalv_pid=$!

ports=""
for _ in $(seq 20); do
    sleep 0.25
    ports=$(jack_lsp 2>/dev/null | grep "^$client:" || true)
    [ -z "$ports" ] || break
done
[ -n "$ports" ] || fail "jalv registered no JACK ports for the plug-in"

wait "$jalv_pid" || fail "jalv exited with an error"
jalv_pid=""

grep -q "^Plugin: *$uri" "$work/jalv.log" || fail "jalv did not load $uri"
grep -q "^Block length: *512" "$work/jalv.log" || fail "jalv did not activate the plug-in"
kill -0 "$jackd_pid" 2>/dev/null || fail "the JACK server died while the plug-in ran"

echo "jalv ran $uri; its JACK ports:"
echo "$ports"
