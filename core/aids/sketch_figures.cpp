/*
 * Turns the contents of the core window into stacked bands, legend lines and a spoken sentence for
 * a scale drawing. AddWinding fills a SketchedWindow one winding at a time; SketchFiguresOf copies
 * the known windings, lets Drawable decide whether the heights can be scaled, and then lays the
 * bands from the wall upwards. The percentages share one running value, so the wall, winding 1 and
 * winding 2 have to be worded in that order.
 */
#include "sketch_figures.h"

#include <cmath>

#include "figure_text.h"

namespace {

// The sums come from the window_fill helpers rather than from the bands, so the top is the same
// figure the verdict tooltips show.
double StackTop(const WindowContents& contents)
{
    const auto& [first, second] = contents.windings.values;
    if (first && second)
        return HeightTogether(contents.bobbinWall, *first, *second);
    if (first || second)
        return HeightWithWall(contents.bobbinWall, first ? *first : *second);
    return contents.bobbinWall;
}

} // namespace

// The window height and wall are written again on each call, so the windings added to one sketch
// should come from the same design. The segment breaks are left alone; the caller sets them.
void AddWinding(SketchedWindow& sketched, const TransformerDesign& design, Winding winding, bool fits)
{
    sketched.contents.windowHeight = design.WindowHeight;
    sketched.contents.bobbinWall = design.BobbinWall;
    sketched.contents.windings[winding] = StackOf(design, winding);
    sketched.fits[winding] = fits;
}

SketchFigures SketchFiguresOf(const SketchedWindow& sketched, char decimalSeparator)
{
    const WindowContents& contents = sketched.contents;
    SketchFigures figures;
    for (Winding winding : kWindings)
        if (const std::optional<WindingStack>& stack = contents.windings[winding])
            figures.windings[winding] = SketchWinding{*stack, sketched.fits[winding], {}};
    // With no winding known the result stays at its defaults: no drawing, and no message in its
    // place.
    if (figures.Empty())
        return figures;
    // This has to come before the divisions by the window height below.
    if (!Drawable(contents)) {
        figures.undrawable = "Эскиз не построить: высоты и число слоёв должны быть больше нуля.";
        figures.description = figures.undrawable;
        return figures;
    }

    figures.windowHeight = contents.windowHeight;
    figures.stackTop = StackTop(contents);
    figures.wall = {0, contents.bobbinWall};
    // Each band starts where the previous one ended. With a wall of 1 and windings 4 and 5 high,
    // the bands are 1 to 5 and 5 to 10; if only winding 2 is known, it rests on the wall.
    double level = contents.bobbinWall;
    for (Winding winding : kWindings)
        if (std::optional<SketchWinding>& drawn = figures.windings[winding]) {
            const double next = level + WindingHeight(drawn->stack);
            drawn->band = {level, next};
            for (const double share : sketched.segmentBreaks[winding])
                drawn->segmentBreaks.push_back(level + share * (next - level));
            level = next;
        }
    if (figures.stackTop > contents.windowHeight)
        figures.overflow = SketchBand{contents.windowHeight, figures.stackTop};

    // Whole per cents that add up: each part is the step between the rounded
    // shares of the heights below and above it, the top one rounded as the
    // total is, so the parts always make the total.
    const double windowHeight = contents.windowHeight;
    const double totalPerCent = WholePerCent(figures.stackTop / windowHeight);
    double below = 0;
    // With a window of 15 and tops at 1, 5.5 and 10, the rounded shares are 7, 37 and 67, so the
    // parts read 7, 30 and 30 and make 67. Each call moves the running value on, so it must be
    // called once per part, from the bottom up.
    const auto part = [&](double top, bool last) {
        const double rounded = last ? totalPerCent : std::round(top / windowHeight * 100);
        const double share = rounded - below;
        below = rounded;
        return FixedText(share, 0, '.') + " %";
    };
    const Winding topWinding = figures.windings[Winding::Second] ? Winding::Second : Winding::First;
    const std::string wall = part(contents.bobbinWall, false);
    figures.legend.push_back({"Каркас: " + wall, std::nullopt, false, true});
    std::string sentence = "Каркас — " + wall + " высоты окна";
    for (Winding winding : kWindings)
        if (const std::optional<SketchWinding>& drawn = figures.windings[winding]) {
            const std::string number = std::to_string(WindingNumber(winding));
            const std::string share = part(drawn->band.to, winding == topWinding);
            std::string line = "Обм. " + number;
            line.append(": ").append(share);
            sentence.append(", обмотка ").append(number).append(" — ").append(share);
            // Breaks lie between segments, so two breaks mean three segments.
            if (const std::size_t breaks = drawn->segmentBreaks.size(); breaks > 0) {
                const std::string segments = std::to_string(breaks + 1) + " уч. до отводов";
                line.append(", ").append(segments);
                sentence.append(" в ").append(std::to_string(breaks + 1)).append(" участках между отводами");
            }
            figures.legend.push_back({line, winding});
        }
    const std::string total = FixedText(totalPerCent, 0, '.') + " %";
    figures.legend.push_back({"Всего: " + total, std::nullopt});
    sentence += ", всего — " + total;
    figures.description = sentence + ".";
    if (figures.overflow)
        figures.legend.push_back(
            {"Выше окна на " + FixedText(figures.overflow->to - figures.overflow->from, 2, decimalSeparator) + " мм",
             std::nullopt, true});
    return figures;
}
