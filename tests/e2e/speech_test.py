#!/usr/bin/env python3
"""Hears the real window as a blind user on a Russian desktop does: Orca runs
beside the program and what it would say is read from its debug log. Tab,
Shift+Tab and Enter each walk the entry fields, and every field is spoken by its
caption and unit as the walk reaches it, empty as empty and a filled one with
its whole value, the button by its text; a refused entry's notice is spoken
when the button is pressed, and every calculation that runs to its end is
summed up once without moving the focus. F6 reads the results as a list; a
page change, by key or by a click on its tab, names the page and the field the
focus lands on; on the page of the core Tab reaches its commands after the
entries and its results list after them, and a verdict that turns is told once however many keys it takes; an
empty field that stands for its default is said to use it.

Each key waits for what Orca says of it before the next: Orca drops the
landing of a focus that a later key has already moved on.

Orca keeps one instance per user and, told to replace it, ends every other one:
the test does not end a screen reader the user is running, and reports itself
skipped instead. Needs Debian's own python3, for which Orca is packaged."""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import tty

from core_page_test import CORE_OF_THE_WORKED_EXAMPLE
from desktop import Desktop, TestFailure, die_with_parent, test_start, wait_until
from otcalc_session import Session, require_locale, run_session, worked_example

SKIP = 77
LOCALE = "ru_RU.UTF-8"

ENTRY_CAPTIONS = [
    "Выходная мощность", "Соп-ие нагрузки", "Соп-ие анодной нагрузки", "Площадь сердечника",
    "Низшая рабочая частота", "Ток анодный", "Длина каркаса ", "Тол-на мат-ла кар-са",
    "Толщ. из-ля меж. слоями", "Высота окна",
]
ENTRY_UNITS = ["Вт", "оМ", "оМ", "кв. см", "Гц", "А", "мм", "мм", "мм", "мм"]
BUTTON = "Рассчитать"
REPORT_VIEW_NAME = "Отчет о расчете трансформатора"
# Counted as nothing, a layer insulation still gives a design, so the notice
# is the only box.
REFUSED_ROW = 9
REFUSED_NOTICE = "Не верно введены параметры, Толщены изоляции между слоями!"
EMPTY = "пусто"
SELECTED = "выделен"
SUMMARY = ("Рассчитано. Витков 1 об-ки 2236, 2 об-ки 98. Для 1 об-ки: Поместится. "
           "Для 2 об-ки: Поместится. Для обеих об-ок: Поместятся.")
RESULTS_LIST = "Результаты"
FIRST_RESULTS = ["Коэфф. тран.: 0,044", "Амп-да нап-ия В: 223,606797749979"]
CORE_PAGE = "Магнитопровод"
FIRST_PAGE = "Расчет"
# The tab "Расчет", the first at the left below the menu bar.
FIRST_TAB_AT = (28, 32)
# Each entry of the page of the core by its caption and unit, and the worked
# example's text; the last entries are optional and left empty.
CORE_ENTRIES = list(zip(["Ширина среднего стержня, мм", "Средняя длина магнитной линии, мм",
                         "Проницаемость приращения μΔ", "Допустимая индукция, Тл", "Внутреннее сопр. лампы, Ом",
                         "Изоляция между обмотками, мм", "Переходов между обмотками", "Заданный зазор, мм",
                         "Толщина набора b, мм", "Коэффициент заполнения сталью"],
                        CORE_OF_THE_WORKED_EXAMPLE + ["", "", ""]))
# The page's commands, after its entries in the Tab order.
CORE_COMMANDS = ["Сердечник…", "Подобрать сердечник…"]
CORE_FIRST_RESULT = "Индукция переменная: 0,531 Тл"
# The page after it, whose empty fields stand for the values they are taken as.
WINDING_PAGE = "Намотка"
WINDING_FIRST_ENTRY = "Класс изоляции провода"
WINDING_SECOND_ENTRY = "Коэффициент укладки"
WINDING_SECOND_EMPTY = EMPTY + ", используется 1,05"
# A far lower permeability leaves too little inductance: its verdict turns,
# and is told once, though three keys pass on the way, the first of them
# refused.
TURNED_PERMEABILITY = "100"
TURNED_VERDICT = "Индуктивность: Мала для 30 Гц"

# What Orca says after each step comes within a moment; this is ample.
HEARING_TIMEOUT = 20
# Down on a list's last row says nothing; this long a silence tells that the
# walk has reached it.
LAST_ROW_SILENCE = 3
# Orca names a list with the rows it holds: "Список с 16 элементами".
LIST_SIZE = re.compile(r"Список с (\d+) элемент")

# A line of Orca's debug log with one utterance, voice and key details after it.
UTTERANCE = re.compile(r"SPEECH OUTPUT: '(.*?)'(?: voice=\S+)? ?(?:\{.*\})?$")


def field_name(row):
    return f"{ENTRY_CAPTIONS[row].rstrip()}, {ENTRY_UNITS[row]}"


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


def heard_or_fail(orca, mark, what, probe):
    """Waits until probe(utterances since mark) is true."""
    try:
        wait_until(what, lambda: probe(orca.said_since(mark)), timeout=HEARING_TIMEOUT)
    except TestFailure as failure:
        raise TestFailure(f"{failure}\nheard {orca.said_since(mark)}") from None


def expect_named(orca, mark, expected, what):
    names = ENTRY_CAPTIONS + [BUTTON]

    def heard(said):
        return named(said, names) == expected

    try:
        wait_until(what, lambda: heard(orca.said_since(mark)), timeout=HEARING_TIMEOUT)
    except TestFailure as failure:
        raise TestFailure(f"{failure}\nexpected to hear {expected}\n"
                          f"heard {orca.said_since(mark)}") from None


def expect_said(orca, mark, text, what):
    heard_or_fail(orca, mark, what, lambda said: any(text in u for u in said))


def expect_sequence(orca, mark, texts, what):
    """Each text within an utterance of its own or a later one, in order."""

    def in_order(said):
        position = 0
        for text in texts:
            while position < len(said) and text not in said[position]:
                position += 1
            if position == len(said):
                return False
            position += 1
        return True

    heard_or_fail(orca, mark, what, in_order)


def walk(orca, desktop, key, expected):
    """Presses key once for each control expected and waits for its name each
    time: Orca drops the landing of a focus that a faster key has moved on."""
    for name in expected:
        mark = orca.mark()
        desktop.key(key)
        expect_named(orca, mark, [name], f"{name.rstrip()} to be spoken after {key}")


def field_spoken(orca, mark, row, value, what):
    """The field's caption and unit, then its whole value, selected."""
    expect_sequence(orca, mark, [field_name(row) + " ", f"{value} {SELECTED}"], what)


def list_entered(orca, mark, what):
    """The rows Orca says the list holds as the focus enters it after mark."""
    expect_sequence(orca, mark, [RESULTS_LIST, "Список с "], what)
    for utterance in orca.said_since(mark):
        size = LIST_SIZE.search(utterance)
        if size:
            return int(size.group(1))
    raise TestFailure(f"{what}: no count of rows in {orca.said_since(mark)}")


def expect_rows_walked(orca, desktop, first_row, size, what):
    """From the first row, which has the focus, Down to the list's last row:
    each row spoken once, as many as Orca said the list holds, so that a row
    the page gains is counted with no change here. Ends on the last row."""
    rows = [first_row]
    while True:
        mark = orca.mark()
        desktop.key("Down")
        try:
            wait_until("the next row", lambda: any(": " in u for u in orca.said_since(mark)),
                       timeout=LAST_ROW_SILENCE)
        except TestFailure:
            break
        rows.append(next(u for u in orca.said_since(mark) if ": " in u))
    if len(rows) != size or len(set(rows)) != len(rows):
        raise TestFailure(f"{what}: said to hold {size} rows, walked {rows}")


def run(session, orca):
    desktop = session.desktop
    first, rest = ENTRY_CAPTIONS[0], ENTRY_CAPTIONS[1:]
    session.wait_for_main_window()
    expect_named(orca, 0, [first], "Orca to announce the first field as the window opens")
    expect_sequence(orca, 0, [field_name(0) + " ", EMPTY], "the first field to be spoken empty")

    # Tab goes round the fields and the button, back to the first field; each
    # empty field is spoken by its caption and unit as empty.
    for row, caption in enumerate(rest, start=1):
        mark = orca.mark()
        desktop.key("Tab")
        expect_named(orca, mark, [caption], f"Tab to {caption.rstrip()} to be spoken")
        expect_sequence(orca, mark, [field_name(row) + " ", EMPTY], f"{caption.rstrip()} to be spoken empty")
    walk(orca, desktop, "Tab", [BUTTON, first])
    walk(orca, desktop, "shift+Tab", [BUTTON])

    # Shift+Enter on the button moves on to the first field, Enter after each
    # entry to the next field and from the last to the button.
    mark = orca.mark()
    desktop.key("shift+Return")
    expect_named(orca, mark, [first], "Shift+Enter to the first field to be spoken")
    entries = worked_example()
    entries[REFUSED_ROW - 1] = "abc"
    for text, name in zip(entries, rest + [BUTTON]):
        desktop.type_text(text)
        mark = orca.mark()
        desktop.key("Return")
        expect_named(orca, mark, [name], f"Enter to {name.rstrip()} to be spoken")

    # The calculation runs all its steps with the refused entry counted as
    # before: its notice, and once it is closed the button and the summary.
    mark = orca.mark()
    desktop.key("Return")
    box, _ = session.wait_for_box()
    expect_said(orca, mark, REFUSED_NOTICE, "the notice to be spoken")
    mark = orca.mark()
    session.close_box(box)
    session.expect_no_box()
    expect_named(orca, mark, [BUTTON], "the button to be spoken as the notice closes")
    expect_said(orca, mark, "Рассчитано.", "the summary to be spoken")

    # Shift+Tab goes round the other way, now over fields that hold text, each
    # spoken with its unit and its whole value.
    values = dict(enumerate(entries))
    for row in reversed(range(len(ENTRY_CAPTIONS))):
        mark = orca.mark()
        desktop.key("shift+Tab")
        field_spoken(orca, mark, row, values[row], f"Shift+Tab to {field_name(row)} to be spoken whole")
    walk(orca, desktop, "shift+Tab", [BUTTON])

    # The refused entry typed again, and spoken whole on the way back to it.
    walk(orca, desktop, "shift+Tab", [ENTRY_CAPTIONS[-1], ENTRY_CAPTIONS[REFUSED_ROW - 1]])
    desktop.type_text(worked_example()[REFUSED_ROW - 1])
    walk(orca, desktop, "Tab", [ENTRY_CAPTIONS[-1]])
    mark = orca.mark()
    desktop.key("shift+Tab")
    field_spoken(orca, mark, REFUSED_ROW - 1, worked_example()[REFUSED_ROW - 1],
                 "the insulation to be spoken whole")
    walk(orca, desktop, "Return", [ENTRY_CAPTIONS[-1], BUTTON])

    # Calculate again: the summary is said once, and the focus stays.
    mark = orca.mark()
    desktop.key("Return")
    expect_said(orca, mark, SUMMARY, "the summary of the worked example to be spoken")
    time.sleep(1)
    summaries = [u for u in orca.said_since(mark) if "Рассчитано." in u]
    if len(summaries) != 1 or named(orca.said_since(mark), ENTRY_CAPTIONS + [BUTTON]):
        raise TestFailure(f"the summary not said once with the focus kept: {orca.said_since(mark)}")

    # F6 opens the results as a list, named with its rows counted and read row
    # by row; Escape goes back.
    mark = orca.mark()
    desktop.key("F6")
    size = list_entered(orca, mark, "the results list to be spoken")
    mark = orca.mark()
    desktop.key("Down")
    expect_said(orca, mark, FIRST_RESULTS[1], "the next row to be spoken")
    mark = orca.mark()
    desktop.key("Up")
    expect_said(orca, mark, FIRST_RESULTS[0], "the first row to be spoken")
    expect_rows_walked(orca, desktop, FIRST_RESULTS[0], size, "the results list")
    mark = orca.mark()
    desktop.key("Escape")
    expect_named(orca, mark, [BUTTON], "Escape back to the button to be spoken")

    mark = orca.mark()
    desktop.key("ctrl+Tab")
    expect_said(orca, mark, REPORT_VIEW_NAME, "the report view to be spoken as its page opens")

    # The page of the core: its name, then its first field, empty, with the
    # example after it.
    mark = orca.mark()
    desktop.key("ctrl+Tab")
    expect_sequence(orca, mark, [CORE_PAGE, CORE_ENTRIES[0][0] + " ", EMPTY + ", например"],
                    "the page of the core and its empty first field to be spoken")
    for (_, text), (name, _) in zip(CORE_ENTRIES, CORE_ENTRIES[1:]):
        desktop.type_text(text)
        mark = orca.mark()
        desktop.key("Return")
        expect_said(orca, mark, name + " ", f"Enter to {name} to be spoken")

    # Tab after the last entry reaches the page's commands, then its results list.
    for command in CORE_COMMANDS:
        mark = orca.mark()
        desktop.key("Tab")
        expect_said(orca, mark, command, f"Tab to the command {command} to be spoken")
    mark = orca.mark()
    desktop.key("Tab")
    size = list_entered(orca, mark, "the page's results list to be spoken")
    mark = orca.mark()
    desktop.key("Down")
    desktop.key("Up")
    expect_said(orca, mark, CORE_FIRST_RESULT, "the page's first result to be spoken")
    expect_rows_walked(orca, desktop, CORE_FIRST_RESULT, size, "the page's results list")
    mark = orca.mark()
    desktop.key("Tab")
    expect_said(orca, mark, CORE_ENTRIES[0][0] + " ", "Tab on from the list to the first entry")

    # A verdict that turns is said once, however many keys it takes.
    walk_to = CORE_ENTRIES[2][0]
    for _ in range(2):
        mark = orca.mark()
        desktop.key("Return")
    expect_said(orca, mark, walk_to + " ", "the permeability to be reached")
    mark = orca.mark()
    desktop.type_text(TURNED_PERMEABILITY)
    expect_said(orca, mark, TURNED_VERDICT, "the turned verdict to be spoken")
    time.sleep(1)
    told = [u for u in orca.said_since(mark) if "уведомление" in u]
    if len(told) != 1:
        raise TestFailure(f"the turned verdict told {len(told)} times: {orca.said_since(mark)}")

    # The page of the winding: its name and its first field; the next, empty,
    # with the value it is taken as.
    mark = orca.mark()
    desktop.key("ctrl+Tab")
    expect_sequence(orca, mark, [WINDING_PAGE, WINDING_FIRST_ENTRY], "the page of the winding to be spoken")
    mark = orca.mark()
    desktop.key("Return")
    expect_sequence(orca, mark, [WINDING_SECOND_ENTRY, WINDING_SECOND_EMPTY],
                    "an empty field of the page of the winding to be spoken with the value it uses")

    # A click on a tab names the page and the field the focus lands on.
    mark = orca.mark()
    desktop.click(session.main_window, *FIRST_TAB_AT)
    expect_sequence(orca, mark, [FIRST_PAGE, field_name(0) + " ", f"{values[0]} {SELECTED}"],
                    "the first page and its first field to be spoken after a click on its tab")


def other_orcas():
    found = subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"], capture_output=True,
                           text=True)
    return found.stdout.split()


def main():
    args = test_start(__doc__)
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
    print(f"every field with its unit and value, the button, the notice, the summary, the results "
          f"lists, pages by key and by click, and a turned verdict spoken "
          f"({time.monotonic() - started:.0f} s)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
