#!/usr/bin/env bash
# Runs a command against a private PulseAudio server (a null sink "tsink", its monitor read at
# low latency so that the sink renders short blocks), as the Pulse integration test sets it up:
#   bench/startup/pulse_server.sh COMMAND [ARGS...]
set -euo pipefail
dir=$(mktemp -d /tmp/termix-bench-pulse-XXXXXX)
export XDG_RUNTIME_DIR=$dir PULSE_RUNTIME_PATH=$dir/pulse PULSE_STATE_PATH=$dir/state
export PULSE_SERVER=unix:$dir/pulse/native PULSE_COOKIE=$dir/cookie
unset TERMIX_AUDIO
keeper=
cleanup() {
  [ -n "$keeper" ] && kill "$keeper" 2>/dev/null && wait "$keeper" 2>/dev/null
  pulseaudio --kill 2>/dev/null || true
  rm -rf "$dir"
}
trap cleanup EXIT
pulseaudio -n --daemonize=yes --exit-idle-time=-1 --system=no --log-target=file:"$dir/pulse.log" \
  -L "module-null-sink sink_name=tsink" \
  -L "module-native-protocol-unix auth-anonymous=1 auth-cookie-enabled=0" >/dev/null
for _ in $(seq 100); do pactl info >/dev/null 2>&1 && break; sleep 0.05; done
pactl set-default-sink tsink
parec -d tsink.monitor --raw --latency-msec=20 >/dev/null &
keeper=$!
for _ in $(seq 80); do
  latency=$(pactl list sinks | sed -n 's/^\s*Latency: \([0-9]*\) usec.*/\1/p' | head -1)
  [ -n "$latency" ] && [ "$latency" -lt 50000 ] && break
  sleep 0.05
done
"$@"
