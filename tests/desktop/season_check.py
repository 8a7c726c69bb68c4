#!/usr/bin/env python3
"""The window "Season" as a secretary uses it, in a real window manager (openbox on a private
Xvfb), keyboard only, through xdotool.

Ctrl+Shift+R opens it; "Add files..." adds the sample season through the file dialog; the card in
use is typed into its 18 boxes; Run gives the analysis, saved as a page that must be the one
holecraft-rate --pool --seed 1 writes for the same file and card, verdict and charts; Print
writes a PDF that pdfinfo reads as A4. A run of a million cards is cancelled, and stops
working.

Usage: season_check.py HOLECRAFT HOLECRAFT-RATE SAMPLE-SEASON
"""

import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from close_check import Desktop, fail, start_display  # noqa: E402

CARD = [7, 11, 15, 3, 1, 9, 17, 5, 13, 8, 16, 2, 12, 4, 10, 18, 14, 6]
TICKS = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    """The CPU time of a process and its threads so far."""
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS


def write_million(path):
    """A million cards of one course in the shape clubs export them."""
    holes = ",".join(f"Hole {h}" for h in range(1, 19))
    pars = "4,4,3,5,4,4,3,4,5,4,3,4,5,4,4,3,5,4"
    with open(path, "w") as out:
        out.write(f"Date,Player,{holes}\n,Par,{pars}\n")
        for card in range(1_000_000):
            strokes = ",".join(str(3 + (card * 7 + h * 5) % 4) for h in range(18))
            out.write(f"2026-{4 + card % 6:02d}-{1 + card % 28:02d},P{card % 5000},{strokes}\n")


def add_file(desktop, path):
    desktop.keys("alt+a")
    desktop.wait_for("the file dialog", lambda: desktop.windows("^Add the season's files$"))
    time.sleep(0.3)
    desktop.type(path)
    desktop.keys("Return")
    desktop.wait_for("the file dialog to close",
                     lambda: not desktop.windows("^Add the season's files$"))


def save_page(desktop, path):
    desktop.keys("alt+g")
    desktop.wait_for("the save dialog", lambda: desktop.windows("^Save the analysis as$"))
    time.sleep(0.3)
    desktop.keys("ctrl+a")
    desktop.type(path)
    desktop.keys("Return")
    desktop.wait_for("the page saved", lambda: os.path.exists(path) and os.path.getsize(path))


def main():
    program, rate, season = (os.path.abspath(a) for a in sys.argv[1:4])
    servers, display = start_display()
    folder = tempfile.mkdtemp(prefix="holecraft-season-")
    try:
        desktop = Desktop(display, folder)
        # No print server: the print dialog offers a PDF file only.
        desktop.env["CUPS_SERVER"] = os.path.join(folder, "no-print-server.sock")
        holecraft = desktop.open(program)
        desktop.keys("ctrl+shift+r")
        desktop.wait_for("the window Season", lambda: desktop.windows("^Season$"))
        desktop.xdotool("windowactivate", "--sync", desktop.windows("^Season$")[0])
        time.sleep(0.3)
        add_file(desktop, season)

        desktop.keys("alt+i")  # the card in use, hole 1
        time.sleep(0.3)
        for index in CARD:
            desktop.keys("ctrl+a")
            desktop.type(str(index))
            desktop.keys("Tab")
            time.sleep(0.05)
        desktop.keys("alt+u")  # Run
        page = os.path.join(folder, "season.html")
        time.sleep(1.0)
        save_page(desktop, page)
        expected = subprocess.run([rate, "--pool", "--seed", "1", "--format", "html",
                                   "--current", ",".join(map(str, CARD)), season],
                                  capture_output=True, check=True).stdout
        with open(page, "rb") as saved:
            shown = saved.read()
        if shown != expected:
            fail("the saved page is not the one holecraft-rate writes")
        if b"Change to the suggested card" not in shown or shown.count(b"<svg") < 3:
            fail("the page lacks the verdict or the charts")

        desktop.keys("alt+p")
        desktop.wait_for("the print dialog", lambda: desktop.windows("^Print the analysis$"))
        time.sleep(0.5)
        desktop.keys("Return")
        pdfs = lambda: [n for n in os.listdir(folder) if n.endswith(".pdf")]  # noqa: E731
        desktop.wait_for("the printed PDF", lambda: pdfs())
        time.sleep(1.0)
        info = subprocess.run(["pdfinfo", os.path.join(folder, pdfs()[0])], capture_output=True,
                              text=True).stdout
        if "(A4)" not in info:
            fail("the PDF is not A4: " + info)

        million = os.path.join(folder, "million.csv")
        write_million(million)
        add_file(desktop, million)
        desktop.keys("alt+u")
        time.sleep(1.5)  # well into the reading or the resampling
        busy = cpu_seconds(holecraft.pid)
        desktop.keys("alt+n")  # Cancel
        # The build under test may be one for debugging, slower by far than the program a
        # club runs (bench/season_window_bench times that one's cancelling): the run must
        # have stopped within half a second.
        time.sleep(0.5)
        stopped = cpu_seconds(holecraft.pid)
        time.sleep(0.5)
        after = cpu_seconds(holecraft.pid) - stopped
        if stopped <= busy:
            fail("the run of a million cards was not running")
        if after > 0.05:
            fail(f"the run went on after Cancel: {after:.2f} s of CPU in the half second after")
        desktop.keys("Escape")
        desktop.keys("alt+F4")
        desktop.closed(holecraft, "the sheet after the season")
        print("season_check: the window Season works as a secretary uses it")
    finally:
        for process in servers:
            process.kill()


if __name__ == "__main__":
    main()
