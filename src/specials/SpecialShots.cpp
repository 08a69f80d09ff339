// Loading a special shot into the cannon, giving it back, and spending it as it is fired.
#include "specials/SpecialShots.h"

#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "play/scene/GameScene.h"
#include "specials/BoosterRules.h"
#include "specials/LockBubbleUi.h"

namespace {

struct Sparks {
    const char* file;
    // Where in the bubble, as fractions of its size.
    float x;
    float y;
};

// The rainbow has none.
const Sparks* sparksOf(BUBBLE_COLOR kind) {
    static constexpr Sparks kSmallBomb{"fire.plist", 1 / 1.5f, 1 / 1.5f};
    static constexpr Sparks kBigBomb{"fire.plist", 0.5f, 0.5f};
    static constexpr Sparks kLineBomb{"baqi.plist", 0.5f, 0};
    switch (kind) {
        case BUBBLE_SMALL_BOMB:
            return &kSmallBomb;
        case BUBBLE_BIG_BOMB:
            return &kBigBomb;
        case BUBBLE_IRON:
            return &kLineBomb;
        default:
            return nullptr;
    }
}

}  // namespace

SpecialShots::SpecialShots(GameScene& game, LockBubbleUi& bar)
    : m_game(game), m_bar(bar), m_board(game, bar) {}

void SpecialShots::select(int tag) {
    const record::Booster* booster = boosterOf(tag);
    if (!booster) {
        engine::log("boosters: [%d] no such booster", tag);
        return;
    }
    switch (booster->effect) {
        case record::BoosterEffect::Shot:
            loadShot(*booster);
            break;
        case record::BoosterEffect::Freeze:
            m_board.frozenBubble();
            break;
        case record::BoosterEffect::PushUp:
            m_board.uprunshBubble();
            break;
    }
}

void SpecialShots::loadShot(const record::Booster& booster) {
    const int tag = booster.tag;
    Bubble* ready = m_game.getReadyBubble();
    // Only a bubble resting in the cannon can step aside; a shot on its way or a level that has
    // ended has none, and the slot goes back to idle with its stock untouched.
    if (!m_game.isLevelRunning() || !ready || ready->getParent() != &m_game) {
        engine::log("boosters: [%d] no bubble in the cannon to replace; choose again", tag);
        m_bar.buttonCancel();
        return;
    }
    // A second shot booster replaces the first, which the bar has already given back.
    giveBack();
    const auto kind = static_cast<BUBBLE_COLOR>(booster.shotKind);
    engine::Ref<Bubble> special = creatSpecialBubble(kind);
    if (!special) {
        m_bar.buttonCancel();
        return;
    }
    special->setTag(kind);
    special->setPosition(kShootPoint);
    m_game.addChild(special, 1);
    changeReadyToSpecial(special);
    m_game.changeCannonEffect();
}

engine::Ref<Bubble> SpecialShots::creatSpecialBubble(BUBBLE_COLOR kind) {
    if (!isSpecialShot(kind)) return nullptr;
    engine::Ref<Bubble> bubble = m_game.getBubbleLayer()->createBubble(kind);
    if (!bubble) return nullptr;
    if (const Sparks* sparks = sparksOf(kind)) {
        if (engine::Ref<engine::ParticleSystem> effect =
                engine::ParticleSystem::create(sparks->file)) {
            // Grouped: the sparks travel with the shot instead of trailing behind it.
            effect->setPositionType(engine::ParticlePositionType::Grouped);
            const engine::Size size = bubble->getContentSize();
            effect->setPosition(size.width * sparks->x, size.height * sparks->y);
            bubble->addChild(effect);
        }
    }
    return bubble;
}

void SpecialShots::changeReadyToSpecial(engine::Ref<Bubble> special) {
    m_pSetAside = m_game.getReadyBubble();
    if (m_pSetAside) m_pSetAside->setVisible(false);
    special->setVisible(true);
    m_game.setReadyBubble(special);
}

void SpecialShots::giveBack() {
    if (!m_pSetAside) return;
    engine::Ref<Bubble> special = m_game.getReadyBubble();
    m_pSetAside->setVisible(true);
    m_game.setReadyBubble(m_pSetAside);
    m_pSetAside = nullptr;
    if (special) {
        special->setVisible(false);
        special->removeFromParent();
    }
    m_game.changeCannonEffect();
}

void SpecialShots::shotLeaves(int kind) {
    m_bar.selectFinish(shotBoosterTag(kind));
    if (m_pSetAside) m_pSetAside->removeFromParent();
    m_pSetAside = nullptr;
}

void SpecialShots::cancel() {
    m_bar.buttonCancel();
}

bool SpecialShots::tellLocked(engine::Vec2 point) {
    return m_bar.tellLocked(point);
}
