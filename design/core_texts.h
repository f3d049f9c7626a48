#pragma once

#include "design_file.h"
#include "design_texts.h"

// Between the window's texts and the core's, which are UTF-8. A lone UTF-16
// surrogate, which no UTF-8 holds, becomes a question mark.
DesignFileTexts CoreTexts(const DesignTexts& texts);
DesignTexts WindowTexts(const DesignFileTexts& texts);
