#!/usr/bin/env bash
# What the whole desktop spends on the clock under each window manager of
# the suite, composited ones among them: the clock's own CPU, the X
# server's, the window manager's and the compositor's, each net of the idle
# server, beside xclock -digital -update 1 and the floor of a shape that
# changes once a second (bench/shape-floor.c), each program alone, through
# clock-bench --whole --vs floor. Prints each report, then the table.
#
#   bench/compositors.sh [BUILD_DIR] [-- clock-bench options]
#
# WMS names the window managers (default: openbox xfwm4 kwin mutter
# openbox+picom).
set -eu -o pipefail
# shellcheck source=bench/side-by-side.sh
source "$(dirname "${BASH_SOURCE[0]}")/side-by-side.sh"

mkdir -p "$BUILD"
FLOOR=$BUILD/shape-floor
if [[ ! -x $FLOOR || $ROOT/bench/shape-floor.c -nt $FLOOR ]]; then
	# shellcheck disable=SC2046
	cc -std=c11 -O2 "$ROOT/bench/shape-floor.c" -o "$FLOOR" $(pkg-config --cflags --libs xcb xcb-shape)
fi
if [[ ! -x $BUILD/dovrin ]]; then
	cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >&2
	cmake --build "$BUILD" --parallel 6 --target dovrin >&2
fi

table="| window manager | xclock | floor | dovrin | dovrin × xclock | dovrin × floor (per round) |
|---|---|---|---|---|---|"
for wm in ${WMS:-openbox xfwm4 kwin mutter openbox+picom}; do
	echo "== $wm"
	# shellcheck disable=SC2086
	report=$("$CLOCK_BENCH" --wm "$wm" --whole --vs floor --seconds 20 --runs 3 "$@" \
		xclock='xclock -digital -update 1' floor="$FLOOR 245" dovrin="$BUILD/dovrin")
	printf '%s\n' "$report"
	table+=$'\n'$(awk -v wm="$wm" '
		/^== whole desktop/ { whole = 1; next }
		whole && $1 ~ /^(xclock|floor|dovrin)$/ { cost[$1] = $6; byx[$1] = $(NF - 2) }
		whole && /per round, whole \/ whole of floor/ { sub(/.*dovrin /, ""); sub(/;.*/, ""); rounds = $0 }
		END {
			r = cost["floor"] > 0 ? sprintf("%.2f", cost["dovrin"] / cost["floor"]) : "-"
			printf "| %s | %s µs/s | %s | %s | %s | %s (%s) |", wm, cost["xclock"], cost["floor"], cost["dovrin"], byx["dovrin"], r, rounds
		}' <<<"$report")
done
echo
echo "== whole desktop per wall second, each program alone"
printf '%s\n' "$table"
