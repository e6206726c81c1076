# The setting of the scripts that run clock-bench beside xclock; sourced.
# Takes an optional build folder (default build) and "--" from the script's
# arguments, leaving what follows for clock-bench in "$@".
export LC_ALL=C

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=$ROOT/build
if [[ $# -gt 0 && $1 != -- ]]; then
	BUILD=$(cd "$1" && pwd)
	shift
fi
[[ ${1-} == -- ]] && shift
TOOLS=$ROOT/../shared/tools
[[ -d $TOOLS ]] || TOOLS=$ROOT/../../shared/tools
CLOCK_BENCH=${CLOCK_BENCH:-$TOOLS/clock-bench}
[[ -x $CLOCK_BENCH ]] || { echo "no clock-bench at $CLOCK_BENCH (set CLOCK_BENCH)" >&2; exit 2; }
command -v xclock >/dev/null || { echo "xclock is missing (Debian: x11-apps)" >&2; exit 2; }
