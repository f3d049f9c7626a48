"""A private X desktop for driving the real program as a person would: an Xvfb
server on a display number of its own choosing, openbox as window manager (without
one the window may never get the keyboard focus), and xdotool for keys, mouse and
window look-ups."""

import ctypes
import os
import select
import signal
import subprocess
import sys
import time

# Keys sent faster than Qt handles them are lost; a person types about this fast.
KEY_DELAY_MS = 150


class TestFailure(Exception):
    pass


def die_with_parent():
    """Run in each child: a test killed on a timeout takes its servers with it."""
    PR_SET_PDEATHSIG = 1
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGTERM)


def clean_up_on_termination():
    """Turns SIGTERM and SIGINT into an exit that runs every clean-up on the way."""
    def leave(signum, _frame):
        sys.exit(128 + signum)

    signal.signal(signal.SIGTERM, leave)
    signal.signal(signal.SIGINT, leave)


def wait_until(what, probe, timeout=30.0, interval=0.1):
    """Polls probe() until it returns something true and returns that."""
    deadline = time.monotonic() + timeout
    while True:
        result = probe()
        if result:
            return result
        if time.monotonic() > deadline:
            raise TestFailure(f"timed out after {timeout:.0f} s waiting for {what}")
        time.sleep(interval)


def read_line(fd, timeout):
    """Reads up to a newline. Xvfb writes its display number and the newline
    separately, and ends with an error if the pipe closes between the two."""
    deadline = time.monotonic() + timeout
    data = b""
    while not data.endswith(b"\n"):
        ready, _, _ = select.select([fd], [], [], max(0.0, deadline - time.monotonic()))
        chunk = os.read(fd, 16) if ready else b""
        if not chunk:
            break
        data += chunk
    return data.decode().strip()


class Desktop:
    def __init__(self, log_dir):
        self.log_dir = log_dir
        self.xvfb = None
        self.openbox = None
        self.display = None

    def __enter__(self):
        try:
            self._start_xvfb()
            self._start_openbox()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *exc):
        self.close()

    def _start_xvfb(self):
        read_end, write_end = os.pipe()
        with open(os.path.join(self.log_dir, "xvfb.log"), "wb") as log:
            self.xvfb = subprocess.Popen(
                ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x800x24",
                 "-nolisten", "tcp"],
                pass_fds=[write_end], stdin=subprocess.DEVNULL, stdout=log, stderr=log,
                preexec_fn=die_with_parent)
        os.close(write_end)
        try:
            number = read_line(read_end, timeout=60)
        finally:
            os.close(read_end)
        if not number:
            raise TestFailure("Xvfb did not report a display number")
        self.display = ":" + number

    def _start_openbox(self):
        with open(os.path.join(self.log_dir, "openbox.log"), "wb") as log:
            self.openbox = subprocess.Popen(
                ["openbox", "--sm-disable"], env=self.env(), stdin=subprocess.DEVNULL,
                stdout=log, stderr=log, preexec_fn=die_with_parent)

        def managing():
            if self.openbox.poll() is not None:
                raise TestFailure("openbox ended at start")
            check = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"],
                                   env=self.env(), capture_output=True, text=True)
            return "window id" in check.stdout

        wait_until("openbox to manage the screen", managing)

    def close(self):
        for process in (self.openbox, self.xvfb):
            if process is not None and process.poll() is None:
                process.terminate()
                try:
                    process.wait(10)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()

    def env(self, **extra):
        env = {k: v for k, v in os.environ.items()
               if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
        env["DISPLAY"] = self.display
        env.update(extra)
        return env

    def xdotool(self, *args, timeout=60):
        result = subprocess.run(["xdotool", *args], env=self.env(), capture_output=True,
                                encoding="utf-8", errors="replace", timeout=timeout)
        return result

    def windows_of(self, pid):
        """The visible top-level windows of a process, oldest first."""
        found = self.xdotool("search", "--onlyvisible", "--pid", str(pid))
        return [int(w) for w in found.stdout.split()]

    def window_name(self, window):
        return self.xdotool("getwindowname", str(window)).stdout.rstrip("\n")

    def active_window(self):
        found = self.xdotool("getactivewindow").stdout.strip()
        return int(found) if found.isdigit() else None

    def type_text(self, text):
        # "--" keeps a text such as "-0" from being read as an option.
        self.xdotool("type", "--delay", str(KEY_DELAY_MS), "--", text)

    def key(self, *keys):
        for key in keys:
            self.xdotool("key", "--delay", str(KEY_DELAY_MS), key)
            time.sleep(KEY_DELAY_MS / 1000)

    def click(self, window, x, y):
        # No --sync: xdotool then waits long when the pointer is already there.
        # The server handles the move before the click anyway.
        self.xdotool("mousemove", "--window", str(window), str(x), str(y), "click", "1")

    def screenshot(self, path, window="root"):
        """A PNG of the whole screen, or of one window with its frame and title bar."""
        frame = [] if window == "root" else ["-frame"]
        subprocess.run(["import", "-display", self.display, "-window", str(window), *frame, path],
                       env=self.env(), capture_output=True, timeout=60)
