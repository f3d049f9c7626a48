"""The real otcalc running on a Desktop in a fresh working directory, and the
things a user does with it: typing entries, answering boxes, using the menu."""

import os
import shutil
import subprocess
import sys
import tempfile
import time

from desktop import TestFailure, die_with_parent, wait_until

# Where the tests' expected files are kept, shared with the core and window tests.
FIXTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "core", "fixtures")


def fixture(name, folder=FIXTURES):
    """The bytes of an expected file."""
    with open(os.path.join(folder, name), "rb") as file:
        return file.read()


def worked_example(decimal=","):
    """The worked example's ten entries as a user types them."""
    return ["5", "8", "5000", "10", "30", f"0{decimal}06", "50", f"1{decimal}5", f"0{decimal}05", "15"]

WINDOW_CAPTION = "Расчет выходного трансформатора для двухтактного каскада класса А"


def caption_with_file(name, changed=False):
    """The window's caption while the design in it has a file."""
    return f"{name}{'*' if changed else ''} — {WINDOW_CAPTION}"

APPLICATION_TITLE = "Расчет выходного трансформатора для однотакного каскада класса А"
REPORT_NAME = "Результат.txt"

# Menu "Файл": its title sits at the left end of the menu bar, and its items open
# in this order; arrow keys skip separators, so the index is all we need.
FILE_MENU_AT = (20, 10)
FILE_MENU_ITEMS = ("Новый расчет", "Открыть…", "Последние расчеты", "Сохранить", "Сохранить как…",
                   "Лист намотки (PDF)…", "Сердечник…", "Подобрать сердечник…", "Печать",
                   "Печать листа намотки…", "Выход")

LOCALES = {",": "ru_RU.UTF-8", ".": "C.UTF-8"}

# What a test may hand on to the program: the print scheduler to use, and a
# scale factor for a high-resolution screen.
PASSED_ON = ("CUPS_SERVER", "QT_SCALE_FACTOR")


def require_locale(name):
    """A locale that is not generated leaves the program's C library in "C"
    without a word, and a run under it would not see what users see."""
    listed = subprocess.run(["locale", "-a"], capture_output=True, encoding="utf-8",
                            errors="replace").stdout.split()
    normal = name.replace("UTF-8", "utf8")
    if name not in listed and normal not in listed:
        raise TestFailure(f"the locale {name} is not generated on this machine "
                          f"(locale -a lists {listed})")


def report_lines(data):
    return data.decode("cp1251", errors="replace").split("\r\n")


class Session:
    def __init__(self, desktop, program, decimal, extra_env=None, arguments=()):
        self.desktop = desktop
        require_locale(LOCALES[decimal])
        self.workdir = tempfile.mkdtemp(prefix="otcalc-e2e-")
        self.runtime_dir = tempfile.mkdtemp(prefix="otcalc-e2e-runtime-")
        # The user's own settings, such as the recent designs, stay out of reach.
        env = desktop.env(LANG=LOCALES[decimal], XDG_RUNTIME_DIR=self.runtime_dir,
                          XDG_CONFIG_HOME=os.path.join(self.runtime_dir, "config"),
                          QT_QPA_PLATFORM="xcb")
        # The machine's own locale, printer and scaling choices must not reach the program.
        for name in ("LC_ALL", "LC_NUMERIC", "LANGUAGE", "PRINTER", "LPDEST", "CUPS_SERVER",
                     "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS"):
            env.pop(name, None)
        env.update({k: v for k, v in (extra_env or {}).items() if k in PASSED_ON})
        self.log_path = os.path.join(self.workdir, "otcalc.log")
        with open(self.log_path, "wb") as log:
            self.process = subprocess.Popen([program, *arguments], cwd=self.workdir, env=env,
                                            stdin=subprocess.DEVNULL, stdout=log, stderr=log,
                                            preexec_fn=die_with_parent)
        self.main_window = None

    @property
    def report_path(self):
        return os.path.join(self.workdir, REPORT_NAME)

    def log(self):
        with open(self.log_path, "rb") as log:
            return log.read().decode("utf-8", errors="replace")

    def _alive(self):
        if self.process.poll() is not None:
            raise TestFailure(f"otcalc ended with {self.process.returncode}:\n{self.log()}")

    def windows(self):
        self._alive()
        return self.desktop.windows_of(self.process.pid)

    def wait_for_main_window(self, caption=WINDOW_CAPTION, focused=True):
        """focused: whether the window is to take the focus; a box over it takes
        it instead."""
        self.main_window = wait_until("the main window", self.windows, timeout=60)[0]
        shown = self.desktop.window_name(self.main_window)
        if shown != caption:
            raise TestFailure(f"main window caption {shown!r}, expected {caption!r}")
        if not focused:
            return
        wait_until("the main window to take the focus",
                   lambda: self.desktop.active_window() == self.main_window)
        # Qt needs a moment after mapping before it handles keys reliably.
        time.sleep(1)

    def boxes(self):
        return [w for w in self.windows() if w != self.main_window]

    def wait_for_box(self):
        """Waits for one box of the program and returns its window and title."""
        box = wait_until("a box to open", self.boxes)[0]
        return box, self.desktop.window_name(box)

    def close_box(self, box):
        wait_until("the box to take the focus", lambda: self.desktop.active_window() == box)
        self.desktop.key("Return")
        wait_until("the box to close", lambda: box not in self.windows())

    def expect_no_box(self, settle=1.0):
        time.sleep(settle)
        extra = self.boxes()
        if extra:
            names = [self.desktop.window_name(w) for w in extra]
            raise TestFailure(f"unexpected windows open: {names}")

    def type_entries(self, texts):
        """Types each text into the focused field and moves on with Enter."""
        for text in texts:
            if text:
                self.desktop.type_text(text)
            self.desktop.key("Return")

    def wait_for_report(self, expected, timeout=60):
        def matches():
            # Any box open now would hold the command up; say so rather than wait.
            extra = self.boxes()
            if extra:
                names = [self.desktop.window_name(w) for w in extra]
                raise TestFailure(f"a box opened while the report was awaited: {names}")
            try:
                with open(self.report_path, "rb") as report:
                    return report.read() == expected
            except FileNotFoundError:
                return False

        try:
            wait_until("the report file to match", matches, timeout=timeout)
        except TestFailure as failure:
            raise TestFailure(f"{failure}\n{self.report_difference(expected)}") from None

    def report_difference(self, expected):
        try:
            with open(self.report_path, "rb") as report:
                actual = report.read()
        except FileNotFoundError:
            return f"{REPORT_NAME} was never written"
        lines = [f"{REPORT_NAME} differs from the expected report:"]
        for number, (want, got) in enumerate(
                zip(report_lines(expected), report_lines(actual)), start=1):
            if want != got:
                lines.append(f"  line {number}: expected {want!r}, got {got!r}")
        if len(actual) != len(expected):
            lines.append(f"  {len(actual)} bytes, expected {len(expected)}")
        return "\n".join(lines)

    def choose_file_menu(self, item):
        self.desktop.click(self.main_window, *FILE_MENU_AT)
        wait_until("the Файл menu to open", self.boxes, timeout=10)
        self.desktop.key(*["Down"] * (FILE_MENU_ITEMS.index(item) + 1), "Return")

    def quit(self, asked=False):
        """Выход; returns the exit code. asked: the design was typed since the
        start, and the question whether to save it is answered "Не сохранять"."""
        self.choose_file_menu("Выход")
        if asked:
            box, _ = self.wait_for_box()
            wait_until("the question to take the focus", lambda: self.desktop.active_window() == box)
            # The focus starts on "Сохранить"; "Не сохранять" comes next.
            self.desktop.key("Tab", "space")
        return self.wait_for_exit()

    def wait_for_exit(self, timeout=30):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise TestFailure("otcalc did not end after Выход") from None

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        shutil.rmtree(self.workdir, ignore_errors=True)
        shutil.rmtree(self.runtime_dir, ignore_errors=True)


def run_session(session, steps, failure_picture):
    """Runs steps() with the program, then closes it. A TestFailure is printed
    with the program's output and a picture of the screen, and gives exit code
    1; otherwise the exit code is 0."""
    try:
        steps()
    except TestFailure as failure:
        session.desktop.screenshot(failure_picture)
        print(f"FAIL: {failure}\n--- otcalc output ---\n{session.log()}", file=sys.stderr)
        return 1
    finally:
        session.close()
    return 0
