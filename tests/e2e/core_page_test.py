#!/usr/bin/env python3
"""Types the worked example on the first page and the core of the worked
example on the page "Магнитопровод" with real keystrokes, as a builder does,
reads the page's results over the accessibility bus by their names, and then
those of the page "Намотка", left at its defaults, with its frequency plot.

Needs Debian's own python3, for which pyatspi is packaged."""

import os
import sys

from accessibility_reader import Reader, accessible_desktop, bus_test_start
from desktop import TestFailure, wait_until
from otcalc_session import Session, fixture, run_session, worked_example

CORE_ENTRY_CAPTIONS = [
    "Ширина среднего стержня", "Средняя длина магнитной линии", "Проницаемость приращения μΔ", "Допустимая индукция",
    "Внутреннее сопр. лампы", "Изоляция между обмотками", "Переходов между обмотками", "Заданный зазор",
]
CORE_OF_THE_WORKED_EXAMPLE = ["25", "150", "1000", "1,2", "1500", "0,1", "1"]
# What a screen reader announces for each result once both pages are typed.
EXPECTED_RESULTS = [
    "Индукция переменная: 0,531 Тл", "Индукция от тока покоя: 0,669 Тл", "Немагнитный зазор: 0,252 мм",
    "Толщина прокладки: 0,126 мм", "Индуктивность 1 об-ки: 15,6 Гн", "Нижняя частота −3 дБ: 12,9 Гц",
    "Сердечник: Не насыщается", "Индуктивность: Достаточна",
]
# Some of what the page "Намотка" then announces, its entries left empty.
WINDING_RESULTS = [
    "Провод 1 об-ки: 0,200 мм, в изоляции 0,239 мм", "Слоёв 1 об-ки: 14 (13 по 171 + 13 вит.)",
    "Сопр. 1 об-ки при 20 °C: 190 Ом", "Сопр. 1 об-ки в работе: 228 Ом", "Индуктивность рассеяния: 48,0 мГн",
    "Емкость 1 об-ки: 171 пФ", "Верхняя частота −3 дБ: 21,5 кГц",
    "Обе обмотки: Поместятся: 7,30 мм из 15 мм: 49 %",
]
PLOT_NAME = "Частотная характеристика"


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
    if plot is None or "12,9" not in plot.description or "21,5" not in plot.description:
        raise TestFailure(f"the plot is not named with its cutoffs: {plot and plot.description!r}")
    session.desktop.screenshot(os.path.join(out, "winding_page.png"))
    session.expect_no_box(settle=0.5)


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
