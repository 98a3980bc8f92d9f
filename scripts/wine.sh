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
# server instead of starting its own. Returns 1, with the reason in wine_why, when Wine cannot
# start here. Run it in the shell itself (not in $(...)): it exports the prefix for what follows.
#   wine_ready PREFIX
wine_ready() {
    # No Mono or Gecko installer is offered; Qt writes its messages and QtTest its log to the
    # standard streams rather than to the debugger, which no console here stands for (Wine hands
    # a Windows program the variables named QT_... only when they are spelled WINEQT_...).
    export WINEPREFIX=$1 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEQT_FORCE_STDERR_LOGGING=1
    rm -rf "$WINEPREFIX"
    if ! timeout 300 "$wine" wineboot --init >/dev/null 2>&1; then
        wine_why="Wine ($wine) cannot start on this machine"
        return 1
    fi
    local twin
    for twin in "${wine_font_twins[@]}"; do
        "$wine" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "${twin%%=*}" /t REG_SZ \
            /d "${twin#*=}" /f >/dev/null 2>&1 || { wine_why="Wine's registry cannot be written"; return 1; }
    done
    # The registry is written to the prefix when the server ends; the persistent one then stays.
    "$wineserver" -w
    "$wineserver" -p
    # The system's own processes (services.exe and the devices under it) start now, while no
    # test's output is open: one started by a test inherits that test's pipes and keeps them open,
    # so that whoever reads the output (ctest listing a test program) waits past its timeout.
    "$wine" wineboot >/dev/null 2>&1 </dev/null
}

# Ends the prefix's wineserver and every Wine process still running in it.
wine_stop() {
    [ -n "${WINEPREFIX:-}" ] && "$wineserver" -k 2>/dev/null
    return 0
}

# The headless platform of the window tests reads its fonts from one folder, under the families
# the files name: there Arial and Times New Roman are made of their Liberation twins, renamed.
#   wine_headless_fonts FOLDER
wine_headless_fonts() {
    mkdir -p "$1"
    /usr/bin/python3 - "$1" <<'PY'
import sys
from fontTools.ttLib import TTFont
for twin, face in (("Sans", "Arial"), ("Serif", "Times New Roman")):
    for style in ("Regular", "Bold", "Italic", "BoldItalic"):
        font = TTFont(f"/usr/share/fonts/truetype/liberation2/Liberation{twin}-{style}.ttf")
        for record in font["name"].names:
            if record.nameID in (1, 4, 6, 16):
                text = record.toUnicode().replace(f"Liberation {twin}", face)
                record.string = text.replace(f"Liberation{twin}", face.replace(" ", ""))
        font.save(f"{sys.argv[1]}/{face.replace(' ', '')}-{style}.ttf")
PY
    export WINEQT_QPA_FONTDIR="Z:${1//\//\\}"
}
