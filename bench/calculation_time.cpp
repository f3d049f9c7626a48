// The mean processor time of one calculation of the worked example, in plain
// C++ for the platforms that run under emulation and have no benchmark library
// there. Processor time, not elapsed time: a busy build machine would
// otherwise count the other jobs too.
#include <cstdio>
#include <ctime>

#include "calculation.h"

namespace {

struct Silent : DesignObserver {
    void ResultReady(ShownResult, double) override {}
    void VerdictDecided(Winding, bool) override {}
};

} // namespace

int main()
{
    constexpr int kRuns = 50000;
    Silent observer;
    TransformerDesign d{5, 8, 5000, 10, 30, 0.06, 50, 1.5, 0.05, 15};
    int faults = 0;
    const std::clock_t start = std::clock();
    for (int i = 0; i < kRuns; ++i) {
        // A different entry each time keeps the compiler from hoisting the work.
        d.OutputPower = 5 + i % 7;
        faults += CalculateDesign(d, observer).has_value() ? 1 : 0;
    }
    const double microseconds = 1e6 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    std::printf("one calculation: %.3f us of processor time (mean of %d)\n", microseconds / kRuns, kRuns);
    return faults == 0 ? 0 : 1;
}
