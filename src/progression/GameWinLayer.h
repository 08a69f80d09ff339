// The level-complete dialog over the game scene. At set-up it banks the win (gold nuts, best
// score, best stars, star total, the next level and, for a first clear, a treasure-box key) in
// one write; then the score rolls up, the earned stars appear one a second with a sparkle, and
// three buttons lead on: the same level again, the leaderboards, and Next (the treasure boxes
// after a first clear, otherwise the level map; after a pack's last level, the pack's end). A
// level editor's trial banks nothing, and its Next goes back to the editor.
#pragma once

#include "engine/core/Ref.h"
#include "engine/media/LabelAtlas.h"
#include "engine/scene/Sprite.h"
#include "progression/LevelResults.h"
#include "ui/DialogFrame.h"

class GameWinLayer : public ui::DialogFrame {
  public:
    // Tags a script or test finds the buttons by, in the dialog's menu (tag 400).
    static constexpr int kRetryTag = 501;
    static constexpr int kRankingTag = 502;
    static constexpr int kNextTag = 503;
    // What the dialog says over a pack's last level.
    static constexpr const char* kLastLevelWords = "The last level of the pack!";

    // None when the backdrop or the box picture is missing.
    static engine::Ref<GameWinLayer> create();
    GameWinLayer();
    const char* typeName() const override { return "GameWinLayer"; }

    bool init();
    void update(float dt) override;
    void setStarVisible(int score);
    void toStarVisible();
    void addStar();
    void starExploding();
    void restartCallback(engine::Node* sender);
    void homeCallback(engine::Node* sender);
    void nextCallback(engine::Node* sender);
    // Next: on to the treasure boxes or the map.
    engine::MenuItem* leadingButton() const override;

    // What tests read.
    engine::LabelAtlas* scoreLabel() const { return m_pScoreLabel.get(); }
    engine::LabelAtlas* bestScoreLabel() const { return m_pBestLabel.get(); }
    int starsEarned() const { return m_nStars; }
    int starsShown() const { return m_nStarsShown; }
    // The words over a pack's last level; null over any other.
    engine::Label* lastLevelWords() const { return m_pLastLevelWords; }

  protected:
    void afterPopIn() override;

  private:
    bool addButtons();
    bool addTexts();
    void rollUpDone();

    engine::Ref<engine::Sprite> m_pLight;
    engine::Ref<engine::LabelAtlas> m_pScoreLabel;
    engine::Ref<engine::LabelAtlas> m_pBestLabel;
    engine::Label* m_pLastLevelWords = nullptr;
    int m_nLevel = 0;
    int m_nScore = 0;
    int m_nNuts = 0;
    int m_nStars = 0;
    int m_nStarsShown = 0;
    int m_nShownScore = 0;
    results::WinBanking m_banked;
};
