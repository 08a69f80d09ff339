// The lives bar: the number of lives, a mm:ss countdown to the next life while fewer than five
// remain, and a "full" sign otherwise. Making one catches the lives up with the wall clock;
// while it runs it counts down one displayed second every 1.0666666 s (a displayed 30:00 lasts
// 32 real minutes) and grants the life itself when the countdown runs out. Tapping it opens the
// buy-lives dialog. The countdown's state is the text of its four digit labels.
//
// Back from the background with the bar alive, the whole periods spent away are credited at
// once and the reference time moves on by them, so the next bar's catch-up does not count
// them again; the seconds of the incomplete period come off the countdown.
#pragma once

#include "engine/media/LabelAtlas.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "progression/LifeClock.h"

class GameLifeUi : public engine::Layer {
  public:
    static constexpr float kTickInterval = 1.0666666f;

    // None when a picture of the bar is missing.
    static engine::Ref<GameLifeUi> create();
    const char* typeName() const override { return "GameLifeUi"; }

    bool init();
    int getGameLife() const { return m_nLives; }
    void setTimeVisble(bool visible);
    // Seconds since the reference time; -1 when it is on another date or 3 or more hours back,
    // 0 when it lies ahead of the clock.
    int getGameTime() const;
    void saveGameTime();
    void gameLifeUdate(float dt);
    void buyButtonCallback(engine::Node* sender);

    // What tests read.
    lives::Digits countdownDigits() const;
    bool isTimerShown() const { return m_bTimerShown; }
    engine::LabelAtlas* lifeLabel() const { return m_pLifeLabel.get(); }
    engine::Sprite* fullSign() const { return m_pFull.get(); }
    engine::LabelAtlas* colon() const { return m_pColon.get(); }

  private:
    // The lives caught up with the wall clock and where the countdown starts.
    void catchUpLives();
    bool build();
    // Periods spent in the background credited; gives the seconds of the incomplete one.
    int takeHandOver();
    void writeDigits(const lives::Digits& digits);
    void grantLife();
    void fullHandling();

    int m_nLives = 0;
    int m_nStartMinutes = 29;
    int m_nStartSeconds = 59;
    bool m_bTimerShown = false;
    engine::Ref<engine::LabelAtlas> m_pLifeLabel;
    // Minutes tens, minutes units, seconds tens, seconds units.
    engine::Ref<engine::LabelAtlas> m_pDigits[4];
    engine::Ref<engine::LabelAtlas> m_pColon;
    engine::Ref<engine::Sprite> m_pFull;
    engine::Ref<engine::Sprite> m_pIcon;
};
