#pragma once

// What a frequency-response plot is drawn from. Frequencies in Hz.
struct FrequencyResponse {
    double lowCutoff;
    double highCutoff;
    double lowestFrequency;
    double copperLossDb;
    bool operator==(const FrequencyResponse&) const = default;
};
