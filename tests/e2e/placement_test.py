#!/usr/bin/env python3
"""Starts the real program on a screen of a given size under openbox and reads
its outer frame as the window manager drew it. Where the specified frame fits on
the screen it stays exactly as specified; where it would run off the screen, the
whole frame lies on the screen, and it keeps its size unless the screen is
smaller than the frame."""

import argparse
import os
import sys
import time

from desktop import Desktop, Frame, TestFailure, clean_up_on_termination, wait_until
from otcalc_session import Session, run_session

SPECIFIED = Frame(323, 149, 726, 480)


def settled_frame(desktop, window):
    """The frame once the program has placed it and the window manager has
    followed: the same on reads half a second apart."""
    last = [None]

    def steady():
        frame = desktop.frame(window)
        if frame == last[0]:
            return frame
        last[0] = frame
        return None

    return wait_until("the frame to settle", steady, timeout=30, interval=0.5)


def check(frame, screen, scale, expect):
    width, height = screen
    if expect == "as-specified":
        if frame != SPECIFIED:
            raise TestFailure(f"frame {frame}, expected {SPECIFIED}")
        return
    if frame.x < 0 or frame.y < 0 or frame.x + frame.width > width or frame.y + frame.height > height:
        raise TestFailure(f"frame {frame} runs off the {width}x{height} screen")
    # Where the specified frame is not larger than the screen, the window is
    # only moved. The frame's borders are whole device pixels, so at a scale
    # factor the size may miss by a pixel of rounding on each side.
    wanted_w, wanted_h = SPECIFIED.width * scale, SPECIFIED.height * scale
    if expect == "moved":
        slack = 0 if scale == 1 else 2
        if abs(frame.width - wanted_w) > slack or abs(frame.height - wanted_h) > slack:
            raise TestFailure(f"frame {frame}: moved onto the screen but not {wanted_w}x{wanted_h}")
    elif expect == "shrunk":
        if frame.width > width or frame.height > height or (frame.width, frame.height) == (wanted_w, wanted_h):
            raise TestFailure(f"frame {frame} should have been made smaller to fit {width}x{height}")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--program", required=True)
    parser.add_argument("--screen", required=True, help="WIDTHxHEIGHT of the X screen")
    parser.add_argument("--scale", type=int, default=1, help="QT_SCALE_FACTOR for the program")
    parser.add_argument("--expect", choices=["as-specified", "moved", "shrunk"], required=True)
    parser.add_argument("--out", required=True, help="folder for logs and screenshots")
    args = parser.parse_args()
    clean_up_on_termination()

    os.makedirs(args.out, exist_ok=True)
    with Desktop(args.out, screen=args.screen) as desktop:
        settings = {"QT_SCALE_FACTOR": str(args.scale)} if args.scale != 1 else {}
        session = Session(desktop, args.program, ",", settings)

        def steps():
            session.wait_for_main_window()
            frame = settled_frame(desktop, session.main_window)
            desktop.screenshot(os.path.join(args.out, "screen.png"))
            check(frame, desktop.screen_size, args.scale, args.expect)
            print(f"{args.screen} screen, scale {args.scale}: frame {frame}")

        return run_session(session, steps, os.path.join(args.out, "failure.png"))


if __name__ == "__main__":
    sys.exit(main())
