#pragma once

#include <span>
#include <string_view>

// Scrapless E-I laminations as sold: the centre tongue a, and the window c
// across the winding build (tongue to outer limb) by h along the bobbin, in
// mm. In the scrapless shape c = a/2 and h = 1.5a, and the outer limbs, the
// yoke and the I are a/2 wide.

// How a row is known.
enum class LaminationSource {
    Drawing,    // read from the maker's lamination drawing
    Table,      // an open table whose masses agree with the scrapless shape
    Proportion, // a metric name EI-N read as 3a = N mm in the scrapless shape
};

struct Lamination {
    std::string_view name; // unique in the catalogue; what a design and a screen reader name it by
    std::string_view alsoKnownAs;
    double a, c, h; // mm
    LaminationSource source;
};

std::span<const Lamination> EiLaminations();

// The lamination of that name; null when the catalogue has none.
const Lamination* FindLamination(std::string_view name);
