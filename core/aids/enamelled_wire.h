#pragma once

#include <optional>

// Round enamelled copper wire as bought: the wire's overall diameter, copper
// and enamel together, which is what lies side by side in a layer.

// The thicker enamel, grade 2, is the cautious choice where the grade is not known.
enum class EnamelGrade { One = 1, Two = 2 };

// The maximum overall diameter (mm) by IEC 60317-0-1 of a nominal size of the
// R20 series, 0.100 to 2.00 mm; none for a size the table does not hold.
std::optional<double> EnamelledDiameter(double nominal, EnamelGrade grade);
