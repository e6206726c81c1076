#!/usr/bin/env bash
# What the clock costs while nothing happens, beside xclock and a bare Qt
# clock on one virtual X server under openbox: CPU per wall second with the
# default face and with a face without seconds, the X server's CPU for each
# program alone, memory and the CPU of the start. Prints the figures of
# clock-bench, then one line of ratios per goal.
#
#   bench/idle-cost.sh [BUILD_DIR] [-- clock-bench options]
#
# BUILD_DIR (default build) is configured and built when it has no dovrin.
# CLOCK_BENCH names the clock-bench script and BARE_QT_CLOCK the bare Qt
# clock's source (default: shared/tools/ beside the repository or one folder
# further up). Needs xclock (Debian x11-apps).
set -eu -o pipefail
# shellcheck source=bench/side-by-side.sh
source "$(dirname "${BASH_SOURCE[0]}")/side-by-side.sh"
BARE_SOURCE=${BARE_QT_CLOCK:-$TOOLS/bare-qt-clock.cpp}
[[ -r $BARE_SOURCE ]] || { echo "no bare Qt clock at $BARE_SOURCE (set BARE_QT_CLOCK)" >&2; exit 2; }

if [[ ! -x $BUILD/dovrin ]]; then
	cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >&2
	cmake --build "$BUILD" --parallel 6 --target dovrin >&2
fi
BARE=$BUILD/bare-qt-clock
if [[ ! -x $BARE || $BARE_SOURCE -nt $BARE ]]; then
	# shellcheck disable=SC2046
	g++ -std=c++17 -O2 -fPIC "$BARE_SOURCE" -o "$BARE" $(pkg-config --cflags --libs Qt6Widgets)
fi

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
# A face without seconds: its text changes once a minute. A settings file of
# its own, away from the other clock, so neither's shape uncovers the other.
mkdir -p "$WORK/minutes/Brask"
printf '[Options]\nDtFormat=C\nDtFormatMask=hh:nn\nNormPos="700,700,821,731"\n' >"$WORK/minutes/Brask/Dovrin.conf"

report=$("$CLOCK_BENCH" --wm --per-server --seconds 20 --runs 3 "$@" \
	xclock='xclock -digital -update 1' \
	bare="$BARE" \
	dovrin="$BUILD/dovrin" \
	minutes="mkdir -p \$XDG_CONFIG_HOME/minutes && cp -r $WORK/minutes/. \$XDG_CONFIG_HOME/minutes/ && XDG_CONFIG_HOME=\$XDG_CONFIG_HOME/minutes exec $BUILD/dovrin")
printf '%s\n' "$report"

awk '
	/^== together/ { part = "together"; next }
	/^== alone/ { part = "alone"; next }
	part == "together" && $1 ~ /^(xclock|bare|dovrin|minutes)$/ { cpu[$1] = $2; rss[$1] = $(NF - 5); start[$1] = $(NF - 2) }
	part == "alone" && $1 ~ /^(xclock|bare|dovrin|minutes)$/ { server[$1] = $(NF - 4) }
	function ratio(a, b) { return b > 0 ? sprintf("%.2f", a / b) : "-" }
	function line(what, value, goal, ok) { printf "%-52s %8s   goal %-8s %s\n", what, value, goal, ok ? "ok" : "MISSED" }
	END {
		print ""
		print "== idle cost: dovrin against xclock -digital -update 1 and the bare Qt clock, same runs"
		r = cpu["dovrin"] / cpu["xclock"];       line("CPU per wall second, default face / xclock", ratio(cpu["dovrin"], cpu["xclock"]), "<= 0.50", r <= 0.5)
		r = server["dovrin"] / server["xclock"]; line("X server CPU for it alone / for xclock alone", ratio(server["dovrin"], server["xclock"]), "<= 0.80", r <= 0.8)
		r = cpu["minutes"] / cpu["xclock"];      line("CPU per wall second, face hh:nn / xclock", ratio(cpu["minutes"], cpu["xclock"]), "<= 0.05", r <= 0.05)
		d = rss["dovrin"] - rss["bare"];         line("RSS above the bare Qt clock, MiB", sprintf("%.1f", d), "<= 1.0", d <= 1.0)
		r = start["dovrin"] / start["bare"];     line("start CPU / the bare Qt clock", ratio(start["dovrin"], start["bare"]), "<= 1.20", r <= 1.2)
	}' <<<"$report"
