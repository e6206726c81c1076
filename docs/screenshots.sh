#!/usr/bin/env bash
# Remakes the screenshots of this folder: the clock on a virtual display with
# openbox, one run per face, each from a settings file of its own.
# Needs build/dovrin (./run builds it), Xvfb, openbox, xdotool, xsetroot and
# ImageMagick.
set -euo pipefail
docs=$(cd "$(dirname "$0")" && pwd)
source "$docs/../scripts/common.sh"
dovrin=$ROOT/build/dovrin
# What a failing shot leaves running goes with the script.
clock= WM_PID= XVFB_PID=
cleanup() {
  local status=$?
  [ -n "$clock$WM_PID$XVFB_PID" ] && kill $clock $WM_PID $XVFB_PID 2>/dev/null
  wait 2>/dev/null
  exit $status
}
trap cleanup EXIT

# [SCALE=FACTOR] shot NAME BACKGROUND CROP SETTING...
shot() {
  local name=$1 background=$2 crop=$3
  shift 3
  local config
  config=$(mktemp -d)
  mkdir -p "$config/Brask"
  printf '%s\n' "[Options]" "$@" >"$config/Brask/Dovrin.conf"
  start_xvfb 1024x600x24
  start_window_manager
  xsetroot -solid "$background"
  LANG=en_US.UTF-8 QT_SCALE_FACTOR=${SCALE:-1} XDG_CONFIG_HOME=$config "$dovrin" >/dev/null 2>&1 &
  clock=$!
  await_clock $clock
  # The window is mapped with its face; give the window manager a moment to
  # finish placing it.
  sleep 0.5
  import -window root -crop "$crop" +repage "$docs/$name.png"
  kill $clock $WM_PID
  wait $clock $WM_PID 2>/dev/null || true
  kill $XVFB_PID
  wait $XVFB_PID 2>/dev/null || true
  clock= WM_PID= XVFB_PID=
  rm -rf "$config"
}

shot face-time '#2f5f8f' 300x70+280+225
shot face-date '#2f5f8f' 520x70+280+225 'DtFormat=D'
shot face-white '#202020' 360x80+280+225 'FontColor=16777215' 'FontSize=28' 'FontStyle=B'
# On a screen scaled by 2 the glyphs are cut in the screen's own pixels.
SCALE=2 shot face-scaled '#2f5f8f' 232x64+604+490 'FontSize=14' 'FontColor=65535'
# The main clock with two further ones below it, for Tokyo and New York.
shot clocks-zones '#2f5f8f' 300x140+280+200 'DtFormat=C' 'DtFormatMask=hh:nn' 'NormPos="300,215,360,246"' \
  '' '[Clock1]' 'Zone=Asia/Tokyo' 'DtFormat=C' "DtFormatMask='Tokyo' hh:nn" 'NormPos="300,255,420,286"' \
  '' '[Clock2]' 'Zone=America/New_York' 'DtFormat=C' "DtFormatMask='New York' hh:nn" 'NormPos="300,295,460,326"'

# The About box: its real-window test writes the picture.
"$docs/../build/tests/e2e_AboutBoxTest" >/dev/null
cp "${TMPDIR:-/tmp}/mirelle-about-box.png" "$docs/about-box.png"

# The options in German: the real-window test of the options writes it.
"$docs/../build/tests/e2e_OptionsTest" --gtest_filter='*InGerman*' >/dev/null
cp "${TMPDIR:-/tmp}/mirelle-options-general-de.png" "$docs/options-general-de.png"
