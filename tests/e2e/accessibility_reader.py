"""The running program as the accessibility bus shows it to a screen reader,
for tests that read its window and boxes from outside. Needs Debian's own
python3, for which pyatspi is packaged, and a Desktop with accessibility on."""

import contextlib
import os
import sys

from desktop import Desktop, TestFailure, test_start, wait_until
from otcalc_session import WINDOW_CAPTION


def load_pyatspi():
    """Debian's pyatspi, or None after saying that this interpreter lacks it."""
    try:
        import pyatspi
    except ImportError:
        print(f"FAIL: {sys.executable} has no pyatspi (Debian's python3-pyatspi)", file=sys.stderr)
        return None
    return pyatspi


def bus_test_start(description):
    """Reads a bus test's --program and --out, makes the folder, and loads
    pyatspi; returns (arguments, pyatspi), or None when pyatspi is missing."""
    args = test_start(description)
    pyatspi = load_pyatspi()
    if pyatspi is None:
        return None
    return args, pyatspi


@contextlib.contextmanager
def accessible_desktop(log_dir):
    """A Desktop with its own accessibility bus, where pyatspi in this process
    finds it: through the display and the session bus."""
    with Desktop(log_dir, accessibility=True) as desktop:
        os.environ["DISPLAY"] = desktop.display
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = desktop.bus_address
        yield desktop


class Reader:
    """The program as the accessibility bus shows it."""

    def __init__(self, pyatspi, pid):
        self.pyatspi = pyatspi
        self.pid = pid
        self.app = wait_until("otcalc on the accessibility bus", self._find_app)

    def _find_app(self):
        desktop = self.pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.get_process_id() == self.pid:
                return app
        return None

    def top_levels(self, role):
        return [child for child in self.children(self.app) if child.getRole() == role]

    def main_frame(self):
        # With a file, the file's name stands in front of the caption.
        frames = [f for f in self.top_levels(self.pyatspi.ROLE_FRAME)
                  if f.name == WINDOW_CAPTION or f.name.endswith(f" — {WINDOW_CAPTION}")]
        if len(frames) != 1:
            raise TestFailure(f"expected one main window on the bus, found {len(frames)}")
        return frames[0]

    @staticmethod
    def children(node):
        return [c for c in (node.getChildAtIndex(i) for i in range(node.childCount)) if c is not None]

    def descendants(self, node, role):
        found = []
        for child in self.children(node):
            if child.getRole() == role:
                found.append(child)
            found.extend(self.descendants(child, role))
        return found

    def names(self, node, role):
        return [n.name for n in self.descendants(node, role)]

    def wait_for_labels(self, node, expected, what, timeout=20):
        """Waits until every expected name is among the labels below node."""
        role = self.pyatspi.ROLE_LABEL

        def all_there():
            labels = self.names(node, role)
            return all(name in labels for name in expected)

        try:
            wait_until(what, all_there, timeout=timeout)
        except TestFailure as failure:
            raise TestFailure(f"{failure}: {self.names(node, role)}") from None

    def boxes(self):
        """(caption, texts, buttons) of each box now on the bus. A box that has
        just closed may still be listed for a moment, or fail to answer."""
        seen = []
        for alert in self.top_levels(self.pyatspi.ROLE_ALERT):
            try:
                texts = [name for name in self.names(alert, self.pyatspi.ROLE_LABEL) if name]
                buttons = self.names(alert, self.pyatspi.ROLE_PUSH_BUTTON)
                seen.append((alert.name, texts, buttons))
            except Exception:  # the object went away while it was read
                continue
        return seen


def read_and_close_box(session, reader, caption, text):
    """The next box opens as soon as the last one closes, with the same caption;
    its text tells them apart."""
    box, _ = session.wait_for_box()
    expected = (caption, [text], ["OK"])
    try:
        wait_until(f"the box {text!r} on the accessibility bus",
                   lambda: expected in reader.boxes(), timeout=30)
    except TestFailure as failure:
        raise TestFailure(f"{failure}; boxes read: {reader.boxes()}") from None
    session.close_box(box)
