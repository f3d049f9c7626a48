#!/usr/bin/env python3
"""Starts the real program with a design file on its command line, as a file
manager does, and reads over the accessibility bus what it shows: a design
saved on a desktop with a decimal comma opens on one with a decimal point with
its numbers in points, its results shown and its report written, and the page
"Магнитопровод" worked from the file once it is shown, and the file's name in
the caption. Ctrl+Shift+S then saves the design again through Qt's own file
dialog, which opens in the design's own folder. A file that is not a design
brings up the error box over the window, which then stays empty.

Needs Debian's own python3, for which pyatspi is packaged."""

import json
import os
import shutil
import sys
import tempfile

from accessibility_reader import Reader, accessible_desktop, bus_test_start, read_and_close_box
from core_page_test import CORE_OF_THE_WORKED_EXAMPLE
from core_page_test import EXPECTED_RESULTS as CORE_RESULTS_WITH_A_COMMA
from desktop import TestFailure, wait_until
from otcalc_session import (APPLICATION_TITLE, REPORT_NAME, Session, caption_with_file, fixture,
                            run_session, worked_example)

ENTRY_KEYS = ["OutputPower", "LoadResistance", "AnodeLoadResistance", "CoreArea", "LowestFrequency",
              "AnodeCurrent", "BobbinLength", "BobbinWall", "LayerInsulation", "WindowHeight"]
CORE_KEYS = ["TongueWidth", "MagneticPathLength", "Permeability", "MaxFluxDensity", "ValveResistance",
             "InterWindingInsulation", "Interfaces"]
RESULTS_WITH_A_POINT = ["Коэфф. тран.: 0.044", "Для 2 об-ки: Поместится"]
SAVE_DIALOG_CAPTION = "Сохранить расчет"


def design_with_a_comma():
    return {"format": "otcalc-design", "version": 1, "decimalSymbol": ",",
            "entries": dict(zip(ENTRY_KEYS, worked_example(","))),
            "core": dict(zip(CORE_KEYS, CORE_OF_THE_WORKED_EXAMPLE))}


def entry_texts(reader, frame):
    fields = reader.descendants(frame, reader.pyatspi.ROLE_TEXT)
    return [field.queryText().getText(0, -1) for field in fields]


def open_at_start(session, reader, expected_report, path):
    session.wait_for_main_window(caption_with_file(os.path.basename(path)))
    session.wait_for_report(expected_report)
    frame = reader.main_frame()
    pyatspi = reader.pyatspi
    texts = entry_texts(reader, frame)[:10]
    if texts != worked_example("."):
        raise TestFailure(f"the fields hold {texts}")
    labels = reader.names(frame, pyatspi.ROLE_LABEL)
    for name in RESULTS_WITH_A_POINT:
        if name not in labels:
            raise TestFailure(f"no result announced as {name!r}; labels read {labels}")

    # The page of the core is built on its first showing, from the file's texts.
    session.desktop.key("ctrl+Tab")
    session.desktop.key("ctrl+Tab")
    expected = [name.replace(",", ".") for name in CORE_RESULTS_WITH_A_COMMA]

    reader.wait_for_labels(frame, expected, "every result of the page of the core announced")

    # Saved again, through Qt's own dialog, under a new name typed over the
    # proposed one, into the folder it proposes.
    session.desktop.key("ctrl+shift+s")
    dialog, caption = session.wait_for_box()
    if caption != SAVE_DIALOG_CAPTION:
        raise TestFailure(f"the save dialog is captioned {caption!r}")
    wait_until("the dialog to take the focus", lambda: session.desktop.active_window() == dialog)
    session.desktop.type_text("Копия")
    session.close_box(dialog)
    saved_path = os.path.join(os.path.dirname(path), "Копия.otcalc")
    wait_until("the design to be saved", lambda: os.path.exists(saved_path), timeout=20)
    with open(saved_path, encoding="utf-8") as saved_file:
        saved = json.load(saved_file)
    if (saved["decimalSymbol"] != "." or saved["entries"]["AnodeCurrent"] != "0.06"
            or saved["core"]["MaxFluxDensity"] != "1.2"):
        raise TestFailure(f"the design was saved as {saved}")
    session.expect_no_box(settle=0.5)
    if session.desktop.window_name(session.main_window) != caption_with_file("Копия.otcalc"):
        raise TestFailure(f"after Save as the caption reads {session.desktop.window_name(session.main_window)!r}")


def bad_file_over_the_window(session, reader, path):
    text = f"Не удалось открыть расчет «{path}»: содержимое не в формате JSON."
    session.wait_for_main_window(focused=False)
    box, _ = session.wait_for_box()
    stack = session.desktop.stacking()
    if session.main_window not in stack or box not in stack or stack.index(box) < stack.index(session.main_window):
        raise TestFailure(f"the box is not over the window: stack {stack}, window {session.main_window}, box {box}")
    read_and_close_box(session, reader, APPLICATION_TITLE, text)
    texts = entry_texts(reader, reader.main_frame())[:10]
    if texts != [""] * 10:
        raise TestFailure(f"the window did not start empty: {texts}")
    session.expect_no_box(settle=0.5)
    if os.path.exists(session.report_path):
        raise TestFailure(f"{REPORT_NAME} was written")


def main():
    started = bus_test_start(__doc__)
    if started is None:
        return 1
    args, pyatspi = started
    expected_report = fixture("worked_example_report.txt")
    files = tempfile.mkdtemp(prefix="otcalc-e2e-designs-")
    try:
        design = os.path.join(files, "Трансформатор 5 Вт.otcalc")
        with open(design, "w", encoding="utf-8") as out:
            json.dump(design_with_a_comma(), out, ensure_ascii=False, indent=4)
        bad = os.path.join(files, "не расчет.otcalc")
        with open(bad, "w", encoding="utf-8") as out:
            out.write("Выходная мощность 5 Вт\n")

        with accessible_desktop(args.out) as desktop:
            cases = [(".", design, lambda s, r: open_at_start(s, r, expected_report, design), "open_at_start"),
                     (",", bad, lambda s, r: bad_file_over_the_window(s, r, bad), "bad_file")]
            for decimal, path, check, name in cases:
                session = Session(desktop, args.program, decimal, arguments=[path])

                def steps():
                    check(session, Reader(pyatspi, session.process.pid))

                code = run_session(session, steps, os.path.join(args.out, f"{name}.png"))
                if code != 0:
                    return code
    finally:
        shutil.rmtree(files, ignore_errors=True)
    print("a design opened from the command line shows its results and saves again; "
          "a file that is not one is told in a box over an empty window")
    return 0


if __name__ == "__main__":
    sys.exit(main())
