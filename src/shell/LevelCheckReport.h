// The figures of a level check: one bot run's result read from its log, each level's figures
// over its runs, the warnings for levels out of line with their neighbours, and the printed
// table. Pure, so the rules are tested on their own.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace shell {

// The end of one autoplay: "bot: level N won|lost|timeout after S shots, score P, T s".
struct BotRun {
    bool won = false;
    int shots = 0;
    int score = 0;
    double seconds = 0;
};
// The last such line of a log, or none (the game never got to play).
std::optional<BotRun> lastBotRun(const std::string& logText);

struct LevelFigures {
    int level = 0;
    std::string file;
    // Why the file cannot be played; the level is not run then.
    std::string problem;
    std::vector<BotRun> perfect;  // the perfect bot's runs, one per seed
    std::vector<BotRun> human;    // the human-like bot's
    std::string warning;          // set by markWarnings
    // What the level's file itself is warned of (a stone in the top row, a board that starts
    // hidden, ...); it is played as written.
    std::vector<std::string> fileWarnings;
};

int wins(const std::vector<BotRun>& runs);
// Of the runs' field, the median (the mean of the middle two for an even count); 0 for none.
double medianShots(const std::vector<BotRun>& runs);
double medianScore(const std::vector<BotRun>& runs);
double medianSeconds(const std::vector<BotRun>& runs);
// The share of runs not won, 0 to 1; 1 for none.
double lossRate(const std::vector<BotRun>& runs);

// Where a win rate seen in a few runs may truly lie: the Wilson score interval at 95%, within
// 0 to 1 and never empty for a rate of 0 or 1 (4 wins of 4 still leaves room down to 51%).
struct RateRange {
    double low = 0;
    double high = 1;
};
RateRange winRange(int won, int runs);

// Up to this many played levels on each side are a level's neighbours (levels never won are
// not counted).
inline constexpr int kNeighbours = 3;
// Warnings, in this order of precedence: "never won" (by the perfect bot); "far harder than its
// neighbours" / "far easier than its neighbours" when the human-like bot's loss rate is 0.5 or
// more above / below its neighbours' mean, or the perfect bot's median shots more than twice /
// less than half the median of its neighbours' (a median, so one odd neighbour does not mark
// the levels around it).
void markWarnings(std::vector<LevelFigures>& levels);

// One line per level and a summary; levels in the order given. A level whose file has warnings
// says how many in its note; fileWarnings lists them, with the pack's missing levels.
std::string levelTable(const std::vector<LevelFigures>& levels);
std::string levelSummary(const std::vector<LevelFigures>& levels);
std::string fileWarnings(const std::vector<LevelFigures>& levels,
                         const std::vector<std::string>& missingLevels);
// What the table's columns mean, the units of its times, the rule of its warnings (from the
// figures the warnings use) and the win rates a designer might aim for.
std::string reportGuide();
// Malformed or never won: what makes the check fail.
bool checkFailed(const std::vector<LevelFigures>& levels);

}  // namespace shell
