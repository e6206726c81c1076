#!/usr/bin/env bash
# The clock built without X11 (-DMIRELLE_X11=OFF) runs on what Qt alone
# offers: on Qt's offscreen platform, where an alarm rings without sound,
# and as a client of a Wayland compositor of its own (weston, headless),
# where it shows its glyphs and nothing between them. Each time it ends on
# SIGTERM with its settings saved.
#   smoke.sh PROGRAM
set -euo pipefail
program=$1

work=$(mktemp -d)
chmod 700 "$work"
weston_pid=
cleanup() {
  [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null && wait "$weston_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAILED: $*" >&2
  exit 1
}

# The same formats and zone wherever it runs.
export LC_ALL=C.UTF-8 TZ=UTC XDG_RUNTIME_DIR=$work
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM

# start_clock NAME [VAR=value...]: starts the clock with settings of its own
# in $work/NAME; sets CLOCK_PID.
start_clock() {
  local name=$1
  shift
  env XDG_CONFIG_HOME="$work/$name" "$@" "$program" >"$work/$name.out" 2>&1 &
  CLOCK_PID=$!
}

# end_clock NAME: ends the clock as a shutdown does; it must still have been
# running, end with status 0, say nothing of its own and have saved.
end_clock() {
  local name=$1 status=0
  kill -0 "$CLOCK_PID" 2>/dev/null || fail "$name: the clock ended early: $(cat "$work/$name.out")"
  kill -TERM "$CLOCK_PID"
  wait "$CLOCK_PID" || status=$?
  [ "$status" -eq 0 ] || fail "$name: the clock ended with status $status: $(cat "$work/$name.out")"
  ! grep -q '^dovrin:' "$work/$name.out" || fail "$name: $(cat "$work/$name.out")"
  grep -q '^NormPos=' "$work/$name/Brask/Dovrin.conf" || fail "$name: no place saved"
  echo "$name: ran and saved"
}

# The clock's wall clock stands where the test sets it, or runs on from there.
faketime=/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1
[ -f "$faketime" ] || fail "libfaketime is not installed"
fake_clock=(LD_PRELOAD="$faketime" FAKETIME_TIMESTAMP_FILE="$work/stamp" FAKETIME_NO_CACHE=1
  FAKETIME_DONT_FAKE_MONOTONIC=1)

# An alarm that falls due: its notice opens, and the sound that is not
# there is told once.
mkdir -p "$work/offscreen/Brask"
printf '[Options]\nAlarms=1\nAlarm0_d=\nAlarm0_t=12:00:02\nAlarm0_msg=Tea\n' >"$work/offscreen/Brask/Dovrin.conf"
echo "@2027-01-04 12:00:00" >"$work/stamp"
start_clock offscreen QT_QPA_PLATFORM=offscreen "${fake_clock[@]}"
silence="Mirelle: alarms sound nothing: this build of the program plays no sounds"
for _ in $(seq 100); do
  grep -qxF "$silence" "$work/offscreen.out" && break
  sleep 0.1
done
[ "$(grep -cxF "$silence" "$work/offscreen.out")" = 1 ] || fail "offscreen: the alarm's silence was not told once: $(cat "$work/offscreen.out")"
end_clock offscreen

weston --backend=headless-backend.so --use-pixman --width=640 --height=480 --debug --idle-time=0 \
  --no-config --socket=wayland-smoke --log="$work/weston.log" >/dev/null 2>&1 &
weston_pid=$!
for _ in $(seq 100); do
  [ -S "$work/wayland-smoke" ] && break
  sleep 0.1
done
[ -S "$work/wayland-smoke" ] || fail "weston did not start: $(cat "$work/weston.log")"
export WAYLAND_DISPLAY=wayland-smoke

# shot FILE: the desktop below weston's panel, whose clock changes.
shot() {
  rm -f "$work"/shots/*.png
  mkdir -p "$work/shots"
  (cd "$work/shots" && weston-screenshooter >/dev/null 2>&1)
  convert "$work"/shots/*.png -crop 640x400+0+80 +repage "$1"
}
# differ A B: how many pixels differ between two shots.
differ() {
  compare -metric AE "$1" "$2" null: 2>&1 || true
}
# settled FILE [OTHER]: a shot once the desktop stands still (two shots
# alike) and differs from OTHER when given; fails when it does not soon.
settled() {
  local _
  for _ in $(seq 50); do
    shot "$work/one.png"
    sleep 0.2
    shot "$work/two.png"
    if [ "$(differ "$work/one.png" "$work/two.png")" = 0 ] \
      && { [ $# -lt 2 ] || [ "$(differ "$work/two.png" "$2")" != 0 ]; }; then
      mv "$work/two.png" "$1"
      return 0
    fi
  done
  return 1
}
# The number of pixels in FILE that are exactly COLOUR.
pixels() {
  convert "$1" -fill black +opaque "$2" -fill white -opaque "$2" -format '%[fx:round(mean*w*h)]' info:
}

# The desktop once weston has faded it in. The clock's colour is red; the
# desktop has none of it.
settled "$work/desktop.png" || fail "weston's desktop did not settle"
[ "$(pixels "$work/desktop.png" '#FF0000')" -eq 0 ] || fail "the desktop shows red before the clock"

echo "2027-01-04 12:00:00" >"$work/stamp"
start_clock wayland "${fake_clock[@]}"

# Its glyphs (12:00:00 at 18 points) and nothing else: the desktop shows
# between them.
settled "$work/first.png" "$work/desktop.png" || fail "wayland: the clock did not show: $(cat "$work/wayland.out")"
red=$(pixels "$work/first.png" '#FF0000')
changed=$(differ "$work/desktop.png" "$work/first.png")
echo "wayland: $red pixels of the clock's colour, $changed changed"
[ "$red" -ge 400 ] && [ "$red" -le 1500 ] || fail "wayland: $red pixels of the clock's colour"
[ "$changed" = "$red" ] || fail "wayland: $changed pixels changed, $red of them the clock's colour"
# Another face, and the first again: just as before, nothing of the other
# left behind.
echo "2027-01-04 12:00:11" >"$work/stamp"
settled "$work/other.png" "$work/first.png" || fail "wayland: the clock did not show the time set"
echo "2027-01-04 12:00:00" >"$work/stamp"
settled "$work/again.png" "$work/other.png" || fail "wayland: the clock kept the pixels of another face"
changed=$(differ "$work/first.png" "$work/again.png")
[ "$changed" = 0 ] || fail "wayland: the first face again differs from itself in $changed pixels"
end_clock wayland
