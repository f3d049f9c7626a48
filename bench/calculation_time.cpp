// The mean time of one calculation of the worked example, in plain C++ for the
// platforms that run under emulation and have no benchmark library there.
#include <chrono>
#include <cstdio>

#include "calculation.h"

namespace {

struct Silent : DesignObserver {
    void ResultReady(ShownResult, double) override {}
    void VerdictDecided(Winding, bool) override {}
};

} // namespace

int main()
{
    constexpr int kRuns = 20000;
    Silent observer;
    TransformerDesign d{5, 8, 5000, 10, 30, 0.06, 50, 1.5, 0.05, 15};
    int faults = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kRuns; ++i) {
        // A different entry each time keeps the compiler from hoisting the work.
        d.OutputPower = 5 + i % 7;
        faults += CalculateDesign(d, observer).has_value() ? 1 : 0;
    }
    const std::chrono::duration<double, std::micro> elapsed = std::chrono::steady_clock::now() - start;
    std::printf("one calculation: %.3f us (mean of %d)\n", elapsed.count() / kRuns, kRuns);
    return faults == 0 ? 0 : 1;
}
