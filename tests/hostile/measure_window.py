#!/usr/bin/env python3
"""Runs the real window on one program folder of make_inputs.py and measures
it with /usr/bin/time -v: start, open a book of the library by a click on its
row, optionally show its first recipe and print it, then close the window as
a window manager's close button would. Each step ends when the program has
used no processor time for a second; a step that does not end in two
minutes, or a window that does not close, counts as hung. Needs an X server:

  xvfb-run -a -s "-screen 0 1280x1024x24" measure_window.py PROGRAM FOLDER
      [--row N] [--show] [--print] [--shots DIR]

PROGRAM is copied into FOLDER, as the program directory is where the program
lies. --row picks the library row to open (0 first). --shots keeps a screen
picture after each step. Prints the outcome, the peak memory and the seconds
of each step."""
import argparse
import ctypes
import ctypes.util
import os
import shutil
import subprocess
import time

from timed import TimedRun

STEP_TIMEOUT = 120  # seconds before a step counts as hung
QUIET = 1.0  # seconds without processor time that end a step
# Where rows stand in the window at its starting size, from its top left.
LIBRARY_FIRST_ROW = 177
LIBRARY_ROW_HEIGHT = 34
TITLE_FIRST_ROW = 30
MAIN_WINDOW = "Kitchenry White"


def xdotool(*args):
    return subprocess.run(["xdotool", *map(str, args)], capture_output=True, text=True).stdout.strip()


def processor_ticks(pid):
    try:
        with open(f"/proc/{pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return int(fields[11]) + int(fields[12])  # utime + stime
    except (OSError, IndexError):
        return None


def wait_quiet(pid, since):
    """Seconds from `since` to the last processor time used before a quiet
    second, or None when the program still works after STEP_TIMEOUT."""
    time.sleep(0.3)
    last = processor_ticks(pid)
    last_change = time.monotonic()
    while True:
        time.sleep(0.1)
        now = time.monotonic()
        ticks = processor_ticks(pid)
        if ticks is None:
            return now - since
        if ticks != last:
            last, last_change = ticks, now
        elif now - last_change >= QUIET:
            return max(last_change - since, 0.0)
        if now - since > STEP_TIMEOUT:
            return None


def send_close(window):
    """WM_DELETE_WINDOW, as a window manager's close button sends it."""
    x11 = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11"))
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

    class ClientMessage(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                    ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                    ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]

    class Event(ctypes.Union):
        _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]

    display = x11.XOpenDisplay(None)
    event = Event()
    event.xclient.type = 33  # ClientMessage
    event.xclient.window = window
    event.xclient.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
    event.xclient.format = 32
    event.xclient.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
    x11.XSendEvent(display, window, 0, 0, ctypes.byref(event))
    x11.XFlush(display)
    x11.XCloseDisplay(display)


def geometry(window):
    values = dict(line.split("=") for line in xdotool("getwindowgeometry", "--shell", window).splitlines())
    return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])


def click(window, x, y):
    left, top, _, _ = geometry(window)
    xdotool("mousemove", "--sync", left + x, top + y)
    xdotool("click", 1)


def shot(shots, name):
    if shots:
        os.makedirs(shots, exist_ok=True)
        subprocess.run(["import", "-window", "root", os.path.join(shots, name + ".png")], capture_output=True)


def visible_windows(pid):
    """The names of the program's visible windows, by window."""
    return {int(w): xdotool("getwindowname", w) for w in xdotool("search", "--onlyvisible", "--pid", pid).split()}


def find_window(pid):
    """The main window once the start is over; None when the program ended,
    hung, or showed another window (a message box) instead."""
    for window, name in visible_windows(pid).items():
        if name == MAIN_WINDOW:
            return window
    return None


def run_steps(pid, window, row, show, print_, shots):
    """The steps as (name, seconds or None when hung), and why they stopped
    early: "" when they did not."""
    steps = []
    _, _, width, _ = geometry(window)
    actions = [("open", lambda: click(window, 60, LIBRARY_FIRST_ROW + LIBRARY_ROW_HEIGHT * row))]
    if show:
        actions.append(("show", lambda: click(window, width // 2, TITLE_FIRST_ROW)))
    if print_:
        # Sent to the window itself: without a window manager it never has
        # the keyboard focus.
        actions.append(("print", lambda: xdotool("key", "--window", window, "ctrl+p")))
    for name, action in actions:
        since = time.monotonic()
        action()
        steps.append((name, wait_quiet(pid, since)))
        shot(shots, name)
        if steps[-1][1] is None:
            return steps, "hung"
        windows = visible_windows(pid)
        if window not in windows:
            return steps, "window gone"
        if len(windows) > 1:
            return steps, "message box"
    return steps, ""


def measure_window(program, folder, row=0, show=False, print_=False, shots=None):
    """(outcome, peak MB, steps). The outcome is "ok", "no window" (the
    program ended, or showed a message box at start), "message box",
    "window gone", "hung", "hung at close", or how the program ended when
    not by itself."""
    shutil.copy2(program, os.path.join(folder, "kitchenry"))
    started = time.monotonic()
    run = TimedRun([os.path.join(folder, "kitchenry")], cwd=folder)
    pid = run.program_pid()
    steps = [("start", wait_quiet(pid, started) if pid else None)]
    shot(shots, "start")
    window = find_window(pid) if steps[0][1] is not None else None
    if window is None:
        outcome = "no window"
    else:
        more, stopped = run_steps(pid, window, row, show, print_, shots)
        steps += more
        outcome = stopped or "ok"
        if outcome == "ok":
            send_close(window)
    peak, ended = run.finish(STEP_TIMEOUT if outcome == "ok" else 1)
    if outcome == "ok" and ended == "hung":
        outcome = "hung at close"
    elif outcome == "ok" and ended != "exit 0":
        outcome = ended
    return outcome, peak, steps


def step_text(steps):
    return " ".join(f"{name} {'hung' if s is None else f'{s:.1f}s'}" for name, s in steps)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("folder")
    parser.add_argument("--row", type=int, default=0)
    parser.add_argument("--show", action="store_true")
    parser.add_argument("--print", action="store_true")
    parser.add_argument("--shots")
    args = parser.parse_args()
    outcome, peak, steps = measure_window(args.program, args.folder, args.row, args.show, args.print, args.shots)
    print(f"{outcome}; peak {peak:.0f} MB; {step_text(steps)}")


if __name__ == "__main__":
    main()
