# Shared by ./run and ./test: installs what the build needs and builds.
# shellcheck shell=bash

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Debian packages the build, the tests and ./run need.
PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-svg-dev qt6-tools-dev qt6-l10n-tools qt6-translations-l10n libelf-dev libgl-dev libx11-dev libx11-xcb-dev libxcb1-dev libxcb-shape0-dev libxcb-sync-dev libxcb-xfixes0-dev
  libsm-dev libice-dev
  libcanberra-dev libcanberra-pulse sound-theme-freedesktop pulseaudio pulseaudio-utils sox
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb openbox kwin-x11 mutter xfwm4 dbus-daemon xdotool x11-utils x11-xserver-utils picom imagemagick fonts-liberation2 fonts-dejavu-core fonts-vlgothic
  weston xwayland sway grim qt6-wayland
  gnome-shell kwin-wayland plasma-wayland-protocols libwayland-dev libwayland-bin libxcb-xinput-dev
  desktop-file-utils libglib2.0-bin appstream lintian man-db dpkg-dev file libfaketime locales
  dbus at-spi2-core libatspi2.0-dev
)

ensure_packages() {
  local missing=() p
  if ! command -v dpkg-query >/dev/null 2>&1 || ! command -v apt-get >/dev/null 2>&1; then
    echo "This is not a Debian or Ubuntu system. Install these packages (or your" >&2
    echo "distribution's equivalents) and run again:" >&2
    echo "  ${PACKAGES[*]}" >&2
    exit 1
  fi
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# The regions the tests start the program under, generated where missing:
# a user's locale is one the system has.
TEST_LOCALES=(en_US.UTF-8 en_GB.UTF-8 de_DE.UTF-8 ja_JP.UTF-8 fr_FR.UTF-8 es_ES.UTF-8)

ensure_locales() {
  local missing=() l have
  have=$(locale -a 2>/dev/null | tr '[:upper:]' '[:lower:]' | sed 's/utf-8/utf8/')
  for l in "${TEST_LOCALES[@]}"; do
    grep -qx "$(echo "$l" | tr '[:upper:]' '[:lower:]' | sed 's/utf-8/utf8/')" <<<"$have" || missing+=("$l")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Generating locales: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  for l in "${missing[@]}"; do
    grep -q "^$l UTF-8" /etc/locale.gen 2>/dev/null || echo "$l UTF-8" | "${sudo[@]}" tee -a /etc/locale.gen >/dev/null
  done
  "${sudo[@]}" locale-gen >/dev/null
}

# configure_and_build DIR [cmake options...]
configure_and_build() {
  local dir=$1
  shift
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S "$ROOT" -B "$dir" -G Ninja "$@"
  else
    cmake "$dir" "$@" >/dev/null
  fi
  cmake --build "$dir" --parallel "$(nproc)"
}

# start_xvfb [WxHxD]: starts a virtual X server on a free display; sets
# DISPLAY and XVFB_PID.
start_xvfb() {
  local fifo
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 "${1:-1280x1024x24}" -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  XVFB_PID=$!
  local number
  read -r number <"$fifo"
  rm -f "$fifo"
  export DISPLAY=":$number"
}

# Starts openbox on $DISPLAY and returns once it manages windows: a window
# mapped while it is still starting can be left unmapped. Sets WM_PID.
start_window_manager() {
  openbox --sm-disable >/dev/null 2>&1 &
  WM_PID=$!
  local _
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
  done
  # It announces itself a moment before it takes new windows.
  sleep 0.3
}

# await_clock PID: returns once the clock window of process PID is shown, or
# fails when the process ends first.
await_clock() {
  local _
  for _ in $(seq 100); do
    xdotool search --onlyvisible --name '^dovrin$' >/dev/null 2>&1 && return 0
    kill -0 "$1" 2>/dev/null || { echo "dovrin ended early" >&2; return 1; }
    sleep 0.1
  done
  echo "the clock window did not appear" >&2
  return 1
}
