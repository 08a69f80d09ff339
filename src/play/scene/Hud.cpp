// The top bar, the level plate, the score's roll-up and the pictures that float up from the
// board.
#include "play/scene/Hud.h"

#include <string>

#include "engine/AudioEngine.h"
#include "engine/CompositeActions.h"
#include "engine/Director.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/Menu.h"
#include "play/rules/ScreenFit.h"
#include "ui/VisibleRect.h"

namespace {

constexpr int kDigitHeight = 40;
constexpr int kTopDepth = 2;
constexpr float kFloatUp = 50.0f;
constexpr int kPraiseDepth = 10;
constexpr float kPraiseSwell = 1.2f;
// The points picture's size at the top of its swell and while it rises, as shares of its own.
constexpr float kPointsSwell = 1.2f;
constexpr float kPointsRest = 0.8f;
// The points pictures carry this tag, and stand at least this far apart when stepped down.
constexpr int kPointsTag = 88;
constexpr float kPointsGap = 2.0f;

engine::Ref<engine::LabelAtlas> digitLabel(const std::string& text, const char* atlas, int w) {
    return engine::LabelAtlas::create(text, atlas, w, kDigitHeight, '0');
}

// Fades out while rising, then lingers hidden before its removal.
engine::Ref<engine::FiniteTimeAction> riseAndGo() {
    return engine::Sequence::create(
        {engine::Spawn::create(
             {engine::FadeOut::create(0.5f), engine::MoveBy::create(0.5f, {0, kFloatUp})}),
         engine::DelayTime::create(0.5f), engine::RemoveSelf::create()});
}

// Fades in over `fadeIn` while swelling to `big`, then settling through `back` on `rest`.
engine::Ref<engine::FiniteTimeAction> swellIn(float fadeIn, float swell, float big, float back,
                                              float rest) {
    return engine::Spawn::create({engine::FadeIn::create(fadeIn),
                                  engine::Sequence::create({engine::ScaleTo::create(swell, big),
                                                            engine::ScaleTo::create(0.1f, back),
                                                            engine::ScaleTo::create(0.1f, rest)})});
}

engine::Size scaled(engine::Size size, float scale) {
    return {size.width * scale, size.height * scale};
}

// How a picture of `size` that swells to `swell` and rises at `rest` floats up.
FloatUp floatUp(engine::Size size, float swell, float rest) {
    return {scaled(size, swell), scaled(size, rest), kFloatUp};
}

}  // namespace

// Where on `board` a picture meant for `point` is seen whole while it floats up: a word
// praising a shot that landed at a wall would otherwise lose its ends past the screen's edge,
// and one at the top row would rise under the top bar.
engine::Vec2 Hud::onScreen(const engine::Node& board, engine::Vec2 point,
                           const FloatUp& path) const {
    const engine::Rect area = belowTop(VisibleRect::getVisibleRect(), barBottom_);
    return board.convertToNodeSpace(keepFloatInside(board.convertToWorldSpace(point), path, area));
}

bool Hud::Number::make(int n, const char* atlas, int glyphWidth) {
    label = digitLabel(std::to_string(n), atlas, glyphWidth);
    shown = n;
    return label != nullptr;
}

void Hud::Number::show(int n) {
    if (!label || n == shown) return;
    shown = n;
    label->setString(std::to_string(n));
}

bool Hud::buildBar(engine::Node& scene, engine::Ref<engine::MenuItem> pause, int gold) {
    const engine::Size win = engine::Director::instance().getWinSize();
    engine::Ref<engine::Sprite> bar = engine::Sprite::create("top_bg.png");
    if (!bar) return false;
    bar->setAnchorPoint({0.5f, 1});
    bar->setPosition(win.width / 2, win.height + 5);
    scene.addChild(bar, kTopDepth);
    const engine::Size b = bar->getContentSize();
    const float midY = b.height / 1.8f;
    barBottom_ = bar->convertToWorldSpace({0, 0}).y;

    startGold_ = gold;
    goldIcon_ = engine::Sprite::create("top_icon_gold.png");
    engine::Ref<engine::LabelAtlas> colon = digitLabel(":", "top_gold_digital2.png", 23);
    engine::Ref<engine::Sprite> box = engine::Sprite::create("top_fractional_box.png");
    const bool score = score_.make(0, "top_fractional_digital2.png", 21);
    const bool goldShown = gold_.make(gold, "top_gold_digital2.png", 23);
    if (!goldIcon_ || !colon || !pause || !box || !score || !goldShown) return false;

    goldIcon_->setPosition(b.width / 12, midY);
    bar->addChild(goldIcon_);
    colon->setAnchorPoint({0.5f, 0.5f});
    colon->setPosition(b.width / 6.5f, midY);
    bar->addChild(colon);
    pause->setPosition(b.width / 1.1f, midY);
    engine::Ref<engine::Menu> menu = engine::Menu::create({pause});
    menu->setPosition(0, 0);
    bar->addChild(menu);
    box->setPosition(b.width / 2, midY);
    bar->addChild(box);
    score_.label->setAnchorPoint({0.5f, 0.5f});
    score_.label->setPosition(box->getContentSize().width / 2, box->getContentSize().height / 2);
    box->addChild(score_.label);
    gold_.label->setAnchorPoint({0, 0.5f});
    gold_.label->setPosition(b.width / 5.5f, midY);
    bar->addChild(gold_.label);
    return true;
}

bool Hud::buildLevelPlate(engine::Node& scene, int level) {
    const engine::Size win = engine::Director::instance().getWinSize();
    engine::Ref<engine::Sprite> plate = engine::Sprite::create("top_level.png");
    if (!plate || !level_.make(level, "top_customs_pass_digital2.png", 20)) return false;
    plate->setPosition(win.width / 1.4f, win.height / 1.04f);
    scene.addChild(plate, kTopDepth);
    level_.label->setAnchorPoint({0, 0.5f});
    level_.label->setPosition(win.width / 1.3f, win.height / 1.04f);
    scene.addChild(level_.label, kTopDepth);
    return true;
}

void Hud::tick(int score, int gold) {
    if (shownScore_ < score) score_.show(++shownScore_);
    gold_.show(gold);
}

// Where a picture swollen to `size` at `at` lies.
engine::Rect boxAround(engine::Vec2 at, engine::Size size) {
    return {at.x - size.width / 2, at.y - size.height / 2, size.width, size.height};
}

bool overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

void Hud::floatPoints(engine::Sprite& picture) const {
    engine::Node* layer = picture.getParent();
    if (!layer) return;
    // Points won at a wall are moved in as the praise is, so the number is read whole.
    const FloatUp path = floatUp(picture.getContentSize(), kPointsSwell, kPointsRest);
    engine::Vec2 at = onScreen(*layer, picture.getPosition(), path);
    // Points moved down from under the top bar may land on the points of the row above, still
    // floating; each such one is stepped down below them, so no two numbers run into one string.
    picture.setTag(kPointsTag);
    for (bool moved = true; moved;) {
        moved = false;
        for (const engine::Ref<engine::Node>& other : layer->getChildren()) {
            if (other.get() == &picture || other->getTag() != kPointsTag) continue;
            const engine::Rect theirs = boxAround(other->getPosition(), path.swollen);
            if (overlap(boxAround(at, path.swollen), theirs)) {
                at.y = theirs.minY() - path.swollen.height / 2 - kPointsGap;
                moved = true;
            }
        }
    }
    picture.setPosition(at);
    picture.setOpacity(0);
    picture.runAction(engine::Sequence::create(
        {swellIn(0.6f, 0.4f, kPointsSwell, 1.0f, kPointsRest), riseAndGo()}));
}

void Hud::praise(engine::Node& board, engine::Vec2 point, const char* frame,
                 const char* sound) const {
    engine::Ref<engine::Sprite> praise = engine::Sprite::createWithSpriteFrameName(frame);
    if (!praise) return;
    praise->setPosition(
        onScreen(board, point, floatUp(praise->getContentSize(), kPraiseSwell, 1.0f)));
    praise->setScale(0);
    praise->setOpacity(0);
    board.addChild(praise, kPraiseDepth);
    engine::AudioEngine::shared().playEffect(sound);
    praise->runAction(
        engine::Sequence::create({swellIn(0.7f, 0.5f, kPraiseSwell, 0.9f, 1.0f), riseAndGo()}));
}
