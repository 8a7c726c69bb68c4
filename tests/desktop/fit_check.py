#!/usr/bin/env python3
"""Every window of Holecraft fits the screen at a doubled scale (QT_SCALE_FACTOR=2 on a
1920x1080 screen, where the window "Stroke index" once stood 1112 pixels tall), in a real
window manager (openbox on a private Xvfb), which places each window with its frame.

The sheet opens; Ctrl+R opens "Stroke index" and Ctrl+Shift+R "Season". Each window, frame
and all, must lie within the screen, and the report windows must still take the keyboard.
On the first start only, a hint by CALC names the window Season: once the window manager has
given the sheet the focus, which would hide a hint shown sooner, and never again.

The check runs in the locale given (C.UTF-8 unless one is), as German and French words are
longer than English ones and the windows must fit in those too.

Usage: fit_check.py HOLECRAFT [LOCALE]
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from close_check import TIMEOUT, Desktop, fail, start_display  # noqa: E402

WIDTH, HEIGHT = 1920, 1080
# The report windows' titles in each language the check runs in.
TITLES = {
    "C": ("Stroke index", "Season"),
    "de": ("Vorgabenverteilung", "Saison"),
    "fr": ("Index de coups reçus", "Saison"),
}


def x11(desktop, *command):
    return subprocess.run(command, env=desktop.env, capture_output=True, text=True,
                          timeout=TIMEOUT).stdout


def frame_of(desktop, window):
    """The window's place and size with the manager's frame: the client's geometry (from
    xwininfo, as xdotool counts the title bar twice), grown by the frame's extents that the
    manager sets on it; None while the window is not mapped and framed."""
    client = x11(desktop, "xwininfo", "-id", window)
    values = [re.search(rf"{label}: +(-?\d+)", client) for label in
              ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height")]
    if not all(values):
        return None  # unmapped meanwhile
    x, y, width, height = (int(value.group(1)) for value in values)
    frame = x11(desktop, "xprop", "-id", window, "_NET_FRAME_EXTENTS")
    found = re.search(r"= (\d+), (\d+), (\d+), (\d+)", frame)
    if not found:
        return None  # not yet framed by the manager
    left, right, top, bottom = (int(v) for v in found.groups())
    return x - left, y - top, width + left + right, height + top + bottom


def check_fits(desktop, name):
    """The window within the screen, once the manager has placed it: the first geometry of a
    window just mapped may be the one it asked for, before the manager fits it."""
    placed = []

    def within():
        shown = desktop.windows(f"^{name}$")  # afresh: a window mapped again may be missing
        if not shown:
            return False
        frame = frame_of(desktop, shown[0])
        if frame is None:
            return False
        x, y, width, height = frame
        placed[:] = [x, y, width, height]
        return x >= 0 and y >= 0 and x + width <= WIDTH and y + height <= HEIGHT

    if not desktop.waited(within, 5):
        if not placed:
            fail(f"no window {name} mapped and framed by the manager")
        x, y, width, height = placed
        fail(f"the window {name} stands at {x},{y} and is {width}x{height} with its frame, "
             f"beyond the screen of {WIDTH}x{HEIGHT}")


def hints(desktop):
    """The tool tips shown, as the manager sees their windows."""
    return [window for window in desktop.xdotool("search", "--onlyvisible", "--name", "")
            if "_NET_WM_WINDOW_TYPE_TOOLTIP"
            in x11(desktop, "xprop", "-id", window, "_NET_WM_WINDOW_TYPE")]


def main():
    program = os.path.abspath(sys.argv[1])
    locale = sys.argv[2] if len(sys.argv) > 2 else "C.UTF-8"
    titles = TITLES[locale.split("_")[0].split(".")[0]]
    for tool in ("xprop", "xwininfo"):
        if shutil.which(tool) is None:
            fail(f"{tool} is not installed")
    servers, display = start_display(f"{WIDTH}x{HEIGHT}")
    folder = tempfile.mkdtemp(prefix="holecraft-fit-")
    try:
        desktop = Desktop(display, folder, first_start=True)
        desktop.env["QT_SCALE_FACTOR"] = "2"
        desktop.env["LC_ALL"] = locale
        holecraft = desktop.open(program)
        desktop.wait_for("the hint of the first start", lambda: hints(desktop))
        desktop.keys("Escape")  # a key sends it away, where the sheet does nothing with it
        desktop.wait_for("the hint to go at a key", lambda: not hints(desktop))
        check_fits(desktop, "Holecraft")
        for keys, name in zip(("ctrl+r", "ctrl+shift+r"), titles):
            desktop.activate("the sheet", "^Holecraft$")
            desktop.keys(keys)
            desktop.wait_for(f"the window {name}", lambda n=name: desktop.windows(f"^{n}$"))
            desktop.activate(f"the window {name}", f"^{name}$")
            check_fits(desktop, name)
        holecraft.kill()
        holecraft.wait(TIMEOUT)
        again = desktop.open(program)
        if desktop.waited(lambda: hints(desktop), 2):
            fail("the hint came again on the second start")
        again.kill()
        print(f"fit_check: under {locale} every window fits the screen at a doubled scale, "
              "and the first start names the window Season")
    finally:
        for process in servers:
            process.kill()


if __name__ == "__main__":
    main()
