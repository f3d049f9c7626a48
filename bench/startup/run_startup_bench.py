#!/usr/bin/env python3
"""Start-up benchmark: time from launch until the main window is mapped, time
until the program has quit again after being asked to close, the CPU time the
whole run took, and peak resident memory, for otcalc and for a bare window with
the same controls, texts and fonts, each on a private Xvfb server with no window
manager. Prints medians over several runs and each figure's ratio to the bare
window."""

import argparse
import ctypes
import ctypes.util
import os
import select
import statistics
import subprocess
import sys
import tempfile
import time

MAP_NOTIFY = 19
CLIENT_MESSAGE = 33
SUBSTRUCTURE_NOTIFY_MASK = 1 << 19


class MapEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                ("event", ctypes.c_ulong), ("window", ctypes.c_ulong),
                ("override_redirect", ctypes.c_int)]


class ClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class XEvent(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("map", MapEvent),
                ("client", ClientMessageEvent), ("pad", ctypes.c_long * 24)]


def load_xlib():
    xlib = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XDefaultRootWindow.restype = ctypes.c_ulong
    xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    xlib.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
    xlib.XConnectionNumber.argtypes = [ctypes.c_void_p]
    xlib.XPending.argtypes = [ctypes.c_void_p]
    xlib.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(XEvent)]
    xlib.XInternAtom.restype = ctypes.c_ulong
    xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    xlib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int,
                                ctypes.c_long, ctypes.POINTER(XEvent)]
    xlib.XFlush.argtypes = [ctypes.c_void_p]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    return xlib


def start_xvfb():
    """Starts Xvfb on a display number it picks itself; returns (process, ':N')."""
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x800x24", "-nolisten", "tcp"],
        pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    # The number and its newline come in two writes; Xvfb fails if the pipe
    # closes between them.
    number = b""
    while not number.endswith(b"\n"):
        ready, _, _ = select.select([read_end], [], [], 30)
        chunk = os.read(read_end, 16) if ready else b""
        if not chunk:
            break
        number += chunk
    number = number.decode().strip()
    os.close(read_end)
    if not number:
        xvfb.kill()
        sys.exit("Xvfb did not start")
    return xvfb, ":" + number


class Display:
    def __init__(self, name):
        self.xlib = load_xlib()
        self.handle = self.xlib.XOpenDisplay(name.encode())
        if not self.handle:
            sys.exit(f"cannot open display {name}")
        self.root = self.xlib.XDefaultRootWindow(self.handle)
        self.xlib.XSelectInput(self.handle, self.root, SUBSTRUCTURE_NOTIFY_MASK)
        self.xlib.XFlush(self.handle)
        self.delete_protocol = self.xlib.XInternAtom(self.handle, b"WM_DELETE_WINDOW", 0)
        self.protocols = self.xlib.XInternAtom(self.handle, b"WM_PROTOCOLS", 0)

    def wait_for_map(self, deadline):
        """Returns the first ordinary top-level window mapped before the deadline."""
        event = XEvent()
        fd = self.xlib.XConnectionNumber(self.handle)
        while True:
            while self.xlib.XPending(self.handle):
                self.xlib.XNextEvent(self.handle, ctypes.byref(event))
                if event.type == MAP_NOTIFY and not event.map.override_redirect:
                    return event.map.window
            left = deadline - time.monotonic()
            if left <= 0:
                return None
            select.select([fd], [], [], left)

    def ask_to_close(self, window):
        """Sends what a window manager's close button sends."""
        event = XEvent()
        event.client.type = CLIENT_MESSAGE
        event.client.window = window
        event.client.message_type = self.protocols
        event.client.format = 32
        event.client.data[0] = self.delete_protocol
        event.client.data[1] = 0
        self.xlib.XSendEvent(self.handle, window, 0, 0, ctypes.byref(event))
        self.xlib.XFlush(self.handle)

    def close(self):
        self.xlib.XCloseDisplay(self.handle)


def measure_once(program, display_name, workdir):
    """Returns (seconds to mapped window, seconds to exit, CPU seconds, peak RSS in KiB)."""
    display = Display(display_name)
    env = dict(os.environ, DISPLAY=display_name, QT_QPA_PLATFORM="xcb")
    try:
        start = time.monotonic()
        process = subprocess.Popen([program], env=env, cwd=workdir,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        window = display.wait_for_map(start + 60)
        shown = time.monotonic() - start
        if window is None:
            process.kill()
            process.wait()
            sys.exit(f"{program}: no window within 60 s")
        display.ask_to_close(window)
        _, status, usage = os.wait4(process.pid, 0)
        process.returncode = os.waitstatus_to_exitcode(status)
        ended = time.monotonic() - start
        if process.returncode != 0:
            sys.exit(f"{program}: exit code {process.returncode}")
        return shown, ended, usage.ru_utime + usage.ru_stime, usage.ru_maxrss
    finally:
        display.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--program", required=True)
    parser.add_argument("--bare", required=True)
    parser.add_argument("--runs", type=int, default=15)
    args = parser.parse_args()

    xvfb, display_name = start_xvfb()
    results = {args.program: [], args.bare: []}
    try:
        with tempfile.TemporaryDirectory(prefix="otcalc-bench-") as workdir:
            for program in results:
                measure_once(program, display_name, workdir)  # warms the page cache
            for _ in range(args.runs):
                for program in results:
                    results[program].append(measure_once(program, display_name, workdir))
    finally:
        xvfb.terminate()
        xvfb.wait()

    def figures(program):
        runs = results[program]
        columns = [[run[i] for run in runs] for i in range(4)]
        return ([statistics.median(c) for c in columns], [min(c) for c in columns])

    print(f"{args.runs} runs each, alternating; Xvfb, no window manager; "
          f"load average {os.getloadavg()[0]:.2f} on {os.cpu_count()} CPUs")
    print(f"{'':<22}{'shown ms':>18}{'quit ms':>18}{'CPU ms':>18}{'peak RSS MiB':>18}")
    print(f"{'':<22}" + f"{'median    min':>18}" * 4)
    rows = {}
    for program in results:
        (shown, ended, cpu, rss), (shown_min, ended_min, cpu_min, rss_min) = figures(program)
        rows[program] = (shown, shown_min, ended, ended_min, cpu, cpu_min, rss, rss_min)
        print(f"{os.path.basename(program):<22}"
              f"{shown * 1000:>10.1f}{shown_min * 1000:>8.1f}"
              f"{ended * 1000:>10.1f}{ended_min * 1000:>8.1f}"
              f"{cpu * 1000:>10.1f}{cpu_min * 1000:>8.1f}"
              f"{rss / 1024:>10.1f}{rss_min / 1024:>8.1f}")
    ratios = [a / b for a, b in zip(rows[args.program], rows[args.bare])]
    print(f"{'ratio to bare':<22}" + "".join(
        f"{ratios[i]:>10.2f}{ratios[i + 1]:>8.2f}" for i in (0, 2, 4, 6)))
    print("target: CPU and peak RSS at most 1.10 of the bare window's; timings on a "
          "busy machine are noisy, the minima least so")

if __name__ == "__main__":
    main()
