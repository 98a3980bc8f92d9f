#!/usr/bin/env python3
"""Draws every picture of the sample folder with ImageMagick: the backgrounds of testback/ and the
illustrations of the sample tests. The pictures are ours and are made from nothing but these
drawing commands, so running the script again gives the same files."""

import math
import pathlib
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
TESTS = ROOT / "sample" / "tests"
TESTBACK = ROOT / "sample" / "testback"
FONT = "DejaVu-Sans"
# No time stamps or tool names inside the files, so that a rerun changes nothing in git.
STRIP = ["-strip", "-define", "png:exclude-chunks=date,time"]
# Image1's space, 3480 × 4320 twips: an illustration drawn larger is scaled down to it, since a
# wider one would run under the question text beside it.
FIT = ["-resize", "232x288>"]
# With its default mitre joins ImageMagick 6 strokes a stray line across a long wide path.
ROUND = "stroke-linejoin round "


def convert(*args):
    subprocess.run(["/usr/bin/convert", *map(str, args)], check=True)


def clock_panel(colour):
    """A dark plate behind the countdown: the minutes, seconds and their units are written in
    white and the window-background colour, so the light pictures need it there."""
    return ["-fill", colour, "-stroke", "none", "-draw", "roundrectangle 246,104 424,128 6,6"]


def background_grid(path):
    """Squared exercise-book paper: cream with faint blue lines and a soft margin line."""
    draw = []
    for x in range(0, 646, 19):
        draw += ["-draw", f"line {x},0 {x},567"]
    for y in range(0, 567, 19):
        draw += ["-draw", f"line 0,{y} 646,{y}"]
    convert("-size", "646x567", "gradient:#fffdf6-#f3f0e4",
            "-stroke", "#c9d8ec", "-strokewidth", "1", *draw,
            "-stroke", "#f0c4c4", "-draw", "line 608,0 608,567",
            *clock_panel("#2c4a7a"), *STRIP, "-quality", "92", path)


def background_sky(path):
    """A pale morning sky: a light blue gradient with a few very soft round clouds."""
    clouds = [(90, 80, 70), (210, 60, 55), (470, 120, 90), (580, 420, 80), (140, 450, 100),
              (360, 300, 60)]
    draw = []
    for x, y, r in clouds:
        draw += ["-draw", f"circle {x},{y} {x + r},{y}"]
    convert("-size", "646x567", "gradient:#eef5ff-#d9e8f7",
            "(", "-size", "646x567", "xc:none", "-fill", "#ffffff", "-stroke", "none", *draw,
            "-blur", "0x28", "-channel", "A", "-evaluate", "multiply", "0.55", "+channel", ")",
            "-compose", "over", "-composite", *clock_panel("#33608f"), *STRIP, "-quality", "92", path)


def background_waves(path):
    """Soft green-grey waves over a light gradient."""
    draw = []
    for row in range(0, 600, 36):
        pts = " L ".join(f"{x},{row + 9 * math.sin(x / 40.0 + row / 50.0):.1f}"
                       for x in range(0, 650, 10))
        draw += ["-draw", ROUND + f"path 'M {pts}'"]
    convert("-size", "646x567", "gradient:#f7fbf5-#e3eee2",
            "-fill", "none", "-stroke", "#d3e3d0", "-strokewidth", "2", *draw,
            *clock_panel("#3c6a52"), *STRIP, "-quality", "92", path)


class Plot:
    """A small coordinate plane in pixels for the graph illustrations."""

    def __init__(self, width, height, xmin, xmax, ymin, ymax):
        self.w, self.h = width, height
        self.xmin, self.xmax, self.ymin, self.ymax = xmin, xmax, ymin, ymax
        self.draw = []

    def px(self, x, y):
        return ((x - self.xmin) / (self.xmax - self.xmin) * self.w,
                (self.ymax - y) / (self.ymax - self.ymin) * self.h)

    def grid(self):
        self.draw += ["-stroke", "#dde3ea", "-strokewidth", "1"]
        for x in range(math.ceil(self.xmin), math.floor(self.xmax) + 1):
            a, b = self.px(x, self.ymin), self.px(x, self.ymax)
            self.draw += ["-draw", f"line {a[0]:.1f},{a[1]:.1f} {b[0]:.1f},{b[1]:.1f}"]
        for y in range(math.ceil(self.ymin), math.floor(self.ymax) + 1):
            a, b = self.px(self.xmin, y), self.px(self.xmax, y)
            self.draw += ["-draw", f"line {a[0]:.1f},{a[1]:.1f} {b[0]:.1f},{b[1]:.1f}"]

    def axes(self):
        ox, oy = self.px(0, 0)
        self.draw += ["-stroke", "#000000", "-strokewidth", "1.5",
                      "-draw", f"line 0,{oy:.1f} {self.w - 1},{oy:.1f}",
                      "-draw", f"line {ox:.1f},0 {ox:.1f},{self.h - 1}",
                      "-fill", "#000000",
                      "-draw", f"polygon {self.w - 1},{oy:.1f} {self.w - 11},{oy - 4:.1f} "
                               f"{self.w - 11},{oy + 4:.1f}",
                      "-draw", f"polygon {ox:.1f},0 {ox - 4:.1f},10 {ox + 4:.1f},10",
                      "-fill", "none"]
        self.text(self.w - 14, oy + 18, "x")
        self.text(ox + 8, 14, "y")
        self.text(ox - 14, oy + 16, "0")
        x1, _ = self.px(1, 0)
        _, y1 = self.px(0, 1)
        self.text(x1 - 4, oy + 16, "1")
        self.text(ox - 14, y1 + 5, "1")

    def curve(self, f, x0, x1, colour="#1f4e9c", steps=200):
        pts = []
        for i in range(steps + 1):
            x = x0 + (x1 - x0) * i / steps
            px, py = self.px(x, f(x))
            pts.append(f"{px:.1f},{py:.1f}")
        self.draw += ["-fill", "none", "-stroke", colour, "-strokewidth", "2.5",
                      "-draw", ROUND + "path 'M " + " L ".join(pts) + "'"]

    def text(self, x, y, s, size=14):
        self.draw += ["-stroke", "none", "-fill", "#000000", "-font", FONT, "-pointsize",
                      str(size), "-draw", f"text {x:.0f},{y:.0f} '{s}'", "-fill", "none"]

    def save(self, path):
        convert("-size", f"{self.w}x{self.h}", "xc:white", *self.draw, *FIT, *STRIP, path)


def parabola(path):
    """y = x^2 - 2x - 3: roots -1 and 3, vertex (1; -4)."""
    p = Plot(240, 240, -4, 6, -6, 6)
    p.grid()
    p.axes()
    p.curve(lambda x: x * x - 2 * x - 3, -2.0, 4.0)
    p.save(path)


def triangle(path):
    """A right triangle ABC with the right angle at C, legs 6 and 8."""
    a, b, c = (40, 200), (172, 24), (172, 200)  # 22 pixels to a unit
    draw = ["-fill", "#eef3fb", "-stroke", "#1f4e9c", "-strokewidth", "2.5",
            "-draw", f"polygon {a[0]},{a[1]} {b[0]},{b[1]} {c[0]},{c[1]}",
            "-fill", "none", "-strokewidth", "1.5",
            "-draw", f"polyline {c[0] - 16},{c[1]} {c[0] - 16},{c[1] - 16} {c[0]},{c[1] - 16}"]
    for x, y, s in [(22, 212, "A"), (180, 26, "B"), (180, 218, "C"), (100, 222, "6"),
                    (182, 118, "8")]:
        draw += ["-stroke", "none", "-fill", "#000000", "-font", FONT, "-pointsize", "16",
                 "-draw", f"text {x},{y} '{s}'"]
    convert("-size", "215x232", "xc:white", *draw, *FIT, *STRIP, path)


def velocity(path):
    """Speed against time: from 2 m/s to 10 m/s in 4 s, then 10 m/s until 6 s."""
    p = Plot(300, 220, -0.8, 7.5, -1.6, 12.5)
    p.grid()
    ox, oy = p.px(0, 0)
    p.draw += ["-stroke", "#000000", "-strokewidth", "1.5",
               "-draw", f"line 0,{oy:.1f} {p.w - 1},{oy:.1f}",
               "-draw", f"line {ox:.1f},0 {ox:.1f},{p.h - 1}"]
    p.curve(lambda t: 2 + 2 * t if t <= 4 else 10, 0, 6, steps=60)
    for t in range(1, 7):
        x, _ = p.px(t, 0)
        p.text(x - 4, oy + 15, str(t), size=12)
    for v in (2, 4, 6, 8, 10):
        _, y = p.px(0, v)
        p.text(ox - 22, y + 4, str(v), size=12)
    p.text(p.w - 34, oy - 6, "t, с", size=13)
    p.text(ox + 6, 14, "v, м/с", size=13)
    p.save(path)


def circuit(path):
    """A battery of 12 V and resistors of 2 and 4 ohms in one loop."""
    line = ["-fill", "none", "-stroke", "#000000", "-strokewidth", "2"]
    draw = line + ["-draw", "polyline 40,150 40,40 110,40", "-draw", "polyline 170,40 200,40",
                   "-draw", "polyline 260,40 320,40 320,150 190,150",
                   "-draw", "polyline 170,150 40,150",
                   "-draw", "rectangle 110,30 170,50", "-draw", "rectangle 200,30 260,50",
                   "-strokewidth", "3", "-draw", "line 170,132 170,168",
                   "-strokewidth", "6", "-draw", "line 188,140 188,160"]
    for x, y, s in [(118, 22, "2 Ом"), (208, 22, "4 Ом"), (158, 192, "12 В"), (150, 128, "+")]:
        draw += ["-stroke", "none", "-fill", "#000000", "-font", FONT, "-pointsize", "15",
                 "-draw", f"text {x},{y} '{s}'"]
    convert("-size", "360x210", "xc:white", *draw, *FIT, *STRIP, path)


def sentence_scheme(path):
    """The scheme of a compound sentence: [ — = ], и [ — = ]."""
    draw = ["-fill", "#000000", "-stroke", "none", "-font", FONT, "-pointsize", "26",
            "-draw", "text 18,52 '[ —  = ] ,  и  [ —  = ] .'"]
    convert("-size", "330x80", "xc:white", *draw, *FIT, *STRIP, path)


def main():
    TESTS.mkdir(parents=True, exist_ok=True)
    TESTBACK.mkdir(parents=True, exist_ok=True)
    background_grid(TESTBACK / "kletka.jpg")
    background_sky(TESTBACK / "nebo.jpg")
    background_waves(TESTBACK / "volny.jpg")
    parabola(TESTS / "parabola.png")
    triangle(TESTS / "treugolnik.png")
    velocity(TESTS / "skorost.png")
    circuit(TESTS / "cep.png")
    sentence_scheme(TESTS / "shema.png")
    return 0


if __name__ == "__main__":
    sys.exit(main())
