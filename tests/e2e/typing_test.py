#!/usr/bin/env python3
"""Types the worked example into the real window with the keyboard, Enter moving
from field to field and pressing the button, and checks the report file byte for
byte; then a second calculation with an unreadable load resistance must show one
notice and report the value kept from the first; the menu's Выход, the design
not saved, ends the program with exit code 0."""

import argparse
import os
import sys

from desktop import Desktop, TestFailure, clean_up_on_termination
from otcalc_session import APPLICATION_TITLE, FIXTURES, Session, fixture, run_session, worked_example



def run(session, decimal, fixtures, screenshot):
    session.wait_for_main_window()

    # Enter after the tenth field lands on the button; Enter there calculates.
    session.type_entries(worked_example(decimal))
    session.desktop.key("Return")
    session.wait_for_report(fixture("worked_example_report.txt", fixtures))
    session.expect_no_box()
    session.desktop.screenshot(screenshot, session.main_window)

    # The focus stays on the button. Tab wraps round to the first field; entering a
    # field with Tab or Enter selects its text, so typing replaces it.
    session.desktop.key("Tab")
    session.type_entries(["", "abc", "", "", "", "", "", "", "", "5"])
    session.desktop.key("Return")
    box, title = session.wait_for_box()
    if title != APPLICATION_TITLE:
        raise TestFailure(f"notice box titled {title!r}")
    session.close_box(box)
    session.wait_for_report(fixture("bad_entry_report.txt", fixtures))
    session.expect_no_box()

    # The design typed has no file: Выход asks whether to save it.
    code = session.quit(asked=True)
    if code != 0:
        raise TestFailure(f"otcalc ended with exit code {code}")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--program", required=True)
    parser.add_argument("--decimal", choices=[",", "."], required=True)
    parser.add_argument("--fixtures", default=FIXTURES)
    parser.add_argument("--out", required=True, help="folder for logs and screenshots")
    args = parser.parse_args()
    clean_up_on_termination()

    os.makedirs(args.out, exist_ok=True)
    name = "comma" if args.decimal == "," else "point"
    with Desktop(args.out) as desktop:
        session = Session(desktop, args.program, args.decimal)
        code = run_session(
            session,
            lambda: run(session, args.decimal, args.fixtures,
                        os.path.join(args.out, f"after_calculation_{name}.png")),
            os.path.join(args.out, f"failure_{name}.png"))
    if code != 0:
        return code
    print(f"typed the worked example with '{args.decimal}', report and notice as expected")
    return 0


if __name__ == "__main__":
    sys.exit(main())
