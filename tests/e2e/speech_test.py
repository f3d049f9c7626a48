#!/usr/bin/env python3
"""Hears the real window as a blind user on a Russian desktop does: Orca runs
beside the program and what it would say is read from its debug log. Tab,
Shift+Tab and Enter each walk the entry fields, and every field is spoken by its
caption as the walk reaches it, the button by its text; a refused entry's notice
is spoken when the button is pressed, and the report view is spoken by its name
when its page opens.

Orca keeps one instance per user and, told to replace it, ends every other one:
the test does not end a screen reader the user is running, and reports itself
skipped instead. Needs Debian's own python3, for which Orca is packaged."""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import tty

from desktop import Desktop, TestFailure, clean_up_on_termination, die_with_parent, wait_until
from otcalc_session import Session, require_locale, run_session, worked_example

SKIP = 77
LOCALE = "ru_RU.UTF-8"

ENTRY_CAPTIONS = [
    "Выходная мощность", "Соп-ие нагрузки", "Соп-ие анодной нагрузки", "Площадь сердечника",
    "Низшая рабочая частота", "Ток анодный", "Длина каркаса ", "Тол-на мат-ла кар-са",
    "Толщ. из-ля меж. слоями", "Высота окна",
]
BUTTON = "Рассчитать"
REPORT_VIEW_NAME = "Отчет о расчете трансформатора"
# Counted as nothing, a layer insulation still gives a design, so the notice
# is the only box.
REFUSED_ROW = 9
REFUSED_NOTICE = "Не верно введены параметры, Толщены изоляции между слоями!"

# What Orca says after each step comes within a moment; this is ample.
HEARING_TIMEOUT = 20

# A line of Orca's debug log with one utterance, voice and key details after it.
UTTERANCE = re.compile(r"SPEECH OUTPUT: '(.*?)'(?: voice=\S+)? ?(?:\{.*\})?$")


class Orca:
    """Orca on a Desktop with accessibility on, speaking only into its debug log.
    It is given no speech server and none to start, so it neither sounds nor
    leaves a speech daemon behind. Its debug log goes to a terminal, which Orca
    writes line by line, where a file would hold the last lines back until its
    buffer fills; a thread copies it into a file and collects what Orca says."""

    def __init__(self, desktop, log_dir):
        self.desktop = desktop
        self.log_path = os.path.join(log_dir, "orca-debug.log")
        self.home = None
        self.process = None
        self._terminal = None
        self._reader = None
        self._lock = threading.Lock()
        self._heard = []

    def __enter__(self):
        self.home = tempfile.mkdtemp(prefix="otcalc-e2e-orca-")
        env = self.desktop.env(
            LANG=LOCALE, GSETTINGS_BACKEND="memory", HOME=self.home,
            XDG_CONFIG_HOME=os.path.join(self.home, "config"),
            XDG_DATA_HOME=os.path.join(self.home, "data"),
            XDG_CACHE_HOME=os.path.join(self.home, "cache"),
            SPEECHD_ADDRESS="unix_socket:" + os.path.join(self.home, "speechd.sock"),
            SPEECHD_CMD="/bin/false")
        for name in ("LC_ALL", "LC_MESSAGES", "LANGUAGE"):
            env.pop(name, None)
        try:
            self._terminal = os.openpty()
            tty.setraw(self._terminal[1])
            self._reader = threading.Thread(target=self._copy_log, daemon=True)
            self._reader.start()
            with open(os.path.join(os.path.dirname(self.log_path), "orca.log"), "wb") as log:
                self.process = subprocess.Popen(
                    ["orca", "--debug-file", os.ttyname(self._terminal[1])], env=env,
                    stdin=subprocess.DEVNULL, stdout=log, stderr=log, preexec_fn=die_with_parent)
            # Orca says that it is on once it follows the desktop.
            wait_until("Orca to start", self._started, timeout=60)
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *exc):
        self.close()

    def _started(self):
        if self.process.poll() is not None:
            raise TestFailure(f"orca ended at start with {self.process.returncode}")
        return self.said_since(0)

    def _copy_log(self):
        master = self._terminal[0]
        partial = b""
        with open(self.log_path, "wb") as copy:
            while True:
                try:
                    data = os.read(master, 65536)
                except OSError:  # the terminal's other end is closed
                    data = b""
                if not data:
                    break
                copy.write(data)
                lines = (partial + data).split(b"\n")
                partial = lines.pop()
                found = [UTTERANCE.search(line.decode("utf-8", errors="replace")) for line in lines]
                with self._lock:
                    self._heard.extend(f.group(1) for f in found if f)

    def close(self):
        if self.process is not None:
            if self.process.poll() is None:
                self.process.terminate()
                try:
                    self.process.wait(10)
                except subprocess.TimeoutExpired:
                    self.process.kill()
                    self.process.wait()
            self.process = None
        if self._terminal is not None:
            os.close(self._terminal[1])
            if self._reader is not None:
                self._reader.join(10)
            os.close(self._terminal[0])
            self._terminal = None
        if self.home is not None:
            shutil.rmtree(self.home, ignore_errors=True)
            self.home = None

    def mark(self):
        with self._lock:
            return len(self._heard)

    def said_since(self, mark):
        with self._lock:
            return self._heard[mark:]


def named(utterances, names):
    """The controls the utterances name, in order: Orca starts what it says of a
    control with its name."""
    found = []
    for utterance in utterances:
        for name in names:
            if utterance.startswith(name.rstrip()):
                found.append(name)
                break
    return found


def expect_named(orca, mark, expected, what):
    names = ENTRY_CAPTIONS + [BUTTON]
    try:
        wait_until(what, lambda: named(orca.said_since(mark), names) == expected,
                   timeout=HEARING_TIMEOUT)
    except TestFailure as failure:
        raise TestFailure(f"{failure}\nexpected to hear {expected}\n"
                          f"heard {orca.said_since(mark)}") from None


def expect_said(orca, mark, text, what):
    try:
        wait_until(what, lambda: any(text in u for u in orca.said_since(mark)),
                   timeout=HEARING_TIMEOUT)
    except TestFailure as failure:
        raise TestFailure(f"{failure}\nheard {orca.said_since(mark)}") from None


def run(session, orca):
    desktop = session.desktop
    first, rest = ENTRY_CAPTIONS[0], ENTRY_CAPTIONS[1:]
    session.wait_for_main_window()
    expect_named(orca, 0, [first], "Orca to announce the first field as the window opens")

    # Tab goes round the fields and the button, back to the first field.
    mark = orca.mark()
    desktop.key(*["Tab"] * 11)
    expect_named(orca, mark, rest + [BUTTON, first], "the Tab walk to be spoken")

    mark = orca.mark()
    desktop.key("shift+Tab")
    expect_named(orca, mark, [BUTTON], "the button to be spoken")

    # Shift+Enter on the button moves on to the first field, Enter after each
    # entry to the next field and from the last to the button.
    mark = orca.mark()
    desktop.key("shift+Return")
    entries = worked_example()
    entries[REFUSED_ROW - 1] = "abc"
    session.type_entries(entries)
    expect_named(orca, mark, ENTRY_CAPTIONS + [BUTTON], "the Enter walk to be spoken")

    mark = orca.mark()
    desktop.key("Return")
    box, _ = session.wait_for_box()
    expect_said(orca, mark, REFUSED_NOTICE, "the notice to be spoken")
    mark = orca.mark()
    session.close_box(box)
    session.expect_no_box()
    expect_named(orca, mark, [BUTTON], "the button to be spoken as the notice closes")

    # Shift+Tab goes round the other way, now over fields that hold text.
    mark = orca.mark()
    desktop.key(*["shift+Tab"] * 11)
    expect_named(orca, mark, ENTRY_CAPTIONS[::-1] + [BUTTON], "the Shift+Tab walk to be spoken")

    mark = orca.mark()
    desktop.key("ctrl+Tab")
    expect_said(orca, mark, REPORT_VIEW_NAME, "the report view to be spoken as its page opens")


def other_orcas():
    found = subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"], capture_output=True,
                           text=True)
    return found.stdout.split()


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--program", required=True)
    parser.add_argument("--out", required=True, help="folder for logs and screenshots")
    args = parser.parse_args()
    clean_up_on_termination()
    if shutil.which("orca") is None:
        print("FAIL: orca is not installed", file=sys.stderr)
        return 1
    running = other_orcas()
    if running:
        print(f"SKIP: Orca already runs for this user (process {', '.join(running)})")
        return SKIP
    try:
        require_locale(LOCALE)
    except TestFailure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        return 1

    os.makedirs(args.out, exist_ok=True)
    started = time.monotonic()
    try:
        with Desktop(args.out, accessibility=True) as desktop, Orca(desktop, args.out) as orca:
            session = Session(desktop, args.program, ",")
            code = run_session(session, lambda: run(session, orca),
                               os.path.join(args.out, "failure.png"))
            with open(os.path.join(args.out, "spoken.txt"), "w", encoding="utf-8") as spoken:
                spoken.writelines(f"{utterance}\n" for utterance in orca.said_since(0))
    except TestFailure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        return 1
    if code != 0:
        print(f"everything Orca said is in {os.path.join(args.out, 'spoken.txt')}", file=sys.stderr)
        return code
    print(f"every field, the button, the notice and the report view spoken "
          f"({time.monotonic() - started:.0f} s)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
