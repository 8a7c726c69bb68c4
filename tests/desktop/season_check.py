#!/usr/bin/env python3
"""The window "Season" as a secretary uses it, in a real window manager (openbox on a private
Xvfb), keyboard only, through xdotool.

Ctrl+Shift+R opens it; "Add files..." adds the sample season through the file dialog; the card in
use is typed into its 18 boxes; Run gives the analysis, saved as a page that must be the one
holecraft-rate --pool --seed 1 writes for the same file and card, verdict and charts; Print
writes a PDF that pdfinfo reads as A4. A run of a million cards is cancelled, and stops
working: the program runs it held after its first part until it is cancelled
(HOLECRAFT_HOLD_SEASON_RUNS), so that it is still going when Cancel comes however fast the
build, and its threads, named "season run", show whether it goes on.

Every step waits on what it needs (a window, the focus, a file, the run's threads), never on
the clock.

Usage: season_check.py HOLECRAFT HOLECRAFT-RATE SAMPLE-SEASON
"""

import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from close_check import TIMEOUT, Desktop, fail, start_display  # noqa: E402

CARD = [7, 11, 15, 3, 1, 9, 17, 5, 13, 8, 16, 2, 12, 4, 10, 18, 14, 6]
TICKS = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    """The CPU time of a process and its threads so far."""
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS


def run_threads(pid):
    """The threads of a season's run in the process."""
    names = []
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/comm") as comm:
                names.append(comm.read().strip())
        except FileNotFoundError:
            pass  # a thread that ended meanwhile
    return [name for name in names if name == "season run"]


def as_the_window_words_it(page):
    """holecraft-rate's words where they name its options, as the window words its own
    controls."""
    words = {
        b"the one --current gives": b"the one typed in the boxes of the window",
        b" (--slope and --rating) to become":
            b" (the Slope and Rating of the Tee, among the choices) to become",
        b"recommendations (--rules guidance, the default; --rules national adds the national "
        b"ones).": b"recommendations.",
        b": choose other ranges with --low and --high.":
            b": choose other ranges with Own handicap groups.",
    }
    for command_line, window in words.items():
        page = page.replace(command_line, window)
    return page


def write_million(path):
    """A million cards of one course in the shape clubs export them."""
    holes = ",".join(f"Hole {h}" for h in range(1, 19))
    pars = "4,4,3,5,4,4,3,4,5,4,3,4,5,4,4,3,5,4"
    with open(path, "w") as out:
        out.write(f"Date,Player,{holes}\n,Par,{pars}\n")
        for card in range(1_000_000):
            strokes = ",".join(str(3 + (card * 7 + h * 5) % 4) for h in range(18))
            out.write(f"2026-{4 + card % 6:02d}-{1 + card % 28:02d},P{card % 5000},{strokes}\n")


def accept_dialog(desktop, title, what):
    """Enter in a dialog, again while it stays open: the first may only take the completion
    that the file name box offers."""
    for _ in range(3):
        desktop.keys("Return")
        if desktop.waited(lambda: not desktop.windows(title), 3):
            return
    fail(f"waited in vain for {what} to close")


def add_file(desktop, path):
    desktop.keys("alt+a")
    desktop.wait_active("the file dialog", "^Add the season's files$")
    desktop.type(path)
    accept_dialog(desktop, "^Add the season's files$", "the file dialog")
    desktop.wait_active("the window Season again", "^Season$")


def save_page(desktop, path):
    """Saves the page of the run's result, once there is one: before it, the window says
    there is nothing to save, in a message that Enter closes."""
    deadline = time.monotonic() + 4 * TIMEOUT
    while True:
        desktop.keys("alt+g")
        desktop.wait_for("the save dialog, or the message that there is nothing to save yet",
                         lambda: desktop.windows("^Save the analysis as$")
                         or len(desktop.windows("^Holecraft$")) == 2)
        if desktop.windows("^Save the analysis as$"):
            break
        if time.monotonic() > deadline:
            fail("the run gave no result to save")
        desktop.keys("Return")
        desktop.wait_for("the message to close", lambda: len(desktop.windows("^Holecraft$")) == 1)
        desktop.wait_active("the window Season again", "^Season$")
        time.sleep(0.2)
    desktop.wait_active("the save dialog", "^Save the analysis as$")
    desktop.keys("ctrl+a")
    desktop.type(path)
    accept_dialog(desktop, "^Save the analysis as$", "the save dialog")
    desktop.wait_for("the page saved", lambda: os.path.exists(path) and os.path.getsize(path))


def open_season(desktop, program):
    holecraft = desktop.open(program)
    desktop.keys("ctrl+shift+r")
    desktop.wait_for("the window Season", lambda: desktop.windows("^Season$"))
    desktop.activate("the window Season", "^Season$")
    return holecraft


def close_all(desktop, holecraft, what):
    desktop.keys("Escape")
    desktop.wait_for("the window Season to close", lambda: not desktop.windows("^Season$"))
    desktop.wait_active("the sheet", "^Holecraft$")
    desktop.keys("alt+F4")
    desktop.closed(holecraft, what)


def print_a4(desktop, folder):
    desktop.keys("alt+p")
    desktop.wait_active("the print dialog", "^Print the analysis$")
    desktop.keys("Return")

    def a4_pdf():
        pdfs = [n for n in os.listdir(folder) if n.endswith(".pdf")]
        if not pdfs:
            return None
        # A PDF being written has no trailer yet, and pdfinfo refuses it.
        info = subprocess.run(["pdfinfo", os.path.join(folder, pdfs[0])], capture_output=True,
                              text=True)
        return info.stdout if info.returncode == 0 else None

    desktop.wait_for("the printed PDF", a4_pdf)
    if "(A4)" not in a4_pdf():
        fail("the PDF is not A4: " + a4_pdf())


def cancel_million(desktop, program, folder):
    """A run of a million cards, held by the program until it is cancelled, stops on Cancel."""
    million = os.path.join(folder, "million.csv")
    write_million(million)
    desktop.env["HOLECRAFT_HOLD_SEASON_RUNS"] = "1"
    holecraft = open_season(desktop, program)
    add_file(desktop, million)
    desktop.keys("alt+u")  # Run
    desktop.wait_for("the run of a million cards", lambda: run_threads(holecraft.pid))
    desktop.keys("alt+n")  # Cancel
    desktop.wait_for("the run to stop after Cancel", lambda: not run_threads(holecraft.pid))
    stopped = cpu_seconds(holecraft.pid)
    time.sleep(0.5)
    after = cpu_seconds(holecraft.pid) - stopped
    if after > 0.05:
        fail(f"the run went on after Cancel: {after:.2f} s of CPU in the half second after")
    close_all(desktop, holecraft, "the sheet after the cancelled season")


def main():
    program, rate, season = (os.path.abspath(a) for a in sys.argv[1:4])
    servers, display = start_display()
    folder = tempfile.mkdtemp(prefix="holecraft-season-")
    try:
        desktop = Desktop(display, folder)
        # No print server: the print dialog offers a PDF file only.
        desktop.env["CUPS_SERVER"] = os.path.join(folder, "no-print-server.sock")
        holecraft = open_season(desktop, program)
        add_file(desktop, season)

        desktop.keys("alt+i")  # the card in use, hole 1
        for index in CARD:
            desktop.keys("ctrl+a")
            desktop.type(str(index))
            desktop.keys("Tab")
        desktop.keys("alt+u")  # Run
        page = os.path.join(folder, "season.html")
        save_page(desktop, page)
        expected = subprocess.run([rate, "--pool", "--seed", "1", "--format", "html",
                                   "--current", ",".join(map(str, CARD)), season],
                                  capture_output=True, check=True).stdout
        with open(page, "rb") as saved:
            shown = saved.read()
        if shown != as_the_window_words_it(expected):
            fail("the saved page is not the one holecraft-rate writes")
        if b"Change to the suggested card" not in shown or shown.count(b"<svg") < 3:
            fail("the page lacks the verdict or the charts")
        print_a4(desktop, folder)
        close_all(desktop, holecraft, "the sheet after the season")

        cancel_million(desktop, program, folder)
        print("season_check: the window Season works as a secretary uses it")
    finally:
        for process in servers:
            process.kill()


if __name__ == "__main__":
    main()
