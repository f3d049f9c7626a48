#include "ei_laminations.h"

#include <algorithm>
#include <array>

namespace {

// Transcribed from the project's table of E-I laminations, each row with its
// source:
// - "drawing": EDCOR lamination drawings EI-75 … EI-150, as stored in the
//   public repository jilott/valvestudio (datasheets/edcor), with that
//   repository's lamination table;
// - "table": jilott/valvestudio, projects/transformerdesigner/power/lamination
//   table.csv (MIT);
// - "proportion": the naming convention EI-N (N = 3a in mm) with scrapless
//   proportions, where no drawing was found.
// Two rows share the name EI-150 (the 1.5 in tongue and the metric 50 mm one):
// the metric one is named by its tongue so that a design names one core only.
constexpr auto kLaminations = std::to_array<Lamination>({
    {"EI-75", "0,75 дюйма; близкая метрическая EI-57", 19.05, 9.52, 28.57, LaminationSource::Drawing},
    {"EI-87", "0,875 дюйма; близкая метрическая EI-66/67", 22.22, 11.11, 33.34, LaminationSource::Drawing},
    {"EI-100", "1 дюйм; близкая метрическая EI-76", 25.4, 12.7, 38.1, LaminationSource::Drawing},
    {"EI-112", "1,125 дюйма; близкая метрическая EI-86", 28.57, 14.29, 42.86, LaminationSource::Drawing},
    {"EI-125", "1,25 дюйма; близкая метрическая EI-95/96", 31.75, 15.88, 47.62, LaminationSource::Drawing},
    {"EI-150", "1,5 дюйма; близкая метрическая EI-114", 38.1, 19.05, 57.15, LaminationSource::Drawing},
    {"EI-625", "EI-5/8", 15.88, 7.94, 23.81, LaminationSource::Table},
    {"EI-138", "EI-1 3/8", 34.92, 17.46, 52.39, LaminationSource::Table},
    {"EI-175", "EI-1 3/4", 44.45, 22.22, 66.67, LaminationSource::Table},
    {"EI-48", "метрическая", 16.0, 8.0, 24.0, LaminationSource::Proportion},
    {"EI-54", "метрическая", 18.0, 9.0, 27.0, LaminationSource::Proportion},
    {"EI-57", "метрическая", 19.0, 9.5, 28.5, LaminationSource::Proportion},
    {"EI-60", "метрическая", 20.0, 10.0, 30.0, LaminationSource::Proportion},
    {"EI-66", "метрическая", 22.0, 11.0, 33.0, LaminationSource::Proportion},
    {"EI-76", "метрическая", 25.4, 12.7, 38.1, LaminationSource::Proportion},
    {"EI-84", "метрическая", 28.0, 14.0, 42.0, LaminationSource::Proportion},
    {"EI-96", "метрическая", 32.0, 16.0, 48.0, LaminationSource::Proportion},
    {"EI-105", "метрическая", 35.0, 17.5, 52.5, LaminationSource::Proportion},
    {"EI-114", "метрическая", 38.0, 19.0, 57.0, LaminationSource::Proportion},
    {"EI-120", "метрическая", 40.0, 20.0, 60.0, LaminationSource::Proportion},
    {"EI-133", "метрическая", 44.45, 22.23, 66.68, LaminationSource::Proportion},
    {"EI-150 (a = 50 мм)", "метрическая", 50.0, 25.0, 75.0, LaminationSource::Proportion},
    {"EI-168", "метрическая", 56.0, 28.0, 84.0, LaminationSource::Proportion},
    {"EI-192", "метрическая", 64.0, 32.0, 96.0, LaminationSource::Proportion},
});

} // namespace

std::span<const Lamination> EiLaminations()
{
    return kLaminations;
}

const Lamination* FindLamination(std::string_view name)
{
    const auto found = std::find_if(kLaminations.begin(), kLaminations.end(),
                                    [&](const Lamination& lamination) { return lamination.name == name; });
    return found == kLaminations.end() ? nullptr : &*found;
}
