// The game scene's start of play: the character and the aim guide, the cannon, the two queued
// bubbles, the danger line, the swap button and the hint button.
#include <string>
#include <utility>
#include <vector>

#include "engine/Armature.h"
#include "engine/ArmatureDataManager.h"
#include "engine/Log.h"
#include "engine/MenuItemImage.h"
#include "engine/SpriteFrameCache.h"
#include "play/scene/BoosterBarPictures.h"
#include "play/scene/GameGlobals.h"
#include "play/scene/GameScene.h"
#include "play/scene/PlayOptions.h"
#include "ui/QZ_AnimationManage.h"
#include "ui/QZ_MenuItemImage.h"
#include "ui/ScreenRegistry.h"
#include "ui/Services.h"

namespace {

constexpr engine::Vec2 kCharacterPosition{553.84613f, 191.04477f};
constexpr engine::Vec2 kSwapMenuPosition{240, 160};
// Below the danger line, so a press there never aims, in the free corner right of the fox and
// above the booster bar.
constexpr engine::Vec2 kHintButtonPosition{672, 206};
constexpr int kFoxDepth = 1;  // the board's depth
constexpr const char* kFoxPicture = "bb0.png";
constexpr const char* kSwapPicture = "barrel_button01.png";
constexpr const char* kSwapPressedPicture = "barrel_button01_on.png";
constexpr const char* kHintPicture = "hint_button.png";
constexpr const char* kHintPressedPicture = "hint_button_on.png";

bool showsHintButton() {
    return playOptions().hints && playOptions().hintButton;
}

}  // namespace

std::vector<std::string> GameScene::picturesShownAtPlayStart() {
    std::vector<std::string> pictures = Cannon::pictures();
    pictures.insert(pictures.end(), {kFoxPicture, kSwapPicture, kSwapPressedPicture});
    if (showsHintButton()) pictures.insert(pictures.end(), {kHintPicture, kHintPressedPicture});
    if (FirstPressHand::due(curLevel)) pictures.emplace_back(FirstPressHand::kPicture);
    if (const BoosterBarPictures* bar = ui::services().find<BoosterBarPictures>()) {
        const std::vector<std::string> shown = bar->picturesShown();
        pictures.insert(pictures.end(), shown.begin(), shown.end());
    }
    return pictures;
}

bool GameScene::initwolf() {
    m_pCharacter = createCharacter();
    if (!m_pCharacter) return false;
    m_pCharacter->setScale(0.6f);
    m_pCharacter->setPosition(kCharacterPosition);
    // In front of the board, added after it: the droplets of a burst and the bubbles that fall
    // pass behind the fox instead of across its face.
    addChild(m_pCharacter, kFoxDepth);

    m_pAimGuide = engine::Sprite::create();
    m_pAimGuide->setAnchorPoint({0.5f, 0});
    m_pAimGuide->setOpacity(0);
    m_pAimGuide->setPosition(kShootPoint);
    addChild(m_pAimGuide, 0);
    return startGuidePointing();
}

bool GameScene::startGuidePointing() {
    engine::Ref<engine::Action> pointing =
        QZ_AnimationManage::shareManage()->spriteAnimateWithFrame("point", 6, 0.4f, -1, false);
    if (!pointing) return false;
    m_pAimGuide->runAction(pointing);
    return true;
}

bool GameScene::initCannon() {
    return m_cannon.build();
}

bool GameScene::initReadyBubble() {
    return m_cannon.loadQueue(*m_pBubbleLayer);
}

bool GameScene::initWaitBubble() {
    return m_cannon.makeWaitBubble(*m_pBubbleLayer);
}

void GameScene::changeCannonEffect() {
    m_cannon.showReadyKind();
}

bool GameScene::initLockLayer() {
    // The booster bar is a dialog of its own; without it play goes on with no boosters.
    m_pLockLayer = ui::dialogs().open(ui::Dialog::BoosterBar, *this);
    return true;
}

bool GameScene::initLine() {
    return m_descent.buildLine(*this);
}

bool GameScene::initChangeButton() {
    engine::Ref<engine::MenuItemImage> item =
        engine::MenuItemImage::create(kSwapPicture, kSwapPressedPicture,
                                      [this](engine::Node* sender) { exchangeBubble(sender); });
    if (!item) return false;
    m_pChangeItem = item;
    m_pChangeMenu = engine::Menu::create({item});
    m_pChangeMenu->setPosition(kSwapMenuPosition);
    addChild(m_pChangeMenu, 0, kSwapMenuTag);
    return true;
}

bool GameScene::initHintButton() {
    if (!showsHintButton()) return true;
    // The button asks exactly as the H key does, so it shows the same guide and fires nothing.
    engine::Ref<engine::MenuItem> item = QZ_MenuItemImage::create(
        kHintPicture, kHintPressedPicture, [this](engine::Node*) { askForHint(); });
    if (!item) return false;
    engine::Ref<engine::Menu> menu = engine::Menu::create({item});
    menu->setPosition(kHintButtonPosition);
    addChild(menu, 0, kHintButtonTag);
    return true;
}

void GameScene::followHintButton() {
    if (m_nGameState == GameState::Intro || !isLevelRunning()) return;
    engine::Node* button = getChildByTag(kHintButtonTag);
    if (button && !showsHintButton()) removeChild(button);
    if (!button && showsHintButton()) initHintButton();
}

engine::Ref<engine::MenuItem> GameScene::createPauseButton() {
    return QZ_MenuItemImage::create("top_button.png", "top_button_on.png",
                                    [this](engine::Node* sender) { pauseCallback(sender); });
}

engine::Ref<engine::Node> GameScene::createCharacter() {
    if (!engine::ArmatureDataManager::shared().addArmatureFileInfo(kFoxPicture, "bb0.plist",
                                                                   "bb.ExportJson")) {
        return nullptr;
    }
    engine::Ref<engine::Armature> fox = engine::Armature::create("bb");
    if (!fox) return nullptr;
    // Movement 0 is the fox at play; the win and loss poses come at the end of a level.
    fox->getAnimation()->playByIndex(0);
    return fox;
}
