#!/usr/bin/env python3
"""Types the worked example on the first page and the core of the worked
example on the page "Магнитопровод" with real keystrokes, as a builder does,
reads the page's results over the accessibility bus by their names, and then
those of the page "Намотка", left at its defaults, with its frequency plot;
then fills the core from the catalogue by keys alone.

Needs Debian's own python3, for which pyatspi is packaged."""

import os
import sys
import time

from accessibility_reader import Reader, accessible_desktop, bus_test_start
from desktop import TestFailure, wait_until
from otcalc_session import Session, fixture, run_session, worked_example

CORE_ENTRY_CAPTIONS = [
    "Ширина среднего стержня", "Средняя длина магнитной линии", "Проницаемость приращения μΔ", "Допустимая индукция",
    "Внутреннее сопр. лампы", "Изоляция между обмотками", "Переходов между обмотками", "Заданный зазор",
    "Толщина набора b", "Коэффициент заполнения сталью",
]
CORE_OF_THE_WORKED_EXAMPLE = ["25", "150", "1000", "1,2", "1500", "0,1", "1"]
# What a screen reader announces for each result once both pages are typed.
EXPECTED_RESULTS = [
    "Индукция переменная: 0,531 Тл", "Индукция от тока покоя: 0,669 Тл", "Немагнитный зазор: 0,281 мм",
    "Толщина прокладки: 0,141 мм", "Индуктивность 1 об-ки: 15,6 Гн", "Нижняя частота −3 дБ: 12,9 Гц",
    "Масса стали: 1,15 кг", "Сердечник: Не насыщается", "Индуктивность: Достаточна",
]
# Some of what the page "Намотка" then announces, its entries left empty; the
# stack is worked from the area with the steel's usual share of it, 0,95.
WINDING_RESULTS = [
    "Провод 1 об-ки: 0,200 мм, в изоляции 0,239 мм", "Слоёв 1 об-ки: 14 (13 по 171 + 13 вит.)",
    "Сопр. 1 об-ки при 20 °C: 195 Ом", "Сопр. 1 об-ки в работе: 234 Ом", "Индуктивность рассеяния: 49,2 мГн",
    "Емкость 1 об-ки: 176 пФ", "Верхняя частота −3 дБ: 21,1 кГц", "Масса меди: 0,148 кг",
    "Обе обмотки: Поместятся: 7,30 мм из 15 мм: 49 %",
]
PLOT_NAME = "Частотная характеристика"
CATALOGUE_TITLE = "Сердечник из каталога"
FILLED_FROM = "Заполнено по сердечнику EI-100, набор 38,1 мм"


def find_named(reader, node, name):
    for child in reader.children(node):
        if child.name == name:
            return child
        found = find_named(reader, child, name)
        if found is not None:
            return found
    return None


def run(session, reader, expected_report, out):
    frame = reader.main_frame()
    pyatspi = reader.pyatspi
    session.type_entries(worked_example())
    session.desktop.key("Return")
    session.wait_for_report(expected_report)

    # Ctrl+Tab twice: the report, then the page of the core at its first entry.
    session.desktop.key("ctrl+Tab")
    session.desktop.key("ctrl+Tab")

    def core_entries_shown():
        # Each named by its caption, then its unit where it has one.
        names = reader.names(frame, pyatspi.ROLE_TEXT)
        return all(any(name.split(",")[0] == caption for name in names)
                   for caption in CORE_ENTRY_CAPTIONS)

    wait_until("the entries of the page of the core on the bus", core_entries_shown, timeout=20)
    session.type_entries(CORE_OF_THE_WORKED_EXAMPLE)

    reader.wait_for_labels(frame, EXPECTED_RESULTS, "every result of the page announced")
    session.desktop.screenshot(os.path.join(out, "core_page.png"))

    # Ctrl+Tab on: the page "Намотка", built now from the entries of both.
    session.desktop.key("ctrl+Tab")
    reader.wait_for_labels(frame, WINDING_RESULTS, "the results of the page of the winding announced")
    plot = find_named(reader, frame, PLOT_NAME)
    if plot is None or "12,9" not in plot.description or "21,1" not in plot.description:
        raise TestFailure(f"the plot is not named with its cutoffs: {plot and plot.description!r}")
    session.desktop.screenshot(os.path.join(out, "winding_page.png"))
    session.expect_no_box(settle=0.5)

    # A catalogue core by keys alone, back on the page of the core: its
    # shortcut, the row found by typing its name, Tab to the stacks, two arrows
    # on to 1,5a, and Enter.
    session.desktop.key("ctrl+shift+Tab")
    session.desktop.key("ctrl+shift+k")
    box, title = session.wait_for_box()
    if title != CATALOGUE_TITLE:
        raise TestFailure(f"Ctrl+Shift+K opened {title!r}")
    time.sleep(1)
    session.desktop.type_text("EI-100")
    session.desktop.key("Tab", "Right", "Right")
    session.desktop.screenshot(os.path.join(out, "catalogue.png"))
    session.desktop.key("Return")
    wait_until("the catalogue to close", lambda: not session.boxes(), timeout=10)
    reader.wait_for_labels(frame, [FILLED_FROM], "the core named on its page")


def main():
    started = bus_test_start(__doc__)
    if started is None:
        return 1
    args, pyatspi = started
    expected_report = fixture("worked_example_report.txt")
    with accessible_desktop(args.out) as desktop:
        session = Session(desktop, args.program, ",")

        def steps():
            session.wait_for_main_window()
            run(session, Reader(pyatspi, session.process.pid), expected_report, args.out)

        code = run_session(session, steps, os.path.join(args.out, "failure.png"))
    if code == 0:
        print("both pages typed; every result of the page of the core and the winding's read by name")
    return code


if __name__ == "__main__":
    sys.exit(main())
