// The bot played from a driver script.
#include "play/bot/AutoPlayCommand.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "play/scene/GameGlobals.h"

AutoPlayStatus autoPlay(engine::ScriptHost& host, double seconds, bool humanLike) {
    AutoPlayOptions options;
    options.timeLimit = static_cast<float>(seconds);
    options.humanLike = humanLike;
    // The set clock picks the level's seed; it picks the misses too, so a run repeats.
    options.aimSeed = static_cast<unsigned>(engine::Clock::epochSeconds()) + curLevel;
    AutoPlayer bot(options);
    // The bot counts the frames it is shown; one more frame past the limit ends it.
    const long long frames = static_cast<long long>(seconds * engine::kScriptFramesPerSecond) + 1;
    AutoPlayStatus status = bot.update(0);
    for (long long i = 0; i < frames && status == AutoPlayStatus::Playing && !host.gameEnded();
         ++i) {
        host.stepFrame();
        status = bot.update(static_cast<float>(engine::kScriptFrameSeconds));
    }
    // A game that ended under the bot leaves it still playing.
    if (status == AutoPlayStatus::Playing && !host.gameEnded()) status = AutoPlayStatus::TimedOut;
    engine::log("bot: level %d %s after %d shots, score %d, %.2f s%s", curLevel + 1,
                autoPlayStatusName(status), bot.shots(), m_nScore, bot.elapsed(),
                humanLike ? " (human-like)" : "");
    if (bot.mispredictions() > 0)
        engine::log("bot: %d shots came to rest elsewhere than planned", bot.mispredictions());
    return status;
}

void registerAutoPlayCommand(engine::ScriptCommandSet& commands) {
    // The bot plays the level a "level N" just before it opened.
    commands.add(
        "autoplay",
        {{engine::ScriptArg::NonNegativeNumber, "SECONDS", true},
         {engine::ScriptArg::Word, "human", true}},
        [](engine::ScriptHost& host,
           const engine::ScriptCommand& command) -> std::optional<std::string> {
            const double seconds =
                command.args.empty() ? kAutoPlayDefaultSeconds : command.number(0);
            if (seconds * engine::kScriptFramesPerSecond > engine::kScriptMaxFrames)
                return "more than a day of frames in one command";
            const bool human = command.args.size() > 1;
            if (human && command.text(1) != "human") return "autoplay's mode is human or nothing";
            autoPlay(host, seconds, human);
            return std::nullopt;
        },
        engine::ScriptTarget::RunningScene);
}
