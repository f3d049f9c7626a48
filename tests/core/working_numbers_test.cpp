// Every working the builder reads, worked out again from its numbers line:
// a working that drifts from the arithmetic behind the figure fails here.

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calculation.h"
#include "core_page.h"
#include "number_text.h"
#include "page_declaration.h"
#include "worked_core_example.h"
#include "worked_example.h"
#include "working.h"

namespace {

using Extended = long double;

// Works out a numbers line: decimals in the given symbol, "E" exponents,
// × ÷ + −, √ before an operand, ² after one, π, lg, ln and brackets.
class Evaluator {
public:
    Evaluator(std::string_view text, char separator) : text_(text), separator_(separator) {}

    Extended Evaluate()
    {
        const Extended value = Sum();
        Skip();
        if (at_ != text_.size())
            throw std::runtime_error("unread: " + std::string(text_.substr(at_)));
        return value;
    }

private:
    void Skip()
    {
        while (at_ < text_.size() && text_[at_] == ' ')
            ++at_;
    }

    bool Take(std::string_view token)
    {
        Skip();
        if (text_.substr(at_, token.size()) != token)
            return false;
        at_ += token.size();
        return true;
    }

    Extended Sum()
    {
        Extended value = Product();
        for (;;) {
            if (Take("+"))
                value += Product();
            else if (Take("−"))
                value -= Product();
            else
                return value;
        }
    }

    Extended Product()
    {
        Extended value = Power();
        for (;;) {
            if (Take("×") || Take("·"))
                value *= Power();
            else if (Take("÷"))
                value /= Power();
            else
                return value;
        }
    }

    Extended Power()
    {
        Extended value = Unary();
        while (Take("²"))
            value *= value;
        if (Take("⁻⁷"))
            value = std::pow(value, -7.0L);
        return value;
    }

    Extended Unary()
    {
        if (Take("√"))
            return std::sqrt(Power());
        if (Take("−") || Take("-"))
            return -Power();
        if (Take("lg"))
            return std::log10(Power());
        if (Take("ln"))
            return std::log(Power());
        return Primary();
    }

    Extended Primary()
    {
        if (Take("(")) {
            const Extended value = Sum();
            if (!Take(")"))
                throw std::runtime_error("no closing bracket");
            return value;
        }
        if (Take("⌊")) {
            const Extended value = Sum();
            if (!Take("⌋"))
                throw std::runtime_error("no closing floor bracket");
            return std::floor(value);
        }
        if (Take("π"))
            return 3.141592653589793238462643383279502884L;
        return Number();
    }

    Extended Number()
    {
        Skip();
        std::string digits;
        while (at_ < text_.size()
               && (std::isdigit(static_cast<unsigned char>(text_[at_])) || text_[at_] == separator_
                   || (text_[at_] == 'E' && at_ + 1 < text_.size())
                   || (text_[at_] == '-' && !digits.empty() && digits.back() == 'E'))) {
            digits += text_[at_] == separator_ ? '.' : text_[at_];
            ++at_;
        }
        if (digits.empty())
            throw std::runtime_error("no number at: " + std::string(text_.substr(at_)));
        Extended value = std::stold(digits);
        // "4π": a number written before π multiplies it.
        if (text_.substr(at_, std::string_view("π").size()) == "π")
            value *= Primary();
        return value;
    }

    std::string_view text_;
    char separator_;
    std::size_t at_ = 0;
};

Extended NumberIn(std::string_view shown, char separator)
{
    // The figure ends where its unit begins.
    const std::size_t unit = shown.find(' ');
    return Evaluator(shown.substr(0, unit), separator).Evaluate();
}

std::vector<std::string_view> Split(std::string_view text, std::string_view by)
{
    std::vector<std::string_view> parts;
    for (std::size_t at = 0;;) {
        const std::size_t next = text.find(by, at);
        parts.push_back(text.substr(at, next == std::string_view::npos ? std::string_view::npos : next - at));
        if (next == std::string_view::npos)
            return parts;
        at = next + by.size();
    }
}

// Checks every "… = formula = numbers = result" line of a tooltip, the first
// to the given significant digits (rounded up where the tooltip says so) and
// any under it exactly. A figure written
// exactly has 15 digits, as do its operands: their own rounding may move the
// fifteenth digit by a few units, so those lines are held to 14.
constexpr int kExactDigits = 14;

void ExpectNumbersGiveTheirResults(const std::string& toolTip, const std::string& shown, int digits, char separator)
{
    bool first = true;
    // A figure cut to what is shown says so under its working.
    const bool roundedUp = toolTip.find("\nОкруглено вверх") != std::string::npos;
    for (const std::string_view line : Split(toolTip, "\n")) {
        const std::vector<std::string_view> parts = Split(line, " = ");
        const bool isWorking = parts.size() >= 3;
        // A figure worded rather than worked by one formula (a wire, its
        // layers, a cutoff of a whole circuit) is held by its page's own tests.
        if (first && !shown.empty() && isWorking) {
            EXPECT_EQ(parts.back(), shown) << "the working ends on another figure than the one shown";
        }
        if (!isWorking) {
            first = false;
            continue;
        }
        const int significant = first ? digits : kExactDigits;
        const bool shownUp = first && roundedUp;
        first = false;
        const Extended result = NumberIn(parts.back(), separator);
        const Extended worked = Evaluator(parts[parts.size() - 2], separator).Evaluate();
        const int lead = result == 0 ? 0 : static_cast<int>(std::floor(std::log10(std::fabs(result))));
        const Extended unit = std::pow(10.0L, lead - significant + 1);
        if (shownUp) {
            // Shown rounded up: never below the working, less than a unit above it.
            EXPECT_GE(result, worked) << line;
            EXPECT_LT(result - worked, unit) << line;
        } else {
            EXPECT_LE(std::fabs(worked - result), unit / 2) << line;
        }
    }
}

struct Design {
    const char* name;
    TransformerDesign entries;
    // By page, written with a point; a page not named takes its placeholders.
    DesignEntryTexts pages;
};

std::vector<Design> Designs()
{
    // The ten entries lead the record, in the window's row order.
    const TransformerDesign big{10, 4, 3000, 16, 20, 0.1, 60, 2, 0.05, 20};
    const TransformerDesign small{2, 16, 10000, 6, 40, 0.03, 40, 1, 0.03, 12};
    return {
        {"worked example", WorkedExampleEntries(), {{std::string(kCorePageKey), WorkedCoreTexts('.')}}},
        {"10 W, two sections", big, {{std::string(kCorePageKey), {"32", "190", "2000", "1.3", "900", "0.2", "2"}}}},
        {"2 W, three sections", small, {{std::string(kCorePageKey), {"20", "120", "800", "1.1", "2500", "0", "3"}}}},
    };
}

TEST(WorkingNumbers, EveryWorkingOnEveryPageGivesTheFigureShown)
{
    for (const Design& design : Designs())
        for (const char separator : {',', '.'}) {
            SCOPED_TRACE(std::string(design.name) + " with " + separator);
            TransformerDesign d = design.entries;
            QuietObserver quiet;
            ASSERT_FALSE(CalculateDesign(d, quiet));

            for (int i = 0; i <= static_cast<int>(ShownResult::Layers2); ++i) {
                const auto which = static_cast<ShownResult>(i);
                const Working working = WorkingOf(which, d, separator);
                ExpectNumbersGiveTheirResults(ResultToolTip(which, d, separator), working.result, kExactDigits,
                                              separator);
            }
            for (const Winding winding : kWindings)
                ExpectNumbersGiveTheirResults(VerdictToolTip(winding, d, separator), {}, kExactDigits, separator);
            ExpectNumbersGiveTheirResults(JointVerdictToolTip(d, separator), {}, kExactDigits, separator);

            // Every declared page, each worked after the pages it reads.
            DesignEntryTexts given = design.pages;
            for (auto& [page, texts] : given)
                for (std::string& text : texts)
                    for (char& c : text)
                        c = c == '.' ? separator : c;
            const std::span<const PageDeclaration* const> pages = DeclaredPages();
            const std::vector<PageView> views =
                WorkPages(pages, &d, WithPlaceholders(std::move(given), pages, separator), separator, false);
            for (std::size_t i = 0; i < pages.size(); ++i) {
                SCOPED_TRACE(std::string(pages[i]->title));
                const PageView& view = views[i];
                ASSERT_EQ(view.results.size(), pages[i]->results.size());
                for (const ShownFigure& figure : view.results) {
                    ASSERT_NE(figure.text, "—") << figure.toolTip;
                    ExpectNumbersGiveTheirResults(figure.toolTip, figure.text, 3, separator);
                }
                for (const ShownFigure& verdict : view.verdicts)
                    EXPECT_NE(verdict.text, "—") << verdict.toolTip;
                if (pages[i] == &kCorePage) {
                    // "Запас для тока покоя: Bmax − B~ = … = 0,669 Тл"
                    const std::string& headroom = view.verdicts[RowOf(CoreVerdict::Core)].toolTip;
                    ExpectNumbersGiveTheirResults(headroom.substr(headroom.find(": ") + 2), {}, 3, separator);
                }
            }
        }
}

TEST(WorkingNumbers, TheEvaluatorReadsWhatTheWorkingsWrite)
{
    const struct {
        const char* text;
        char separator;
        Extended value;
    } cases[] = {
        {"2 × (25 + 40) + 8 × 1,5", ',', 142},
        {"√(8 ÷ 5000) × 1.1", '.', 0.044L},
        {"√0,25 × 0,8", ',', 0.4L},
        {"(-2)² − 1", '.', 3},
        {"4π·10⁻⁷ × 1E7 ÷ π", '.', 4},
        {"−10 × lg(10 ÷ 100)", ',', 10},
        {"1 + 2 × ln(3 × 4 ÷ 12)", ',', 1},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Evaluator(c.text, c.separator).Evaluate(), c.value, 1e-15L) << c.text;
}

} // namespace
