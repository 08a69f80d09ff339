// The play-field screen: one layer in its own scene that owns the board, the cannon with its
// queue of two bubbles, the danger line, the character, the top bar (score, gold, level number,
// pause button) and the swap button. This file sets the screen up from its creation to the
// start of play and drives a level's timers.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Animation.h"
#include "engine/LabelAtlas.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/NotificationCenter.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"
#include "engine/Texture.h"
#include "play/rules/Aim.h"
#include "play/rules/Descent.h"
#include "play/rules/Flight.h"
#include "play/scene/AimPreview.h"
#include "play/scene/AttemptRecorder.h"
#include "play/scene/BoardDescent.h"
#include "play/scene/BoardEffects.h"
#include "play/scene/BoosterHooks.h"
#include "play/scene/BubbleLayer.h"
#include "play/scene/Cannon.h"
#include "play/scene/FirstPressHand.h"
#include "play/scene/GameState.h"
#include "play/scene/Hud.h"
#include "play/scene/LandingSpecials.h"
#include "play/scene/LandingSteps.h"

// Tags other screens and tests look for.
inline constexpr int kBoardTag = 300;
inline constexpr int kSwapMenuTag = 400;
// The layer of the points and praise floating up over the board.
inline constexpr int kFloatLayerTag = 301;
// The hint's guide over the board while it shows.
inline constexpr int kHintTag = 410;
// The menu of the on-screen hint button, there only while hints and the button are both on.
inline constexpr int kHintButtonTag = 411;
// The score display, the descent and the win/loss test run this often: close to, not exactly,
// 1/60 s.
inline constexpr float kTimerInterval = 0.0166f;

class GameScene : public engine::Layer {
  public:
    // A new scene holding one new game scene for level curLevel + 1; none when set-up fails.
    static engine::Ref<engine::Scene> scene();
    // The large pictures the game scene of this 0-based level draws in its first frames (its
    // sheets' pictures and its background), for a preload before it opens.
    static std::vector<std::string> picturesShownFirst(int level);
    // The pictures its play start shows (the fox, the cannon, the swap and hint buttons, the
    // booster bar and the first-press hand when it is due), preloaded as the scene opens so they
    // decode during the intro.
    static std::vector<std::string> picturesShownAtPlayStart();
    GameScene();

    // [SECTION] start of play: when the intro ends
    // Shows the ready bubble's kind on the barrel ring and the barrel light.
    void changeCannonEffect();

    // [SECTION] keys and the controller (GameSceneKeys.cpp): the same touches and buttons
    // A button pressed as a touch on it, so whatever covers it takes the touch instead.
    void pressByTouch(engine::Node* button);

    // [SECTION] scoring and encouragement
    void computeScore(int ordinal, Bubble* bubble);
    void congratulation(engine::Vec2 point, int n);
    void scoreUpdate(float dt);

    // [SECTION] descent, win and loss
    void bubbleDownUpdate(float dt);
    // Starts the descent again, unless the board is frozen.
    void scheduleBbbleDownUpdate();
    void checkBubbleLayer(float dt);
    // The board bubble nearest the danger line (none for an empty board); its gap is kept.
    Bubble* getLowestBubble();
    void gameStateUpdate(float dt);
    void gameOver();
    void GameWin();

    // [SECTION] buttons and notifications
    void pauseCallback(engine::Node* sender);
    // The device back key during play: the same pause as the button. While the pause dialog
    // is open (or the level has ended) the key is off and this is never called.
    void keyBackClicked() override;

    // [SECTION] what the rest of the play field and the tests read
    GameState getGameState() const { return m_nGameState; }
    BubbleLayer* getBubbleLayer() const { return m_pBubbleLayer.get(); }
    engine::Node* getFloatLayer() const { return m_pFloatLayer.get(); }
    Bubble* getReadyBubble() const { return m_cannon.ready().get(); }
    Bubble* getWaitBubble() const { return m_cannon.waiting().get(); }
    float getBoardRestY() const { return m_fBoardRestY; }
    // The board bubble the last shot touched; none when it stopped at the top line. Set by the
    // snap, and by whatever lands a shot without flying it (bot probes, tests).
    Bubble* getHitBubble() const { return m_pHitBubble.get(); }
    void setHitBubble(Bubble* bubble) { m_pHitBubble = bubble; }
    const CellList& getPendingClear() const { return m_pendingClear; }
    engine::Sprite* getAimGuide() const { return m_pAimGuide.get(); }
    // The first-press hand while it shows; none otherwise.
    engine::Sprite* getFirstPressHand() const { return m_firstPress.hand(); }
    // The top bar (score, gold and their icon) and the level plate.
    const Hud& getHud() const { return m_hud; }
    // The barrel, its ring and light, and the queue of two bubbles.
    const Cannon& getCannon() const { return m_cannon; }
    // The danger line, the lowest bubble's gap and the rows of the loss animation.
    const BoardDescent& getDescent() const { return m_descent; }
    // What board bubbles do on their own when a shot lands: the ripple, gold, crystals, liquid
    // and the bursts of a clear.
    LandingSpecials& getLandingSpecials() { return m_specials; }
    bool isFlying() const { return isScheduled(&GameScene::flightUpdate); }
    // The actions that show the landing order's steps; a special shot or a booster gives a
    // step its own here.
    LandingSteps& getLandingSteps() { return m_landing; }

    // [SECTION] what the boosters above the play field reach
    // The booster bar installs what its boosters do here when it opens over the scene.
    void setBoosters(std::unique_ptr<BoosterHooks> boosters) { m_boosters = std::move(boosters); }
    engine::Node* getLockLayer() const { return m_pLockLayer.get(); }
    // A special shot takes the cannon, or the plain bubble comes back; the cannon's colours are
    // left to changeCannonEffect.
    void setReadyBubble(engine::Ref<Bubble> bubble) { m_cannon.setReady(std::move(bubble)); }
    // While frozen the board does not sink: the descent is not started again.
    bool isFrozen() const { return m_bFrozen; }
    void setFrozen(bool frozen) { m_bFrozen = frozen; }
    // From the start of play until the level is won or lost.
    bool isLevelRunning() const { return isScheduled(&GameScene::gameStateUpdate); }

    // [SECTION] what the bot reads between shots
    // A clear is under way: cells still queued, or its last step (the fall) still to come.
    bool isClearing() const { return !m_pendingClear.empty() || isScheduled("clearStep"); }
    // No clear under way and no landing ripple moving bubbles off their cells: a shot fired now
    // meets the board as it stands.
    bool isBoardSettled() const;
    // The aim preview, once the option has been on during this level; none before.
    AimPreview* getAimPreview() const { return m_pAimPreview.get(); }

  private:
    // [SECTION] what the engine calls through the layer; nothing calls them on the scene itself
    const char* typeName() const override { return "GameScene"; }
    bool onTouchBegan(engine::Touch& touch) override;
    void onTouchMoved(engine::Touch& touch) override;
    void onTouchEnded(engine::Touch& touch) override;
    // Fire, swap and pause; aiming is the held keys' turn, every step.
    bool onKey(const engine::KeyEvent& event) override;
    void onEnter() override;
    void onExit() override;

    static engine::Ref<GameScene> create();

    // [SECTION] set-up, up to the intro; false when a step fails
    bool init();
    bool initUi();
    bool initLeveUi();
    bool initBallNode();

    // [SECTION] start of play: when the intro ends
    void gameStart();
    bool initwolf();
    // Starts the guide's endless pointing animation; false when its frames are missing.
    bool startGuidePointing();
    bool initCannon();
    bool initReadyBubble();
    bool initWaitBubble();
    bool initLockLayer();
    bool initLine();
    bool initChangeButton();
    // The hint button beside the fox, when the player has asked for it; false only when it is
    // asked for and its picture is missing.
    bool initHintButton();
    // The hint button there or gone as the options now say (the settings may have changed them
    // under the pause dialog); before and after play, nothing.
    void followHintButton();

    // [SECTION] touches: priority 0, swallowing the touches the scene claims
    void setEnable();
    void setDisableEnable();

    // [SECTION] aiming, shooting and the queue
    // Turns the aim guide, the barrel and the barrel top toward the touch.
    void setAimAngle(engine::Vec2 touch);
    // Shows the aim guide, fading in.
    void showAimGuide();
    // Once the next bubble is in the cannon: the guide, and the preview when it is on, show the
    // last shot's aim again, so a shot fired the same way again is seen before it leaves.
    void showAimAgain();

    // [SECTION] keys and the controller (GameSceneKeys.cpp): the same touches and buttons
    void keyAimUpdate(float dt);
    // The shot the keys fire: a touch let go where a touch aims as the guide does now.
    void fireFromKeys();
    // Starts the flight: the per-frame step and the muzzle flash.
    void toUpdate();
    void cannonLightEffect();
    // The waiting bubble moves into the cannon and a new one is made.
    void changeWaitToReady();

    // [SECTION] flight and landing
    // One step of the flight, every frame: 50 units whatever the frame time.
    void flightUpdate(float dt);
    // The snap of the stopped shot into a grid cell.
    void adjustBubblePosition();
    // The landing light at the shot's centre.
    void lightBublle(engine::Vec2 point);
    // Everything that follows an ordinary shot's stop: the snap, the light, the landing order's
    // steps, the queue's advance.
    void landingSequence();
    // The line bomb's contact step: hands the occupied cells of every bubble the frame's step
    // found in reach to the clear, even when there are none.
    bool isCollisionNoTop(const LineBombStep& step);

    // [SECTION] clearing and falling
    // The cells a landed shot clears, or none; a clear lifts the board.
    CellList findClearBubble(Bubble* shot);
    void execClearBubble(Bubble* shot);
    // Queues the cells behind any running clear and runs one step.
    void clearBubble(const CellList& cells);
    void toClearBubble();
    CellList checkFallBubble();
    void FallBubble(const CellList& cells);
    void removeBubbleAction(Bubble* bubble);
    void downBubbleAction(engine::Node* bubble);
    // Falling `gold` is collected; returns what shows its fall, a picture in its place.
    engine::Node* collectFallingGold(Bubble* gold);
    void addSmallBall(Bubble* bubble);

    // [SECTION] scoring and encouragement
    void digitalAtion(engine::Sprite* sprite);

    // [SECTION] descent, win and loss
    void checkBubbleLayerUpdate();
    bool isCollisionWithLine();
    // One row of the loss animation.
    void bubbleDropdown();

    // [SECTION] buttons and notifications
    // The A key: the aim preview's next mode (off, first-bounce, full). The H key: the hint, when
    // hints are on.
    void nextAimPreview();
    void askForHint();
    void exchangeBubble(engine::Node* sender);
    void msgIsPause(const engine::NotificationObject& object);
    void msgSelectSpecial(const engine::NotificationObject& object);
    void msgDisSelectSpecial(const engine::NotificationObject& object);

    // The last step of many animations.
    void callbackRemoveBubble(engine::Node* node);

    // [SECTION] what the scene's own steps read
    int getClearIndex() const { return m_nClearIndex; }

    bool initBackground();
    void startMusic();
    // The pause and result dialogs' big pictures, ready before the first of them opens.
    void keepDialogPictures();
    // Stops the back key, this layer, the music and the board, and opens the pause dialog.
    void pauseUnderDialog();
    // Everything pauseUnderDialog() stopped goes on.
    void resumeFromPause();
    bool initBoard();
    void startIntro();
    void startTimers();
    engine::Ref<engine::Node> createCharacter();
    engine::Ref<engine::MenuItem> createPauseButton();
    // Flight helpers.
    void lineBombFlightStep();
    // Each step of the landing order gets the scene's action for it.
    void initLandingSteps();
    // The end of every flight: touches and the swap button back on.
    void endFlight();
    // Stops every timer of the scene at the end of a level.
    void stopLevelTimers();
    void playCharacterMovement(int index);
    AimPreview& aimPreview();

    GameState m_nGameState = GameState::Intro;
    int m_nClearIndex = 1;
    int m_nBlastStep = 0;
    engine::Ref<Bubble> m_pSavedReady;
    engine::Ref<Bubble> m_pHitBubble;
    engine::Ref<BubbleLayer> m_pBubbleLayer;
    engine::Ref<engine::Node> m_pFloatLayer;
    float m_fBoardRestY = 0;
    bool m_bLineBombSound = true;
    engine::Ref<engine::SpriteBatchNode> m_pSmallBallBatch;
    engine::Ref<engine::Node> m_pLockLayer;
    std::unique_ptr<BoosterHooks> m_boosters;
    bool m_bFrozen = false;
    engine::Ref<engine::Node> m_pCharacter;
    engine::Ref<engine::Sprite> m_pAimGuide;
    // Made on first use, so with the option off the scene is what it always was.
    engine::Ref<AimPreview> m_pAimPreview;
    // Where the guide points: the last aim, or once a shot has left, where it was let go. The
    // fire key lets go there, so a key shot flies exactly as the guide and the preview show.
    std::optional<engine::Vec2> m_aimPoint;
    // The cannon, its barrel and its queue of the ready and the waiting bubble.
    Cannon m_cannon{*this};
    // The danger line, the lowest bubble and the rows dropping after a loss.
    BoardDescent m_descent;
    AttemptRecorder m_attempt;
    std::vector<engine::Ref<engine::Texture>> m_dialogPictures;  // keepDialogPictures
    // The top bar, the level plate and the score's roll-up.
    Hud m_hud;
    // The board's animations when a shot lands and bubbles leave.
    BoardEffects m_effects{*this};
    // What board bubbles do on their own when a shot lands beside them.
    LandingSpecials m_specials{m_pBubbleLayer, m_cannon, m_pHitBubble, m_effects, m_hud};
    // The landing order's steps, each by its action.
    LandingSteps m_landing;
    // Level 1's lesson in aiming, until the first shot ever leaves.
    FirstPressHand m_firstPress;
    CellList m_pendingClear;
    int m_nClearedCount = 0;
    int m_nFallenCount = 0;
    engine::Vec2 m_lastClearPoint;
    engine::Ref<engine::Menu> m_pChangeMenu;
    engine::Ref<engine::MenuItem> m_pChangeItem;
    engine::Ref<engine::MenuItem> m_pPauseItem;
};
