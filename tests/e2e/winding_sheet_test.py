#!/usr/bin/env python3
"""Starts the real program with the worked example's design file, presses
Ctrl+Shift+E while an entry field has the focus, and saves the winding sheet
through Qt's own file dialog under the name it proposes, the design's name with
".pdf" beside it. The page is then rendered as poppler renders it, and the
window sketch and the frequency plot must both have been drawn: each area below
its heading holds dark and coloured ink. A PNG of the page is left in the out
folder."""

import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

from design_file_test import design_with_a_comma
from desktop import Desktop, TestFailure, test_start, wait_until
from otcalc_session import Session, caption_with_file, fixture, run_session

DIALOG_CAPTION = "Сохранить лист намотки"
DESIGN_NAME = "Трансформатор 5 Вт"
RESOLUTION = 100  # dots per inch of the rendered page
FIGURE_HEIGHT_MM = 55
FIGURE_WIDTH_MM = 87


def render(pdf, prefix, *options):
    subprocess.run(["pdftoppm", "-r", str(RESOLUTION), "-f", "1", "-l", "1", "-singlefile", *options,
                    pdf, prefix], check=True)


def read_ppm(path):
    with open(path, "rb") as image:
        data = image.read()
    fields = re.match(rb"P6\s+(\d+)\s+(\d+)\s+(\d+)\s", data)
    if not fields:
        raise TestFailure(f"{path} is not a PPM image")
    width, height = int(fields.group(1)), int(fields.group(2))
    return width, height, data[fields.end():]


def heading_at(pdf, first_word):
    """Where the heading that starts with the word stands: its left edge and its
    bottom, in points from the page's top left corner."""
    words = subprocess.run(["pdftotext", "-bbox", pdf, "-"], check=True, capture_output=True,
                           encoding="utf-8").stdout
    pattern = r'<word xMin="([\d.]+)" yMin="[\d.]+" xMax="[\d.]+" yMax="([\d.]+)">' + first_word + "</word>"
    found = re.findall(pattern, words)
    if not found:
        raise TestFailure(f"no heading {first_word!r} on the page")
    left, bottom = found[0]
    return float(left), float(bottom)


def ink_below(image, heading):
    """The share of the figure's area below the heading that is dark, and the
    share that is coloured."""
    width, height, pixels = image
    scale = RESOLUTION / 72
    mm = RESOLUTION / 25.4
    # Below the heading's rule.
    left, top = int(heading[0] * scale), int(heading[1] * scale + 1.5 * mm)
    right, bottom = min(width, left + int(FIGURE_WIDTH_MM * mm)), min(height, top + int(FIGURE_HEIGHT_MM * mm))
    dark = coloured = 0
    for y in range(top, bottom):
        row = pixels[(y * width + left) * 3:(y * width + right) * 3]
        for x in range(0, len(row), 3):
            r, g, b = row[x], row[x + 1], row[x + 2]
            if max(r, g, b) < 100:
                dark += 1
            elif max(r, g, b) - min(r, g, b) > 60:
                coloured += 1
    area = max(1, (right - left) * (bottom - top))
    return dark / area, coloured / area


def run(session, design, out):
    session.wait_for_main_window(caption_with_file(os.path.basename(design)))
    session.wait_for_report(fixture("worked_example_report.txt"))
    # The focus is in the first entry field, which must not keep the keys.
    session.desktop.key("ctrl+shift+e")
    dialog, caption = session.wait_for_box()
    if caption != DIALOG_CAPTION:
        raise TestFailure(f"the dialog is captioned {caption!r}")
    session.close_box(dialog)
    sheet = os.path.join(os.path.dirname(design), DESIGN_NAME + ".pdf")
    wait_until("the sheet to be written", lambda: os.path.exists(sheet), timeout=20)
    session.expect_no_box(settle=0.5)

    render(sheet, os.path.join(out, "winding_sheet"), "-png")
    prefix = os.path.join(out, "winding_sheet")
    render(sheet, prefix)
    image = read_ppm(prefix + ".ppm")
    for word, what in (("Окно", "the window sketch"), ("Частотная", "the frequency plot")):
        dark, coloured = ink_below(image, heading_at(sheet, word))
        print(f"{what}: {dark:.1%} dark, {coloured:.1%} coloured")
        # The sketch has its iron and windings, the plot its frame, curve and texts.
        if dark < 0.005 or (word == "Окно" and coloured < 0.02):
            raise TestFailure(f"{what} is blank on the page: {dark:.1%} dark, {coloured:.1%} coloured")


def main():
    args = test_start(__doc__)
    files = tempfile.mkdtemp(prefix="otcalc-e2e-sheet-")
    try:
        design = os.path.join(files, DESIGN_NAME + ".otcalc")
        with open(design, "w", encoding="utf-8") as file:
            json.dump(design_with_a_comma(), file, ensure_ascii=False, indent=4)
        with Desktop(args.out) as desktop:
            session = Session(desktop, args.program, ",", arguments=[design])
            code = run_session(session, lambda: run(session, design, args.out),
                               os.path.join(args.out, "failure.png"))
    finally:
        shutil.rmtree(files, ignore_errors=True)
    if code == 0:
        print(f"the winding sheet was saved with Ctrl+Shift+E; its page is in {args.out}/winding_sheet.png")
    return code


if __name__ == "__main__":
    sys.exit(main())
