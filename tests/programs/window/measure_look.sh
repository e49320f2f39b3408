#!/usr/bin/env bash
# Measures the window's CPU in each look beside DOSBox playing the DOS build, one after another in
# one run on one X server (Xvfb, the window at its default 960 x 720): each look drawn in software
# (the automatic choice in Xvfb, SDL's software renderer showing it) and by OpenGL
# (VELMARIN_RENDERER=accelerated; in Xvfb that is Mesa's llvmpipe, which rasterises on the CPU, so
# its figure is not a graphics card's). For each, SECONDS of play after a few seconds' start, as
# user + system CPU seconds of the process (and its children, threads included) from /proc. Not a
# test: numbers for a person to read.
# Usage: measure_look.sh BIN_DIR [SECONDS]   (BIN_DIR holds velmarin, VELMARIN.COM and pictures)
set -euo pipefail
bin=$(cd "$1" && pwd)
seconds=${2:-30}
settle=5
ticks=$(getconf CLK_TCK)
work=$(mktemp -d)
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
sleep 1

# CPU seconds of PID and its descendants.
cpu_of() {
  local total=0 pid
  for pid in $1 $(pgrep -P "$1" || true); do
    if [[ -r /proc/$pid/stat ]]; then
      read -r -a f < <(sed 's/.*) //' "/proc/$pid/stat")
      total=$((total + f[11] + f[12]))
    fi
  done
  echo "$total"
}

measure() {  # NAME COMMAND...
  local name=$1
  shift
  (cd "$work" && DISPLAY=$display SDL_AUDIODRIVER=dummy "$@" >/dev/null 2>&1) &
  local pid=$!
  sleep "$settle"
  local child
  child=$(pgrep -P "$pid" | head -1)
  local target=${child:-$pid}
  local before after
  before=$(cpu_of "$target")
  sleep "$seconds"
  after=$(cpu_of "$target")
  kill "$target" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  awk -v n="$name" -v t=$((after - before)) -v k="$ticks" -v s="$seconds" \
    'BEGIN { printf "%-28s %6.1f%% of a core (%.2f CPU s in %d s)\n", n, 100 * t / k / s, t / k, s }'
}

cp "$bin"/VELMARIN.COM "$bin"/velmarin.0[0-9][0-9] "$work"/
cat >"$work/dosbox.conf" <<CONF
[sdl]
fullscreen=false
output=surface
[dosbox]
machine=svga_s3
memsize=16
[cpu]
core=auto
cputype=auto
cycles=fixed 20000
[mixer]
nosound=true
[speaker]
pcspeaker=false
[autoexec]
mount c "$work"
C:
VELMARIN.COM
CONF
echo "load: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) processors"
measure "velmarin --look crt" "$bin/velmarin" --dir "$bin" --look crt
measure "velmarin --look sharp" "$bin/velmarin" --dir "$bin" --look sharp
measure "velmarin --look crt, OpenGL" env VELMARIN_RENDERER=accelerated "$bin/velmarin" --dir "$bin" --look crt
measure "velmarin --look sharp, OpenGL" env VELMARIN_RENDERER=accelerated "$bin/velmarin" --dir "$bin" --look sharp
measure "DOSBox, VELMARIN.COM" dosbox -conf "$work/dosbox.conf" -noconsole
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
