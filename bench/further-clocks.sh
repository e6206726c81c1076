#!/usr/bin/env bash
# What further clocks cost the whole desktop (the program, the X server and
# the window manager) on one virtual X server under openbox: one program
# with one, two and four clocks showing seconds, and with four faces
# without seconds. Prints the figures of clock-bench, then one line per
# setting: the desktop's CPU per wall second for it alone, and against one
# clock.
#
#   bench/further-clocks.sh [BUILD_DIR] [-- clock-bench options]
#
# BUILD_DIR (default build) is configured and built when it has no dovrin.
# CLOCK_BENCH names the clock-bench script (default: shared/tools/ beside the
# repository or one folder further up).
set -eu -o pipefail
# shellcheck source=bench/side-by-side.sh
source "$(dirname "${BASH_SOURCE[0]}")/side-by-side.sh"

if [[ ! -x $BUILD/dovrin ]]; then
	cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >&2
	cmake --build "$BUILD" --parallel 6 --target dovrin >&2
fi

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
# A settings folder per setting: the main clock with the face given, and
# further clocks below it with the same face after their cities.
settings() {
	local name=$1 face=$2 further=$3 zones=(Asia/Tokyo America/New_York Europe/Paris) i
	mkdir -p "$WORK/$name/Brask"
	{
		printf '[Options]\nDtFormat=C\nDtFormatMask=%s\nNormPos="100,100,221,131"\n' "$face"
		for ((i = 1; i <= further; i++)); do
			printf '\n[Clock%d]\nZone=%s\nDtFormat=C\nDtFormatMask=%s\nNormPos="100,%d,221,%d"\n' \
				"$i" "${zones[i - 1]}" "'${zones[i - 1]#*/}' $face" $((100 + 40 * i)) $((131 + 40 * i))
		done
	} >"$WORK/$name/Brask/Dovrin.conf"
}
settings one hh:nn:ss 0
settings two hh:nn:ss 1
settings four hh:nn:ss 3
settings fourminutes hh:nn 3
run() { echo "mkdir -p \$XDG_CONFIG_HOME/$1 && cp -r $WORK/$1/. \$XDG_CONFIG_HOME/$1/ && XDG_CONFIG_HOME=\$XDG_CONFIG_HOME/$1 exec $BUILD/dovrin"; }

report=$("$CLOCK_BENCH" --wm --whole --seconds 20 --runs 3 "$@" \
	one="$(run one)" two="$(run two)" four="$(run four)" fourminutes="$(run fourminutes)")
printf '%s\n' "$report"
