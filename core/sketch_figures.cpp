/*
 * Builds what a window sketch shows: bands for the windings, a legend and a one-sentence
 * description. AddWinding puts one winding at a time into the sketched window, and SketchFiguresOf
 * then piles those present upward from the bobbin wall, winding 1 below winding 2 when kWindings
 * runs in that order. The percentages come from WindowFillOf, while the bands come from the
 * stacks' own heights.
 */
#include "sketch_figures.h"

#include "figure_text.h"

namespace {

// With no decimals the separator never shows, so a fixed '.' does for either decimal style.
std::string PerCent(double share)
{
    return FixedText(WholePerCent(share), 0, '.') + " %";
}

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

void AddWinding(SketchedWindow& sketched, const TransformerDesign& design, Winding winding, bool fits)
{
    // Window height and wall are shared by both windings, so the latest call's design sets them
    // for the whole sketch.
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
    if (figures.Empty())
        return figures;
    // The windings stay in the result here, but bands, legend and overflow are left unset; the
    // message doubles as the description.
    if (!Drawable(contents)) {
        figures.undrawable = "Эскиз не построить: высоты и число слоёв должны быть больше нуля.";
        figures.description = figures.undrawable;
        return figures;
    }

    figures.windowHeight = contents.windowHeight;
    figures.stackTop = StackTop(contents);
    figures.wall = {0, contents.bobbinWall};
    // With a 1.5 mm wall and windings 4 and 5 mm high, the bands run 1.5 to 5.5 and 5.5 to 10.5; a
    // lone winding 2 starts at the wall.
    double level = contents.bobbinWall;
    for (Winding winding : kWindings)
        if (std::optional<SketchWinding>& drawn = figures.windings[winding]) {
            const double next = level + WindingHeight(drawn->stack);
            drawn->band = {level, next};
            level = next;
        }
    // A stack exactly as high as the window gives no overflow band.
    if (figures.stackTop > contents.windowHeight)
        figures.overflow = SketchBand{contents.windowHeight, figures.stackTop};

    const WindowFill fill = WindowFillOf(contents);
    std::string sentence;
    for (Winding winding : kWindings) {
        const std::optional<double>& share = fill.alone[winding];
        if (!share)
            continue;
        const std::string number = std::to_string(WindingNumber(winding));
        figures.legend.push_back({"Обм. " + number + " с каркасом: " + PerCent(*share), winding});
        // Whichever winding comes first opens the sentence, so winding 2 alone still reads
        // properly.
        sentence += sentence.empty() ? "Обмотка " + number + " с каркасом занимает " + PerCent(*share) + " высоты окна"
                                     : ", обмотка " + number + " с каркасом — " + PerCent(*share);
    }
    if (fill.together) {
        figures.legend.push_back({"Обе с каркасом: " + PerCent(*fill.together), std::nullopt});
        sentence += ", обе обмотки вместе с каркасом — " + PerCent(*fill.together);
    }
    figures.description = sentence + ".";
    if (figures.overflow)
        figures.legend.push_back(
            {"Выше окна на " + FixedText(figures.overflow->to - figures.overflow->from, 2, decimalSeparator) + " мм",
             std::nullopt, true});
    return figures;
}
