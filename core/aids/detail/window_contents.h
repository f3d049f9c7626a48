#pragma once

#include "transformer_design.h"
#include "window_fill.h"

// Everything the record puts in the window: its height, the wall and both windings.
WindowContents ContentsOf(const TransformerDesign& design);
