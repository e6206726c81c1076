#!/usr/bin/env bash
# Remakes the screenshots of this folder: the clock on a virtual display with
# openbox, one run per face, each from a settings file of its own.
# Needs build/dovrin (./run builds it), Xvfb, openbox, xsetroot and ImageMagick.
set -euo pipefail
docs=$(cd "$(dirname "$0")" && pwd)
dovrin=$docs/../build/dovrin

# shot NAME BACKGROUND CROP SETTING...
shot() {
  local name=$1 background=$2 crop=$3
  shift 3
  local config
  config=$(mktemp -d)
  mkdir -p "$config/Brask"
  printf '%s\n' "[Options]" "$@" >"$config/Brask/Dovrin.conf"
  Xvfb :77 -screen 0 1024x600x24 -nolisten tcp >/dev/null 2>&1 &
  local server=$!
  sleep 0.5
  DISPLAY=:77 openbox --sm-disable >/dev/null 2>&1 &
  local wm=$!
  sleep 0.7
  DISPLAY=:77 xsetroot -solid "$background"
  DISPLAY=:77 LANG=en_US.UTF-8 XDG_CONFIG_HOME=$config "$dovrin" >/dev/null 2>&1 &
  local clock=$!
  sleep 2.2
  DISPLAY=:77 import -window root -crop "$crop" +repage "$docs/$name.png"
  kill $clock $wm
  sleep 0.3
  kill $server
  wait 2>/dev/null || true
  rm -rf "$config"
}

shot face-time '#2f5f8f' 300x70+280+225
shot face-date '#2f5f8f' 520x70+280+225 'DtFormat=D'
shot face-white '#202020' 360x80+280+225 'FontColor=16777215' 'FontSize=28' 'FontStyle=B'

# The About box: its real-window test writes the picture.
"$docs/../build/tests/e2e_AboutBoxTest" >/dev/null
cp "${TMPDIR:-/tmp}/mirelle-about-box.png" "$docs/about-box.png"
