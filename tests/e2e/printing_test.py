#!/usr/bin/env python3
"""Prints from the real window through a real CUPS scheduler into a PDF.

With a default destination: after a calculation and a line typed into the report
view, Файл → Печать leaves one completed job titled "Результат.txt" whose PDF
holds every report line and the typed text, so what is printed is the view, not
the file, on one page. When the printer that a run has kept is deleted and another
queue made the default, and when the default queue rejects jobs, Печать brings up
the error box and nothing is printed. With no destination at all: Печать brings
up an error box titled with the application title, no job is queued, and the
program goes on running. Each box's text is read over the accessibility bus.

Needs Debian's own python3, for which pyatspi is packaged."""

import argparse
import contextlib
import os
import re
import subprocess
import sys

import pyatspi

from accessibility_reader import Reader, accessible_desktop, read_and_close_box
from desktop import TestFailure, clean_up_on_termination, wait_until
from otcalc_session import (APPLICATION_TITLE, FIXTURES, REPORT_NAME, Session, fixture, report_lines,
                            worked_example)
from print_spooler import QUEUE_PREFIX, PrintSpooler

SKIP = 77
TYPED_INTO_VIEW = "Checked before printing "
NOT_VALID = "Printer selected is not valid."
NO_DEFAULT = "There is no default printer currently selected."


def words(text):
    return re.sub(r"\s+", " ", text).strip()


def pdf_text(path):
    result = subprocess.run(["pdftotext", "-layout", path, "-"], capture_output=True,
                            encoding="utf-8", errors="replace", timeout=60)
    return words(result.stdout)


def pdf_pages(path):
    info = subprocess.run(["pdfinfo", path], capture_output=True, encoding="utf-8",
                          errors="replace", timeout=60).stdout
    found = re.search(r"^Pages:\s+(\d+)", info, re.M)
    return int(found.group(1)) if found else None


def printed_pdf(spooler):
    """The PDF that the cups-pdf printer wrote."""
    pdfs = wait_until("the printer to write its PDF",
                      lambda: [f for f in os.listdir(spooler.pdf_folder) if f.endswith(".pdf")])
    if len(pdfs) != 1:
        raise TestFailure(f"expected one printed PDF, found {pdfs}")
    return os.path.join(spooler.pdf_folder, pdfs[0])


@contextlib.contextmanager
def running(desktop, spooler, program, typed=False):
    """A run of the program against the spooler, with its reader on the
    accessibility bus, that must end through Выход with exit code 0; typed: a
    design is typed, and not saved when Выход asks."""
    session = Session(desktop, program, ",", spooler.env())
    try:
        session.wait_for_main_window()
        yield session, Reader(pyatspi, session.process.pid)
        if session.quit(asked=typed) != 0:
            raise TestFailure("otcalc did not end with exit code 0")
    finally:
        session.close()


def print_after_calculation(desktop, spooler, program, expected_report):
    spooler.make_default()
    with running(desktop, spooler, program, typed=True) as (session, _):
        session.type_entries(worked_example())
        session.desktop.key("Return")
        session.wait_for_report(expected_report)

        # The report page gives the focus to the view, its cursor at the start.
        session.desktop.key("ctrl+Tab")
        session.desktop.type_text(TYPED_INTO_VIEW)
        session.choose_file_menu("Печать")

        jobs = wait_until("the print job to end", spooler.finished_jobs, timeout=120)
        session.expect_no_box()
        if [(title, state) for _, title, state in jobs] != [(REPORT_NAME, "completed")]:
            raise TestFailure(f"expected one completed job titled {REPORT_NAME}, got {jobs}")
        if spooler.jobs("not-completed"):
            raise TestFailure(f"jobs left over: {spooler.jobs('not-completed')}")

        # The printer's PDF has passed through PostScript, which loses the map from
        # glyphs back to characters; the words are read from the document that the
        # program handed to the spooler, and the printer's PDF is checked for its page.
        pages = pdf_pages(printed_pdf(spooler))
        if pages != 1:
            raise TestFailure(f"the printer wrote {pages} pages, expected 1")
        document = os.path.join(desktop.log_dir, "printed_document.pdf")
        with open(document, "wb") as copy:
            copy.write(spooler.job_document(jobs[0][0]))
        printed = pdf_text(document)
        missing = [line for line in report_lines(expected_report)
                   if line and words(line) not in printed]
        if words(TYPED_INTO_VIEW) not in printed:
            missing.insert(0, TYPED_INTO_VIEW)
        if missing:
            raise TestFailure(f"the printout lacks {missing}; it reads: {printed!r}")


def expect_error_box_and_no_job(session, reader, spooler, text):
    """Печать must answer with the error box saying text and leave the
    spooler's jobs as they were."""
    before = spooler.jobs("all")
    session.choose_file_menu("Печать")
    read_and_close_box(session, reader, APPLICATION_TITLE, text)
    session.expect_no_box()
    after = spooler.jobs("all")
    if after != before:
        raise TestFailure(f"a job was queued: before {before}, after {after}")


def print_after_kept_queue_is_deleted(desktop, spooler, program, second_queue):
    """The run keeps the printer of its first print; once that queue is gone,
    the next print must say so, not go quietly nowhere."""
    with running(desktop, spooler, program) as (session, reader):
        done = len(spooler.finished_jobs())
        session.choose_file_menu("Печать")
        wait_until("the first print to end", lambda: len(spooler.finished_jobs()) > done,
                   timeout=120)
        session.expect_no_box()

        spooler.remove_queue()
        spooler.add_queue(second_queue)
        spooler.make_default(second_queue)
        expect_error_box_and_no_job(session, reader, spooler, NOT_VALID)


def print_to_queue_that_rejects_jobs(desktop, spooler, program, queue):
    spooler.reject_jobs(queue)
    with running(desktop, spooler, program) as (session, reader):
        expect_error_box_and_no_job(session, reader, spooler, NOT_VALID)


def print_without_printer(desktop, spooler, program, queue):
    spooler.remove_queue(queue)
    with running(desktop, spooler, program) as (session, reader):
        expect_error_box_and_no_job(session, reader, spooler, NO_DEFAULT)
        queued = spooler.run("lpstat", "-W", "all", "-o", check=False).stdout.strip()
        if queued:
            raise TestFailure(f"a job was queued without a printer: {queued}")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--program", required=True)
    parser.add_argument("--fixtures", default=FIXTURES)
    parser.add_argument("--out", required=True, help="folder for logs and screenshots")
    args = parser.parse_args()
    clean_up_on_termination()

    if os.geteuid() != 0:
        print("SKIP: a private CUPS scheduler with the cups-pdf backend needs root")
        return SKIP
    expected_report = fixture("worked_example_report.txt", args.fixtures)

    os.makedirs(args.out, exist_ok=True)
    second_queue = f"{QUEUE_PREFIX}second_{os.getpid()}"
    with PrintSpooler() as spooler, accessible_desktop(args.out) as desktop:
        step = "printing after a calculation"
        try:
            print_after_calculation(desktop, spooler, args.program, expected_report)
            step = "printing after the kept queue was deleted"
            print_after_kept_queue_is_deleted(desktop, spooler, args.program, second_queue)
            step = "printing to a queue that rejects jobs"
            print_to_queue_that_rejects_jobs(desktop, spooler, args.program, second_queue)
            step = "printing with no printer"
            print_without_printer(desktop, spooler, args.program, second_queue)
        except TestFailure as failure:
            desktop.screenshot(os.path.join(args.out, "failure.png"))
            print(f"FAIL while {step}: {failure}", file=sys.stderr)
            print(f"--- scheduler log, last lines ---\n"
                  f"{os.linesep.join(spooler.error_log().splitlines()[-40:])}", file=sys.stderr)
            return 1
    print("printed one job with the report and the typed text; a deleted kept queue, a queue "
          "that rejects jobs and no printer each gave an error box and no job")
    return 0


if __name__ == "__main__":
    sys.exit(main())
