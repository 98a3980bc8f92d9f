#!/usr/bin/python3
"""The test file's columns and the windows' geometry, read from the code's own tables
(core/question_line.h, core/run_state.h, core/loading.h, layout/*.h), so that the checks and the
pictures the scripts make never keep a copy of a number the program defines.

As a module: the fields of a question line (`label`, `text`, `option`, `key`, `picture`), the
lines of a test as the trainer reads them (`test_lines`), the slots' captions, and the boxes of
the windows' controls (`box`, `point`, `size`) in twips and pixels.

As a command, for the shell scripts:
    scripts/tables.py point WINDOW CONTROL [SCALE]   pixels of the control's centre in the window's
                                                     client area: "X Y"
    scripts/tables.py at WINDOW CONTROL DX DY [SCALE]  the same for a place DX, DY twips inside
                                                     the control's box
    scripts/tables.py size WINDOW [SCALE]            the window's client area in pixels: "W H"
WINDOW is frmmaint, frmres, frmopttest or frminc; SCALE (default 1) the factor Qt or the system
scales logical pixels by.
"""

import functools
import os
import re
import sys

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

_CONSTANT = re.compile(r"inline constexpr [\w:]+ (k\w+) = ([^;{]+);")


def _source(relative):
    with open(os.path.join(TOP, relative), encoding="utf-8") as f:
        return f.read()


@functools.lru_cache(maxsize=None)
def constants(*relatives):
    """The integer constants of the headers, by name; one may be written with the ones before."""
    values = {}
    for relative in relatives:
        for name, expression in _CONSTANT.findall(_source(relative)):
            expression = re.sub(r"(?<=\d)(u|ll|ull)\b", "", expression.strip())
            expression = expression.replace("static_cast<int>", "")
            try:
                values[name] = int(eval(expression, {"__builtins__": {}}, dict(values)))
            except (NameError, SyntaxError, TypeError, ValueError):
                pass  # a string, a character or a colour: not a number the scripts use
    return values


def _core():
    return constants("core/run_state.h", "core/question_line.h", "core/loading.h")


# --- the test file ------------------------------------------------------------------------------

def field(line, column, width):
    """The `width` characters of a line from `column`, counted from 1 as the format counts."""
    return line[column - 1:column - 1 + width]


def label(line):
    c = _core()
    return field(line, c["kLabelColumn"], c["kLabelWidth"])


def text(line):
    c = _core()
    return field(line, c["kTextColumn"], c["kTextLastColumn"] - c["kTextColumn"] + 1)


def option(line, n):
    """Option n (0..5) of part A; of part B, answer n + 1."""
    c = _core()
    return field(line, c["kOptionColumn"] + c["kFieldWidth"] * n, c["kFieldWidth"])


def key(line):
    c = _core()
    return field(line, c["kKeyColumn"], c["kFieldWidth"])


def picture(line):
    """The picture field, to the line's end: a file name or "нет"; empty when there is none."""
    return line[_core()["kPictureColumn"] - 1:].strip()


def key_digits(line):
    """The options a part A key marks right, as "1".."6", in order."""
    return sorted({d for d in key(line) if d.isdigit() and 1 <= int(d) <= _core()["kOptionCount"]})


def minutes(lines):
    """The time line as the trainer reads it; empty when the test has none."""
    at = _core()["kTimeLineIndex"]
    return lines[at].strip() if len(lines) > at else ""


def captions():
    """The slots' captions as a label field holds them: "А1 " .. "А60", "В1 " .. "В10"."""
    c = _core()
    part_a = ["А%d" % n for n in range(1, c["kPartACount"] + 1)]
    part_b = ["В%d" % n for n in range(1, c["kSlotCount"] - c["kFirstPartB"] + 1)]
    return [s.ljust(c["kLabelWidth"]) for s in part_a + part_b]


def part_a_captions():
    return captions()[:_core()["kFirstPartB"]]


def test_lines(path):
    """The lines the trainer reads of a test: Windows-1251, CR LF, a lone CR and a lone LF each
    end a line, and only as many lines as the load reads."""
    with open(path, "rb") as f:
        content = f.read().decode("cp1251")
    lines = content.replace("\r\n", "\n").replace("\r", "\n").split("\n")
    return lines[:_core()["kLoadPasses"]]


def question_line(lines, caption):
    """The first line whose label is `caption` ("А1 ", "В1 ")."""
    return next(line for line in lines if label(line) == caption)


# --- the windows --------------------------------------------------------------------------------

_BOX = re.compile(r"Box (k\w+)(?:\[\w*\])?\{(\d+), (\d+), (\d+), (\d+)\};\s*//\s*(\w+)")
_NAMED = re.compile(r'\{(?:[\w:]+, )?"(\w+)",(?: "[^"]*",)? \{(\d+), (\d+), (\d+), (\d+)\}')
_OPTIONS = re.compile(r"Box kOptions\[\w+\] = \{(.*?)\};", re.S)


def px(twips):
    """Twips as logical pixels, by the layout's one rule (layout/twips.h)."""
    per_pixel = constants("layout/twips.h")["kTwipsPerPixel"]
    return (twips + per_pixel // 2) // per_pixel


@functools.lru_cache(maxsize=None)
def boxes(window):
    """The controls of a window by object name ("Label6", "otv_0", "Label5_12"), each as its box
    in twips: left, top, width, height."""
    source = _source(os.path.join("layout", window + ".h"))
    found = {}
    for _, left, top, width, height, name in _BOX.findall(source):
        found[name] = tuple(int(v) for v in (left, top, width, height))
    for name, *box in _NAMED.findall(source):
        found[name] = tuple(int(v) for v in box)
    options = _OPTIONS.search(source)
    if options:
        for n, box in enumerate(re.findall(r"\{(\d+), (\d+), (\d+), (\d+)\}", options.group(1))):
            found["otv_%d" % n] = tuple(int(v) for v in box)
    if window == "frmmaint":
        c = {**_core(), **constants("layout/frmmaint.h")}
        tops = [int(v) for v in re.search(r"kSlotRowTops\[\] = \{([^}]*)\}", source).group(1)
                .split(",")]
        for i in range(c["kSlotCount"]):
            part_b = i >= c["kFirstPartB"]
            row = 2 if part_b else i // c["kSlotsPerRow"]
            column = i - c["kFirstPartB"] if part_b else i % c["kSlotsPerRow"]
            found["Label5_%d" % i] = (c["kSlotLeft"] + c["kSlotStep"] * column, tops[row],
                                      c["kSlotSize"], c["kSlotSize"])
    return found


def slot_name(caption):
    """The object name of the slot with this caption ("А1 " is Label5_0)."""
    return "Label5_%d" % captions().index(caption.ljust(_core()["kLabelWidth"]))


def box(window, name):
    return boxes(window)[name]


def at(window, name, dx, dy, scale=1.0):
    """Pixels of the place dx, dy twips inside a control's box, in the client area."""
    left, top, _, _ = box(window, name)
    return int(px(left + dx) * scale), int(px(top + dy) * scale)


def point(window, name, scale=1.0):
    """Pixels of a control's centre in the window's client area, at a scale."""
    _, _, width, height = box(window, name)
    return at(window, name, width // 2, height // 2, scale)


def size(window, scale=1.0):
    """The window's client area in pixels, at a scale."""
    c = constants(os.path.join("layout", window + ".h"))
    return int(px(c["kWidth"]) * scale), int(px(c["kHeight"]) * scale)


def main(args):
    try:
        if args[0] == "point" and len(args) in (3, 4):
            print("%d %d" % point(args[1], args[2], float(args[3]) if len(args) > 3 else 1.0))
        elif args[0] == "at" and len(args) in (5, 6):
            scale = float(args[5]) if len(args) > 5 else 1.0
            print("%d %d" % at(args[1], args[2], int(args[3]), int(args[4]), scale))
        elif args[0] == "size" and len(args) in (2, 3):
            print("%d %d" % size(args[1], float(args[2]) if len(args) > 2 else 1.0))
        else:
            raise IndexError
    except IndexError:
        sys.stderr.write(__doc__)
        return 2
    except (KeyError, FileNotFoundError) as e:
        sys.stderr.write("tables.py: no such window or control: %s\n" % e)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:] or ["help"]))
