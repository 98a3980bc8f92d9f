# Sourced by scripts/windows and scripts/test-windows: the one sequence that builds the programs
# for 64-bit Windows with MinGW-w64, each from its preset of CMakePresets.json.
#   windows_tool_build [TARGET...]       the core and ctprep-tool without Qt, in build-windows/
#   windows_trainer_build QT [TARGET...]  the trainer against the static Qt whose prefix is QT
#                                         (scripts/windows-qt), in build-win/
# Both fetch pugixml's Debian source for the cross build first; all targets when none are named.
tool_build=$top/build-windows trainer_build=$top/build-win

windows_tool_build() {
    local targets=()
    [ $# -gt 0 ] && targets=(--target "$@")
    "$top/scripts/debian-source" pugixml "$tool_build/deps"
    (cd "$top" && cmake --preset windows-tool >/dev/null &&
        cmake --build --preset windows-tool -j "$jobs" "${targets[@]}")
}

windows_trainer_build() {
    local qt=$1
    shift
    local targets=()
    [ $# -gt 0 ] && targets=(--target "$@")
    "$top/scripts/debian-source" pugixml "$trainer_build/deps"
    (cd "$top" && CTPREP_WINDOWS_QT=$qt cmake --preset windows >/dev/null &&
        cmake --build "$trainer_build" -j "$jobs" "${targets[@]}")
}
