#pragma once

#include "frequency_response.h"

// The response at a frequency above 0 Hz: a first-order high-pass at the low
// cutoff and a first-order low-pass at the high cutoff, less the copper loss.
// At 0 Hz and below it is minus infinity.
double ResponseDb(const FrequencyResponse& response, double frequency);
