# Sourced by the Windows scripts: a Wine prefix made ready before any Windows program of a run
# starts, and one wineserver kept running for the whole run.

wine=$(command -v wine64 || command -v wine || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)

# The Windows faces the windows ask for, and the metric twins (same widths, so the same captions
# fit) that Debian installs: Wine has neither Arial nor Times New Roman of its own.
wine_font_twins=("Arial=Liberation Sans" "Times New Roman=Liberation Serif")

# Makes a fresh prefix at PREFIX and keeps its wineserver running until wine_stop. A fresh
# prefix is written by the first Wine process (registry, folders, fonts' cache); several tests
# starting at once in one that is not yet complete race on it, and a test that loses dies
# without a word. So the prefix is completed here, alone, and every later process joins the one
# server instead of starting its own. Returns 1, saying why, when Wine cannot start here.
#   wine_ready PREFIX
wine_ready() {
    export WINEPREFIX=$1 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    rm -rf "$WINEPREFIX"
    if ! timeout 300 "$wine" wineboot --init >/dev/null 2>&1; then
        echo "Wine ($wine) cannot start on this machine"
        return 1
    fi
    local twin
    for twin in "${wine_font_twins[@]}"; do
        "$wine" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "${twin%%=*}" /t REG_SZ \
            /d "${twin#*=}" /f >/dev/null 2>&1 || return 1
    done
    # The registry is written to the prefix when the server ends; the persistent one then stays.
    "$wineserver" -w
    "$wineserver" -p
}

# Ends the prefix's wineserver and every Wine process still running in it.
wine_stop() {
    [ -n "${WINEPREFIX:-}" ] && "$wineserver" -k 2>/dev/null
    return 0
}
