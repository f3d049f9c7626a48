"""A private X desktop for driving the real program as a person would: an Xvfb
server on a display number of its own choosing, openbox as window manager (without
one the window may never get the keyboard focus), and xdotool for keys, mouse and
window look-ups. On request it also runs a session bus and the accessibility bus,
so the program's controls can be read as a screen reader reads them."""

import argparse
import ctypes
import dataclasses
import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

# Keys sent faster than Qt handles them are lost; a person types about this fast.
KEY_DELAY_MS = 150

AT_SPI_BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"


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


def test_start(description):
    """Reads a test's --program and --out, makes the folder, and lets SIGTERM
    and SIGINT run every clean-up; returns the arguments."""
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--program", required=True)
    parser.add_argument("--out", required=True, help="folder for logs and screenshots")
    args = parser.parse_args()
    clean_up_on_termination()
    os.makedirs(args.out, exist_ok=True)
    return args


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


@dataclasses.dataclass(frozen=True)
class Frame:
    """A window's outer frame on the screen, title bar and borders included."""
    x: int
    y: int
    width: int
    height: int

    def __str__(self):
        return f"{self.width}x{self.height} at {self.x},{self.y}"


class Desktop:
    def __init__(self, log_dir, screen="1280x800", accessibility=False):
        self.log_dir = log_dir
        self.screen = screen
        self.accessibility = accessibility
        self.xvfb = None
        self.openbox = None
        self.display = None
        self.session_bus = None
        self.bus_address = None
        self.bus_launcher = None
        self.runtime_dir = None

    @property
    def screen_size(self):
        width, height = self.screen.split("x")
        return int(width), int(height)

    def __enter__(self):
        try:
            self._start_xvfb()
            if self.accessibility:
                self._start_accessibility_bus()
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
                ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{self.screen}x24",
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

    def _answers(self):
        return subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.env(),
                              capture_output=True, text=True)

    def _start_openbox(self, attempts=3):
        # Now and then openbox fails to open a display that has just come up,
        # though the server answers other clients; a second start succeeds.
        wait_until("the X server to answer", lambda: self._answers().returncode == 0)
        for attempt in range(1, attempts + 1):
            with open(os.path.join(self.log_dir, "openbox.log"), "ab") as log:
                self.openbox = subprocess.Popen(
                    ["openbox", "--sm-disable"], env=self.env(), stdin=subprocess.DEVNULL,
                    stdout=log, stderr=log, preexec_fn=die_with_parent)

            def managing():
                if self.openbox.poll() is not None:
                    return "ended"
                return "window id" in self._answers().stdout

            if wait_until("openbox to manage the screen", managing) is True:
                return
            time.sleep(0.5)
        raise TestFailure(f"openbox ended at start {attempts} times")

    def _start_accessibility_bus(self):
        """A session bus of the desktop's own, run as a child of this process so
        that it ends with it, and the accessibility bus launcher on it."""
        self.runtime_dir = tempfile.mkdtemp(prefix="otcalc-e2e-bus-")
        read_end, write_end = os.pipe()
        with open(os.path.join(self.log_dir, "dbus.log"), "wb") as log:
            self.session_bus = subprocess.Popen(
                ["dbus-daemon", "--session", "--nofork", "--nopidfile",
                 f"--print-address={write_end}"],
                pass_fds=[write_end], env=self.env(), stdin=subprocess.DEVNULL, stdout=log,
                stderr=log, preexec_fn=die_with_parent)
        os.close(write_end)
        try:
            self.bus_address = read_line(read_end, timeout=30)
        finally:
            os.close(read_end)
        if not self.bus_address:
            raise TestFailure("dbus-daemon did not report its address")
        with open(os.path.join(self.log_dir, "at-spi-bus-launcher.log"), "wb") as log:
            self.bus_launcher = subprocess.Popen(
                [AT_SPI_BUS_LAUNCHER, "--launch-immediately"], env=self.env(),
                stdin=subprocess.DEVNULL, stdout=log, stderr=log, preexec_fn=die_with_parent)

        # Programs ask the session bus for the accessibility bus's address, as
        # the launcher does not always publish it on the display as well.
        def published():
            if self.bus_launcher.poll() is not None:
                raise TestFailure("at-spi-bus-launcher ended at start")
            found = subprocess.run(
                ["dbus-send", "--session", "--print-reply", "--reply-timeout=5000",
                 "--dest=org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus.GetAddress"],
                env=self.env(), capture_output=True, text=True, timeout=30)
            return "unix:" in found.stdout

        wait_until("the accessibility bus", published, interval=0.5)

    def close(self):
        for process in (self.openbox, self.bus_launcher, self.session_bus, self.xvfb):
            if process is not None and process.poll() is None:
                process.terminate()
                try:
                    process.wait(10)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        if self.runtime_dir is not None:
            shutil.rmtree(self.runtime_dir, ignore_errors=True)

    def env(self, **extra):
        env = {k: v for k, v in os.environ.items()
               if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
        env["DISPLAY"] = self.display
        if self.bus_address is not None:
            env["DBUS_SESSION_BUS_ADDRESS"] = self.bus_address
            env["XDG_RUNTIME_DIR"] = self.runtime_dir
            # Qt exposes its controls only when it believes a screen reader is
            # running; the desktop has none, so the program is told outright.
            env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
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

    def frame(self, window):
        """The outer frame of a top-level window: the client's place and size
        from xwininfo, widened by the frame extents the window manager
        publishes (xdotool's geometry counts the offsets twice under openbox)."""
        info = subprocess.run(["xwininfo", "-id", str(window)], env=self.env(),
                              capture_output=True, text=True, timeout=60).stdout
        fields = {}
        for line in info.splitlines():
            name, _, value = line.strip().partition(":")
            fields[name] = value.strip()
        try:
            x = int(fields["Absolute upper-left X"])
            y = int(fields["Absolute upper-left Y"])
            width, height = int(fields["Width"]), int(fields["Height"])
        except (KeyError, ValueError):
            raise TestFailure(f"xwininfo did not describe window {window}:\n{info}") from None
        extents = subprocess.run(["xprop", "-id", str(window), "_NET_FRAME_EXTENTS"],
                                 env=self.env(), capture_output=True, text=True,
                                 timeout=60).stdout
        if "=" not in extents:
            raise TestFailure(f"window {window} has no frame extents: {extents.strip()}")
        left, right, top, bottom = (int(v) for v in extents.split("=", 1)[1].split(","))
        return Frame(x - left, y - top, width + left + right, height + top + bottom)

    def stacking(self):
        """The managed windows from the bottom of the stack to the top."""
        found = subprocess.run(["xprop", "-root", "_NET_CLIENT_LIST_STACKING"], env=self.env(),
                               capture_output=True, text=True, timeout=60).stdout
        if "#" not in found:
            return []
        return [int(w.strip(), 16) for w in found.split("#", 1)[1].split(",") if w.strip()]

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
