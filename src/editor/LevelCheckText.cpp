// The level check's summary as text.
#include "editor/LevelCheckText.h"

#include <cmath>

namespace editor {
namespace {

// Rounds to the nearest whole per cent: a share of 0.4375 becomes 43.75 and then 44.
std::string wholePercent(double share) {
    return std::to_string(static_cast<int>(std::lround(share * 100)));
}

}  // namespace

std::string levelCheckText(const LevelCheckSummary& summary) {
    // The problem is tested before the runs, because a summary that carries a problem may still
    // have its default of 0 runs and would otherwise read as not checked.
    if (!summary.problem.empty()) return "cannot be checked: " + summary.problem;
    if (summary.runs <= 0) return "not checked";
    const std::string runs = std::to_string(summary.runs);
    std::string text = "wins " + std::to_string(summary.humanWins) + " of " + runs + " (" +
                       wholePercent(summary.winRateLow) + "-" + wholePercent(summary.winRateHigh) +
                       " %), median " + std::to_string(summary.medianShots) +
                       (summary.medianShots == 1 ? " shot" : " shots") + ", perfect bot " +
                       std::to_string(summary.perfectWins) + "/" + runs;
    if (!summary.verdict.empty()) text += ", " + summary.verdict;
    return text;
}

}  // namespace editor
