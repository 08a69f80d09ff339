// The level check's figures and table.
#include "shell/LevelCheckReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <regex>

namespace shell {
namespace {

// Turns the results of bot runs into warnings, a text table and a pass-or-fail answer. lastBotRun
// reads one run out of log text; runs gathered into LevelFigures go through markWarnings, which
// compares each played level with those around it and stores the verdict in its warning.
// levelTable, levelSummary and checkFailed read that stored verdict, so markWarnings has to run
// before them, or no level shows as never won. No figures are kept between calls: they live in the
// vector handed in, and markWarnings is the one function here that changes it.
constexpr double kRateGap = 0.5;
// Multiplies one side or the other of the comparison in warningFor: with 2, a median of 21 shots
// against 10 is harder and 9 against 20 is easier, while exactly 20 against 10 is neither.
// reportGuide prints this and kRateGap, so the guide follows a change made here.
constexpr double kShotsFactor = 2.0;

// Takes its list by value because sorting reorders it. {4, 1, 9} gives the middle value 4; {4, 1,
// 9, 6} sorts to 1, 4, 6, 9 and gives (4 + 6) / 2 = 5.
double median(std::vector<double> v) {
    // An empty list has an even size, so without this it would go on to read v[mid - 1] with mid
    // at 0, far outside the vector.
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t mid = v.size() / 2;
    return v.size() % 2 ? v[mid] : (v[mid - 1] + v[mid]) / 2;
}

// `field` picks one number out of a run as a double, so an even count of runs can yield a half,
// such as 12.5 shots.
template <typename Field>
double medianOf(const std::vector<BotRun>& runs, Field field) {
    std::vector<double> v;
    for (const BotRun& r : runs) v.push_back(field(r));
    return median(std::move(v));
}

double mean(const std::vector<double>& v) {
    double sum = 0;
    for (double x : v) sum += x;
    return v.empty() ? 0 : sum / static_cast<double>(v.size());
}

// The human-like runs are not looked at, so they may be empty for a level that counts as played.
// markWarnings filters with this twice and needs the same answer both times.
bool played(const LevelFigures& l) {
    return l.problem.empty() && !l.perfect.empty();
}

// A level nobody can win says nothing about how hard the levels beside it are.
bool measures(const LevelFigures& l) {
    return played(l) && wins(l.perfect) > 0;
}

// The levels within kNeighbours places of `at` among the played ones, `at` and levels never won
// left out.
std::vector<const LevelFigures*> neighboursOf(const std::vector<const LevelFigures*>& played,
                                              std::size_t at) {
    std::vector<const LevelFigures*> out;
    // `at` is unsigned, so subtracting without the test would wrap around near the start. `to` is
    // one past the end: for `at` 1 among 10 levels the window runs from 0 to 5, giving the places
    // 0, 2, 3 and 4.
    const std::size_t from = at >= kNeighbours ? at - kNeighbours : 0;
    const std::size_t to = std::min(played.size(), at + kNeighbours + 1);
    for (std::size_t i = from; i < to; ++i) {
        // A level never won still takes up its place in the window and is not replaced by one
        // further out, so the list can come back short or empty.
        if (i != at && measures(*played[i])) out.push_back(played[i]);
    }
    return out;
}

// Two measures are compared, the human-like bot's loss rate and the perfect bot's median shots,
// and either one alone is enough for a verdict. If they point in opposite directions the level is
// called harder, because that test comes first.
std::string warningFor(const LevelFigures& l, const std::vector<const LevelFigures*>& near) {
    if (wins(l.perfect) == 0) return "never won";
    // With nothing to compare against there is no verdict. Past this line both lists hold at least
    // one entry, so the mean and the median below are real figures and not the 0 that stands for
    // none.
    if (near.empty()) return {};
    std::vector<double> rates, shots;
    for (const LevelFigures* n : near) {
        rates.push_back(lossRate(n->human));
        shots.push_back(medianShots(n->perfect));
    }
    const double rate = lossRate(l.human), nearRate = mean(rates);
    const double myShots = medianShots(l.perfect), nearShots = median(shots);
    // The rate test includes its limit and the shots test does not: a loss rate of 0.75 against a
    // mean of 0.25 is enough, exactly twice the shots is not.
    if (rate - nearRate >= kRateGap || myShots > kShotsFactor * nearShots)
        return "far harder than its neighbours";
    if (nearRate - rate >= kRateGap || myShots * kShotsFactor < nearShots)
        return "far easier than its neighbours";
    return {};
}

std::string percent(double share) {
    return std::to_string(static_cast<int>(std::lround(share * 100))) + "%";
}

}  // namespace

std::optional<BotRun> lastBotRun(const std::string& logText) {
    // Built once, on the first call, because compiling a regex is costly. The groups are the
    // outcome, the shots, the score and the seconds; the level number is matched but not captured,
    // and the score alone may carry a minus sign.
    static const std::regex line(
        R"(bot: level \d+ (won|lost|timeout) after (\d+) shots, score (-?\d+), ([0-9.]+) s)");
    std::optional<BotRun> last;
    // Each match overwrites the one before, so the last line stands, and the result stays empty
    // when nothing matched.
    for (auto it = std::sregex_iterator(logText.begin(), logText.end(), line);
         it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        // "lost" and "timeout" both give won = false, so a run that timed out counts as a loss in
        // lossRate.
        last = BotRun{m[1] == "won", std::stoi(m[2]), std::stoi(m[3]), std::stod(m[4])};
    }
    return last;
}

int wins(const std::vector<BotRun>& runs) {
    return static_cast<int>(std::count_if(runs.begin(), runs.end(), [](auto& r) { return r.won; }));
}

double medianShots(const std::vector<BotRun>& runs) {
    return medianOf(runs, [](const BotRun& r) { return static_cast<double>(r.shots); });
}
double medianScore(const std::vector<BotRun>& runs) {
    return medianOf(runs, [](const BotRun& r) { return static_cast<double>(r.score); });
}
double medianSeconds(const std::vector<BotRun>& runs) {
    return medianOf(runs, [](const BotRun& r) { return r.seconds; });
}

double lossRate(const std::vector<BotRun>& runs) {
    // Also avoids dividing 0 by 0. A level without human-like runs therefore shows a win rate of
    // 0% in the table, next to a range of 0-100%.
    if (runs.empty()) return 1;
    return 1.0 - static_cast<double>(wins(runs)) / static_cast<double>(runs.size());
}

RateRange winRange(int won, int runs) {
    if (runs <= 0) return {};
    constexpr double z = 1.959964;  // the normal quantile for 95%
    const double n = runs, p = won / n, z2 = z * z;
    // The centre is pulled from the seen rate towards one half, more strongly the fewer the runs.
    // For 4 wins of 4, z2 is about 3.84, the centre 1.48 / 1.96 = 0.755 and the half width 0.245,
    // so the range starts at 0.51.
    const double centre = (p + z2 / (2 * n)) / (1 + z2 / n);
    const double half = z / (1 + z2 / n) * std::sqrt(p * (1 - p) / n + z2 / (4 * n * n));
    // Rounding can push an end slightly past 0 or 1; the clamp keeps both ends valid shares.
    return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

void markWarnings(std::vector<LevelFigures>& levels) {
    // Pointers into `levels`, valid because the vector is not resized in here. Levels that were
    // not played are closed up, so places in this list are not level numbers: with level 5
    // malformed, 4 and 6 stand side by side.
    std::vector<const LevelFigures*> ran;
    for (const LevelFigures& l : levels) {
        if (played(l)) ran.push_back(&l);
    }
    std::vector<std::string> warnings;
    for (std::size_t i = 0; i < ran.size(); ++i)
        warnings.push_back(warningFor(*ran[i], neighboursOf(ran, i)));
    // The second pass uses the same played() test in the same order, so warnings[i] belongs to the
    // level at hand. Setting a warning does not change what played() looks at, and a level not
    // played keeps the warning it had.
    std::size_t i = 0;
    for (LevelFigures& l : levels) {
        if (played(l)) l.warning = warnings[i++];
    }
}

namespace {

std::string tally(const std::vector<BotRun>& runs) {
    return std::to_string(wins(runs)) + "/" + std::to_string(runs.size());
}

// "38-74%": the human-like bot's win rate as far as its runs can tell.
std::string rangeText(const std::vector<BotRun>& runs) {
    const RateRange range = winRange(wins(runs), static_cast<int>(runs.size()));
    return std::to_string(static_cast<int>(std::lround(range.low * 100))) + "-" +
           percent(range.high);
}

// The note column: the verdict against the neighbours, and how many warnings the file has.
std::string noteFor(const LevelFigures& l) {
    if (l.fileWarnings.empty()) return l.warning;
    const std::size_t n = l.fileWarnings.size();
    // Gives "never won; 2 file warnings below", or "1 file warning below" when there is no
    // verdict. "below" holds only if the caller prints fileWarnings after the table.
    return l.warning + (l.warning.empty() ? "" : "; ") + std::to_string(n) + " file warning" +
           (n == 1 ? "" : "s") + " below";
}

}  // namespace

std::string levelTable(const std::vector<LevelFigures>& levels) {
    char line[256];
    // The widths here have to match those of the row format further down, or the headings drift
    // away from their columns.
    std::snprintf(line, sizeof line, "%-6s %-8s %6s %7s %6s %-8s %5s %-8s %7s %8s  %s\n", "level",
                  "perfect", "shots", "score", "loss", "human", "win", "win-95%", "h-shots",
                  "human-s", "note");
    std::string out = line;
    for (const LevelFigures& l : levels) {
        if (!l.problem.empty()) {
            // The problem may be long (a few of a file's errors): no fixed buffer.
            std::snprintf(line, sizeof line, "%-6d ", l.level);
            out += line + ("malformed: " + l.file + ": " + l.problem + "\n");
            continue;
        }
        // Each c_str() points into a temporary string that lives until this whole call has ended,
        // long enough for snprintf to read it.
        std::snprintf(line, sizeof line,
                      "%-6d %-8s %6.0f %7.0f %6s %-8s %5s %-8s %7.0f %8.1f  %s\n", l.level,
                      tally(l.perfect).c_str(), medianShots(l.perfect), medianScore(l.perfect),
                      percent(lossRate(l.perfect)).c_str(), tally(l.human).c_str(),
                      percent(1 - lossRate(l.human)).c_str(), rangeText(l.human).c_str(),
                      medianShots(l.human), medianSeconds(l.human), noteFor(l).c_str());
        out += line;
    }
    return out;
}

std::string levelSummary(const std::vector<LevelFigures>& levels) {
    int malformed = 0, neverWon = 0, warned = 0, perfectRuns = 0, perfectWins = 0;
    int humanRuns = 0, humanWins = 0;
    for (const LevelFigures& l : levels) {
        malformed += !l.problem.empty();
        // The two counts do not overlap: a level never won is left out of `warned`. The text
        // compared here and in checkFailed has to stay the same as the one warningFor returns.
        neverWon += l.warning == "never won";
        warned += !l.warning.empty() && l.warning != "never won";
        perfectRuns += static_cast<int>(l.perfect.size());
        perfectWins += wins(l.perfect);
        humanRuns += static_cast<int>(l.human.size());
        humanWins += wins(l.human);
    }
    // The rates pool all runs and are not a mean of the levels' rates: 4 wins of 4 on one level
    // and 0 of 1 on another give 80%. With no runs a "-" stands in for the division by zero.
    auto rate = [](int won, int runs) { return runs ? percent(double(won) / runs) : "-"; };
    return std::to_string(levels.size()) + " levels: " + std::to_string(malformed) +
           " malformed, " + std::to_string(neverWon) + " never won, " + std::to_string(warned) +
           " out of line with their neighbours; the perfect bot won " +
           rate(perfectWins, perfectRuns) + " of " + std::to_string(perfectRuns) +
           " runs, the human-like bot " + rate(humanWins, humanRuns) + " of " +
           std::to_string(humanRuns) + "\n";
}

std::string fileWarnings(const std::vector<LevelFigures>& levels,
                         const std::vector<std::string>& missingLevels) {
    std::string out;
    for (const std::string& missing : missingLevels)
        out += "warning: " + missing + " (--levels ends the pack before it)\n";
    for (const LevelFigures& l : levels) {
        for (const std::string& w : l.fileWarnings)
            out += "warning: level " + std::to_string(l.level) + ", " + l.file + ": " + w + "\n";
    }
    return out;
}

std::string reportGuide() {
    char rule[512];
    // Filled from the constants the verdicts use, so it prints 50 points, 3 levels and 2 times.
    // %.0f drops fractions, so a factor that is not whole would need another format.
    std::snprintf(rule, sizeof rule,
                  "  far harder than its neighbours: its human-like loss rate is %.0f points or "
                  "more above the mean of its\n"
                  "    neighbours' (up to %d played levels on each side, leaving out those never "
                  "won), or the perfect bot's\n"
                  "    median shots are more than %.0f times the median of theirs; far easier "
                  "is the same the other way.\n",
                  kRateGap * 100, kNeighbours, kShotsFactor);
    return std::string(
               "How to read it:\n"
               "  perfect: wins/runs of the perfect bot (it plans each shot with both "
               "bubbles, swapping them when\n"
               "    that is better); shots, score: its median shots and score; loss: the share "
               "of its runs lost: above 0%\n"
               "    the level can be lost even when played well, by the colours dealt.\n"
               "  human: wins/runs of the human-like bot (a pause before each shot, no swaps, "
               "aims a few degrees off);\n"
               "    win: its win rate; win-95%: where the true rate lies with 95% confidence "
               "(more runs, --runs N,\n"
               "    narrow it); h-shots: its median shots; human-s: its median time in seconds "
               "of game time.\n"
               "  never won: the perfect bot won no run.\n") +
           rule +
           "  The wall time on the last line is real seconds.\n"
           "  A designer might aim for human-like win rates of about 80-95% at a pack's start, "
           "50-75% in its middle\n"
           "    and 30-50% at its end, no level far harder than its neighbours, and a perfect "
           "loss near 0%.\n";
}

// Being far harder or easier than the neighbours does not fail the check, and neither does an
// empty list, for which any_of is false.
bool checkFailed(const std::vector<LevelFigures>& levels) {
    return std::any_of(levels.begin(), levels.end(), [](const LevelFigures& l) {
        return !l.problem.empty() || l.warning == "never won";
    });
}

}  // namespace shell
