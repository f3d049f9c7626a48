#!/usr/bin/env python3
"""Reads the real window over the accessibility bus, as a screen reader does.
The ten entry fields are named by their captions and units and the report view says what
it holds; with every field empty right after start, each notice box and then the
error box can be read from outside the program, caption, text and button; after
the worked example a result is announced with its caption and shown text, and
after New calculation every result is announced by its caption alone again.

Needs Debian's own python3, for which pyatspi is packaged."""

import os
import sys

from accessibility_reader import Reader, accessible_desktop, bus_test_start, read_and_close_box
from desktop import TestFailure, wait_until
from otcalc_session import APPLICATION_TITLE, Session, fixture, run_session, worked_example

ENTRY_CAPTIONS = [
    "Выходная мощность", "Соп-ие нагрузки", "Соп-ие анодной нагрузки", "Площадь сердечника",
    "Низшая рабочая частота", "Ток анодный", "Длина каркаса ", "Тол-на мат-ла кар-са",
    "Толщ. из-ля меж. слоями", "Высота окна",
]
ENTRY_UNITS = ["Вт", "оМ", "оМ", "кв. см", "Гц", "А", "мм", "мм", "мм", "мм"]
REPORT_VIEW_NAME = "Отчет о расчете трансформатора"
NOTICES = [
    "Не верно введены параметры Выходной Мощности!",
    "Не верно введены параметры Сопротивление нагрузки!",
    "Не верно введены параметры Анодной нагрузки!",
    "Не верно введены параметры Площади сечения сердечника!",
    "Не верно введены параметры Низшей рабочей частоты!",
    "Не верно введены параметры Анодного тока!",
    "Не верно введены параметры Длинны каркаса!",
    "Не верно введены параметры Толщены материала каркаса!",
    "Не верно введены параметры, Толщены изоляции между слоями!",
    "Не верно введены параметры Высоты окна!",
]
TURNS_RATIO_AFTER_WORKED_EXAMPLE = "Коэфф. тран.: 0,044"
VERDICT_AFTER_WORKED_EXAMPLE = "Для 2 об-ки: Поместится"
JOINT_VERDICT_AFTER_WORKED_EXAMPLE = "Для обеих об-ок: Поместятся"
# Empty as well: said so first.
REFUSED_FIELD_DESCRIPTION = "пусто. Не принято: в расчете использовано прежнее значение 0"


def run(session, reader, expected_report):
    frame = reader.main_frame()
    pyatspi = reader.pyatspi
    # The entry fields in row order, by caption and unit, then the report view
    # on page 2.
    fields = reader.names(frame, pyatspi.ROLE_TEXT)
    named = [f"{caption.rstrip()}, {unit}" for caption, unit in zip(ENTRY_CAPTIONS, ENTRY_UNITS)]
    if fields != named + [REPORT_VIEW_NAME]:
        raise TestFailure(f"entry fields and report view named {fields}")
    labels_at_start = reader.names(frame, pyatspi.ROLE_LABEL)

    # Right after start every field is empty: ten notices, then the error box.
    session.type_entries([""] * 10)
    session.desktop.key("Return")
    for notice in NOTICES:
        read_and_close_box(session, reader, APPLICATION_TITLE, notice)
    read_and_close_box(session, reader, APPLICATION_TITLE, "Invalid floating point operation.")
    session.expect_no_box()
    # Each refused field tells what the calculation used in its place, then
    # what the entry means.
    first_field = reader.descendants(frame, pyatspi.ROLE_TEXT)[0]
    if not first_field.description.startswith(REFUSED_FIELD_DESCRIPTION + "\nМощность"):
        raise TestFailure(f"a refused field described as {first_field.description!r}")

    # The focus is still on the button; Tab takes it round to the first field.
    session.desktop.key("Tab")
    session.type_entries(worked_example())
    session.desktop.key("Return")
    session.wait_for_report(expected_report)
    labels = reader.names(frame, pyatspi.ROLE_LABEL)
    for name in (TURNS_RATIO_AFTER_WORKED_EXAMPLE, VERDICT_AFTER_WORKED_EXAMPLE, JOINT_VERDICT_AFTER_WORKED_EXAMPLE):
        if name not in labels:
            raise TestFailure(f"no result announced as {name!r}; labels read {labels}")

    session.choose_file_menu("Новый расчет")

    def names_as_at_start():
        return reader.names(frame, pyatspi.ROLE_LABEL) == labels_at_start

    try:
        wait_until("the results to be announced by their captions alone", names_as_at_start,
                   timeout=10)
    except TestFailure as failure:
        raise TestFailure(f"{failure}: {reader.names(frame, pyatspi.ROLE_LABEL)}") from None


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
            run(session, Reader(pyatspi, session.process.pid), expected_report)

        code = run_session(session, steps, os.path.join(args.out, "failure.png"))
    if code != 0:
        return code
    print("fields, report view, boxes and results read over the accessibility bus as expected")
    return 0


if __name__ == "__main__":
    sys.exit(main())
