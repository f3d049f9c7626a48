#!/usr/bin/env bash
# Renders the PNG icons from the SVG. They are kept in the repository so that
# building the program needs no SVG renderer; run this after changing the SVG.
set -euo pipefail
cd "$(dirname "$0")"
for size in 48 128 256; do
  rsvg-convert --width "$size" --height "$size" otcalc.svg --output "otcalc-$size.png"
done
