# Sourced by the scripts here: how many jobs they may run at once, and a quiet way to run a step.

# JOBS=N limits every parallel step (compilers, tests, fuzzers) to N at once; unset, the whole
# machine is used.
jobs=${JOBS:-$(nproc)}
if ! [[ $jobs =~ ^[1-9][0-9]*$ ]]; then
    echo "JOBS must be a whole number above 0, not \"$jobs\"" >&2
    exit 2
fi

# Runs a command with its output in a log, shown only when the command fails: a build that goes
# well says nothing. Ninja's progress lines are left out of what is shown; its errors are not.
#   quietly LOG COMMAND...
quietly() {
    local log=$1
    shift
    mkdir -p "$(dirname "$log")"
    if ! "$@" >"$log" 2>&1; then
        grep -aEv '^\[[0-9]+/[0-9]+\] ' "$log" >&2 || true
        echo "FAILED: $* (the whole log: $log)" >&2
        return 1
    fi
}

# Configures a build folder from one of CMakePresets.json's presets, which hold every build
# configuration, and builds the given targets (all when none are given), quietly.
#   build_preset PRESET DIR [TARGET...]
build_preset() {
    local preset=$1 dir=$2
    shift 2
    local targets=()
    [ $# -gt 0 ] && targets=(--target "$@")
    quietly "$dir/configure.log" cmake -S "$top" --preset "$preset" -B "$dir" &&
        quietly "$dir/build.log" cmake --build "$dir" -j "$jobs" "${targets[@]}"
}
