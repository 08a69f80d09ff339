// The bot played from a driver script.
#include "play/bot/AutoPlayCommand.h"

#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "play/scene/GameGlobals.h"

namespace {

AutoPlayOptions optionsFor(double seconds, bool humanLike) {
    AutoPlayOptions options;
    options.timeLimit = static_cast<float>(seconds);
    options.humanLike = humanLike;
    // The set clock picks the level's seed; it picks the misses too, so a run repeats.
    options.aimSeed = static_cast<unsigned>(engine::Clock::epochSeconds()) + curLevel;
    return options;
}

class AutoPlayTask : public engine::ScriptTask {
  public:
    AutoPlayTask(engine::ScriptHost& host, double seconds, bool humanLike)
        : host_(host),
          bot_(optionsFor(seconds, humanLike)),
          humanLike_(humanLike),
          // The bot counts the frames it is shown; one more frame past the limit ends it.
          framesLeft_(static_cast<long long>(seconds * engine::kScriptFramesPerSecond) + 1),
          status_(bot_.update(0)) {}

    bool goesOn() const override { return status_ == AutoPlayStatus::Playing && framesLeft_ > 0; }

    void afterFrame(double seconds) override {
        --framesLeft_;
        status_ = bot_.update(static_cast<float>(seconds));
    }

    void finish() override {
        // A game that ended under the bot leaves it still playing.
        if (status_ == AutoPlayStatus::Playing && !host_.gameEnded())
            status_ = AutoPlayStatus::TimedOut;
        engine::log("bot: level %d %s after %d shots, score %d, %.2f s%s", curLevel + 1,
                    autoPlayStatusName(status_), bot_.shots(), m_nScore, bot_.elapsed(),
                    humanLike_ ? " (human-like)" : "");
        if (bot_.mispredictions() > 0)
            engine::log("bot: %d shots came to rest elsewhere than planned", bot_.mispredictions());
    }

  private:
    engine::ScriptHost& host_;
    AutoPlayer bot_;
    bool humanLike_;
    long long framesLeft_;
    AutoPlayStatus status_;
};

engine::ScriptTaskStart startAutoPlay(engine::ScriptHost& host,
                                      const engine::ScriptCommand& command) {
    const double seconds = command.args.empty() ? kAutoPlayDefaultSeconds : command.number(0);
    if (seconds * engine::kScriptFramesPerSecond > engine::kScriptMaxFrames)
        return {nullptr, "more than a day of frames in one command"};
    const bool human = command.args.size() > 1;
    if (human && command.text(1) != "human")
        return {nullptr, "autoplay's mode is human or nothing"};
    return {std::make_unique<AutoPlayTask>(host, seconds, human), std::nullopt};
}

}  // namespace

void registerAutoPlayCommand(engine::ScriptCommandSet& commands) {
    // The bot plays the level a "level N" just before it opened.
    commands.addTask("autoplay",
                     {{engine::ScriptArg::NonNegativeNumber, "SECONDS", true},
                      {engine::ScriptArg::Word, "human", true}},
                     startAutoPlay, engine::ScriptTarget::RunningScene);
}
