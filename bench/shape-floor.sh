#!/usr/bin/env bash
# What the X server spends on a window whose shape changes once a second, and
# nothing else, beside xclock -digital -update 1: the floor under the clock's
# own X server cost. One request of 1 rectangle and one of 245 (as many as the
# clock's default face has) a second, under openbox and with no window
# manager, through clock-bench, each program alone on the server.
#
#   bench/shape-floor.sh [BUILD_DIR] [-- clock-bench options]
set -eu -o pipefail
# shellcheck source=bench/side-by-side.sh
source "$(dirname "${BASH_SOURCE[0]}")/side-by-side.sh"

mkdir -p "$BUILD"
FLOOR=$BUILD/shape-floor
if [[ ! -x $FLOOR || $ROOT/bench/shape-floor.c -nt $FLOOR ]]; then
	# shellcheck disable=SC2046
	cc -std=c11 -O2 "$ROOT/bench/shape-floor.c" -o "$FLOOR" $(pkg-config --cflags --libs xcb xcb-shape)
fi

for wm in --wm ""; do
	echo "== ${wm:-no window manager}"
	# shellcheck disable=SC2086
	"$CLOCK_BENCH" $wm --per-server --seconds 20 --runs 3 "$@" \
		xclock='xclock -digital -update 1' one="$FLOOR 1" many="$FLOOR 245" |
		awk '/^== alone/ { alone = 1 } alone && $1 ~ /^(xclock|one|many)$/ { printf "%-8s X server %8s us/s  %s of xclock, openbox %s us/s\n", $1, $(NF - 4), $(NF - 3), $NF }'
done
