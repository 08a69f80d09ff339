// The game scene's start of play: the character and the aim guide, the cannon, the two queued
// bubbles, the danger line and the swap button.
#include <string>

#include "engine/Armature.h"
#include "engine/ArmatureDataManager.h"
#include "engine/CompositeActions.h"
#include "engine/IntervalActions.h"
#include "engine/Log.h"
#include "engine/MenuItemImage.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "play/rules/BubbleTables.h"
#include "play/scene/GameScene.h"
#include "ui/QZ_AnimationManage.h"
#include "ui/QZ_MenuItemImage.h"

namespace {

constexpr engine::Vec2 kCharacterPosition{553.84613f, 191.04477f};
constexpr engine::Vec2 kLinePosition{360, kDangerLineY};
constexpr engine::Vec2 kSwapMenuPosition{240, 160};
constexpr engine::Rect kRingRect{0, 0, 102, 102};
constexpr engine::Rect kLightRect{0, 0, 104, 166};

engine::Ref<engine::Action> turnForever(float seconds) {
    return engine::RepeatForever::create(engine::RotateBy::create(seconds, 360));
}

engine::Ref<engine::SpriteFrame> frameOfFile(const char* file, const engine::Rect& rect) {
    if (!file) return nullptr;
    engine::Ref<engine::Texture> texture = engine::TextureCache::instance().addImage(file);
    return texture ? engine::SpriteFrame::create(texture, rect) : nullptr;
}

}  // namespace

bool GameScene::initwolf() {
    m_pCharacter = createCharacter();
    if (!m_pCharacter) return false;
    m_pCharacter->setScale(0.6f);
    m_pCharacter->setPosition(kCharacterPosition);
    addChild(m_pCharacter, 0);

    m_pAimGuide = engine::Sprite::create();
    engine::Ref<engine::Action> pointing =
        QZ_AnimationManage::shareManage()->spriteAnimateWithFrame("point", 6, 0.4f, -1, false);
    if (!pointing) return false;
    m_pAimGuide->setAnchorPoint({0.5f, 0});
    m_pAimGuide->setOpacity(0);
    m_pAimGuide->setPosition(kShootPoint);
    addChild(m_pAimGuide, 0);
    m_pAimGuide->runAction(pointing);
    return true;
}

void GameScene::loadCannonFrames() {
    for (int kind = 0; kind < static_cast<int>(m_ringFrames.size()); ++kind) {
        m_ringFrames[kind] = frameOfFile(barrelRingFor(kind), kRingRect);
        m_lightFrames[kind] = frameOfFile(barrelLightFor(kind), kLightRect);
    }
}

bool GameScene::initCannon() {
    loadCannonFrames();
    const engine::Vec2 s = kShootPoint;
    engine::Ref<engine::Sprite> platform = engine::Sprite::create("platform_bg.png");
    m_pBarrel = engine::Sprite::create("barrel.png");
    m_pBarrelTop = engine::Sprite::create("barrel_top.png");
    engine::Ref<engine::Sprite> circle = engine::Sprite::create("barrel_small_circle.png");
    engine::Ref<engine::Sprite> screw = engine::Sprite::create("platform_screw.png");
    if (!platform || !m_pBarrel || !m_pBarrelTop || !circle || !screw) return false;

    platform->setPosition(s.x, s.y - 60);
    addChild(platform, 0);
    m_pBarrel->setAnchorPoint({0.5f, 0.362f});
    m_pBarrel->setPosition(s);
    addChild(m_pBarrel, 0);

    const engine::Size barrel = m_pBarrel->getContentSize();
    m_pBarrelLight = engine::Sprite::create();
    m_pBarrelLight->setAnchorPoint({0.5f, 0});
    m_pBarrelLight->setPosition(barrel.width / 2, barrel.height / 1.2f);
    m_pBarrelLight->setScaleY(0.2f);
    m_pBarrel->addChild(m_pBarrelLight);

    m_pBarrelTop->setAnchorPoint({0.5f, 0.361f});
    m_pBarrelTop->setPosition(s);
    addChild(m_pBarrelTop, 3);

    m_pBarrelRing = engine::Sprite::create();
    m_pBarrelRing->setPosition(s);
    addChild(m_pBarrelRing, 4);
    m_pBarrelRing->runAction(turnForever(3));

    circle->setPosition(s);
    addChild(circle, 5);
    screw->setPosition(s.x, s.y - 40);
    addChild(screw, 5);
    return true;
}

bool GameScene::initReadyBubble() {
    engine::Ref<engine::Sprite> house = engine::Sprite::create("house.png");
    engine::Ref<engine::Sprite> turning = engine::Sprite::create("house_rotation.png");
    if (!house || !turning) return false;
    house->setPosition(m_waitPoint);
    addChild(house, 0);
    turning->setPosition(house->getContentSize().width / 2, house->getContentSize().height / 2);
    house->addChild(turning);
    turning->runAction(turnForever(2));

    m_pReadyBubble = m_pBubbleLayer->randomBubble();
    if (!m_pReadyBubble) return false;
    m_pReadyBubble->setPosition(kShootPoint);
    addChild(m_pReadyBubble, 2);
    if (!initWaitBubble()) return false;
    changeCannonEffect();
    return true;
}

bool GameScene::initWaitBubble() {
    m_pWaitBubble = m_pBubbleLayer->randomBubble();
    if (!m_pWaitBubble) return false;
    m_pWaitBubble->setPosition(m_waitPoint);
    addChild(m_pWaitBubble, 1);
    return true;
}

void GameScene::changeCannonEffect() {
    if (!m_pReadyBubble || !m_pBarrelRing || !m_pBarrelLight) return;
    const int kind = m_pReadyBubble->getBubbleColor();
    if (kind < 0 || kind >= static_cast<int>(m_ringFrames.size())) return;
    // Gold has neither frame: the cannon keeps showing the kind it showed before.
    if (!m_ringFrames[kind] || !m_lightFrames[kind]) return;
    m_pBarrelRing->setSpriteFrame(m_ringFrames[kind]);
    m_pBarrelLight->setSpriteFrame(m_lightFrames[kind]);
}

bool GameScene::initLockLayer() {
    // The booster bar is a screen of its own still to come; play goes on without it.
    engine::log("game: [booster bar] not built yet, playing without boosters");
    return true;
}

bool GameScene::initLine() {
    m_pLine = engine::Sprite::createWithSpriteFrameName("line0.png");
    engine::Ref<engine::Action> flicker =
        QZ_AnimationManage::shareManage()->spriteAnimateWithFrame("line", 6, 0.3f, -1, false);
    if (!m_pLine || !flicker) return false;
    m_pLine->setPosition(kLinePosition);
    addChild(m_pLine, 0);
    m_pLine->runAction(flicker);
    return true;
}

bool GameScene::initChangeButton() {
    engine::Ref<engine::MenuItemImage> item =
        engine::MenuItemImage::create("barrel_button01.png", "barrel_button01_on.png",
                                      [this](engine::Node* sender) { exchangeBubble(sender); });
    if (!item) return false;
    m_pChangeMenu = engine::Menu::create({item});
    m_pChangeMenu->setPosition(kSwapMenuPosition);
    addChild(m_pChangeMenu, 0, kSwapMenuTag);
    return true;
}

engine::Ref<engine::MenuItem> GameScene::createPauseButton() {
    return QZ_MenuItemImage::create("top_button.png", "top_button_on.png",
                                    [this](engine::Node* sender) { pauseCallback(sender); });
}

engine::Ref<engine::Node> GameScene::createCharacter() {
    if (!engine::ArmatureDataManager::shared().addArmatureFileInfo("bb0.png", "bb0.plist",
                                                                   "bb.ExportJson")) {
        return nullptr;
    }
    engine::Ref<engine::Armature> fox = engine::Armature::create("bb");
    if (!fox) return nullptr;
    // Movement 0 is the fox at play; the win and loss poses come at the end of a level.
    fox->getAnimation()->playByIndex(0);
    return fox;
}
