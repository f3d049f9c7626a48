#!/usr/bin/env python3
"""A design opened from the command line and changed with real keys: the caption
names the file and marks the change; closing the window with Alt+F4 asks whether
to save it, read over the accessibility bus. Esc keeps the window and the file
as they were; the second time Enter saves, the program ends with exit code 0,
and the file holds the change.

Needs Debian's own python3, for which pyatspi is packaged."""

import json
import os
import shutil
import sys
import tempfile

from accessibility_reader import Reader, accessible_desktop, bus_test_start
from desktop import TestFailure, wait_until
from otcalc_session import APPLICATION_TITLE, Session, caption_with_file, run_session, worked_example

ENTRY_KEYS = ["OutputPower", "LoadResistance", "AnodeLoadResistance", "CoreArea", "LowestFrequency",
              "AnodeCurrent", "BobbinLength", "BobbinWall", "LayerInsulation", "WindowHeight"]
NAME = "Однотакт 5 Вт.otcalc"
QUESTION = f"Сохранить изменения в расчете «{NAME}»?"
BUTTONS = {"Сохранить", "Не сохранять", "Отмена"}


def ask_to_close(session, reader, picture=None):
    """Alt+F4, as the window manager closes a window; returns the question's box."""
    session.desktop.key("alt+F4")
    box, _ = session.wait_for_box()

    def asked():
        return [b for b in reader.boxes() if b[0] == APPLICATION_TITLE and b[1] == [QUESTION]]

    try:
        seen = wait_until("the question on the accessibility bus", asked)
    except TestFailure as failure:
        raise TestFailure(f"{failure}; boxes read: {reader.boxes()}") from None
    if set(seen[0][2]) != BUTTONS:
        raise TestFailure(f"the question's buttons are {seen[0][2]}")
    wait_until("the question to take the focus", lambda: session.desktop.active_window() == box)
    if picture:
        session.desktop.screenshot(picture)
    return box


def steps(session, reader, path, out):
    session.wait_for_main_window(caption_with_file(NAME))
    before = open(path, "rb").read()

    # The focus starts in the first field; its text is replaced.
    session.desktop.key("ctrl+a")
    session.desktop.type_text("6")
    wait_until("the caption to mark the change",
               lambda: session.desktop.window_name(session.main_window) == caption_with_file(NAME, True),
               timeout=10)
    session.desktop.screenshot(os.path.join(out, "title_with_file.png"), session.main_window)

    box = ask_to_close(session, reader, os.path.join(out, "save_prompt.png"))
    session.desktop.key("Escape")
    wait_until("the question to close", lambda: box not in session.windows())
    session.expect_no_box(settle=0.5)
    if open(path, "rb").read() != before:
        raise TestFailure("Cancel changed the file")

    box = ask_to_close(session, reader)
    session.desktop.key("Return")
    code = session.wait_for_exit()
    if code != 0:
        raise TestFailure(f"otcalc ended with exit code {code}")
    with open(path, encoding="utf-8") as saved:
        entries = json.load(saved)["entries"]
    if entries["OutputPower"] != "6" or entries["AnodeCurrent"] != "0,06":
        raise TestFailure(f"the file holds {entries}")


def main():
    started = bus_test_start(__doc__)
    if started is None:
        return 1
    args, pyatspi = started
    files = tempfile.mkdtemp(prefix="otcalc-e2e-prompt-")
    try:
        path = os.path.join(files, NAME)
        with open(path, "w", encoding="utf-8") as out:
            json.dump({"format": "otcalc-design", "version": 1, "decimalSymbol": ",",
                       "entries": dict(zip(ENTRY_KEYS, worked_example(",")))}, out, ensure_ascii=False)
        with accessible_desktop(args.out) as desktop:
            session = Session(desktop, args.program, ",", arguments=[path])
            code = run_session(session,
                               lambda: steps(session, Reader(pyatspi, session.process.pid), path, args.out),
                               os.path.join(args.out, "failure.png"))
    finally:
        shutil.rmtree(files, ignore_errors=True)
    if code == 0:
        print("closing a changed design asked first; Esc kept it, Enter saved it into its file")
    return code


if __name__ == "__main__":
    sys.exit(main())
