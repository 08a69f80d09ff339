// The booster bar's slots, their locks and unlocking, the taps that use, buy, select and give
// back a booster, and the per-frame stock display.
#include "specials/LockBubbleUi.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/CompositeActions.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "play/scene/GameGlobals.h"
#include "play/scene/GameScene.h"
#include "record/PlayerRecord.h"
#include "specials/BoosterPurchase.h"
#include "specials/BoosterRules.h"
#include "specials/SpecialShots.h"
#include "ui/DialogNotice.h"
#include "ui/ScreenRegistry.h"
#include "ui/VisibleRect.h"

namespace {

// Builds the booster bar and runs it: icons, invisible buttons, stock badges, price tags and
// padlocks, one set for each slot. Slot i belongs to row i of record::kBoosters, and the row's tag
// leads from a tap back to its slot. Stock and unlocks live in the record, which update reads
// again on each call, while a slot's idle flag says whether its shot is selected. A tap goes
// through menuCallback, which buys if needed and then posts "msg_select" or "msg_dis_select". A
// board booster is paid for at the tap, a shot only in selectFinish.
constexpr engine::Rect kIconRect{0, 0, 90, 90};
// Shared by the slots and their price tags, so both rows keep the same step.
constexpr float kSlotSpacing = 100;
constexpr float kPriceScale = 0.8f;
constexpr float kPadlockFade = 0.5f;
constexpr float kLightGrow = 0.2f;
// Until the first booster unlocks, the locked slots are there but quiet: a player on the first
// levels sees where boosters will come, not a row of grey padlocks.
constexpr std::uint8_t kQuietOpacity = 96;
// The stock badge's share of its own picture: small enough to leave the icon seen.
constexpr float kBadgeScale = 0.7f;
// The gold dialog sits above every slot and its effects.
constexpr int kGoldDialogDepth = 100;
constexpr const char* kBarPicture = "bottom_bg2.png";
constexpr const char* kSlotPicture = "transparent.png";  // the invisible button over a slot
constexpr const char* kStockPicture = "bottom_function_ball_digital_bg.png";
constexpr const char* kStockDigits = "bottom_function_ball_digital.png";
constexpr const char* kPricePicture = "bottom_function_ball_digital_bg3.png";
constexpr const char* kPriceDigits = "bottom_function_ball_digital3.png";
constexpr const char* kPadlockPicture = "lock.png";
constexpr const char* kUnlockLightPicture = "lock_light.png";

engine::Ref<engine::SpriteFrame> iconFrame(const char* file) {
    return engine::pictureFrame(file, kIconRect);
}

// The booster's number in the record's family, for a tag of the table.
int numberOf(int tag) {
    // boosterOf gives null for a tag outside the table, so callers check the tag first.
    return boosterNumber(*boosterOf(tag));
}

bool isUnlocked(const record::Booster& booster) {
    return record::record().get(record::bombItemEnableKey(boosterNumber(booster)));
}

engine::Vec2 slotPosition(int index) {
    const engine::Rect visible = VisibleRect::getVisibleRect();
    // With a visible area 670 wide starting at x 0, the slots stand at 100, 200, 300 and so on.
    return {visible.origin.x + visible.size.width / 6.7f + static_cast<float>(index) * kSlotSpacing,
            visible.origin.y + visible.size.height / 14};
}

engine::Vec2 priceTagPosition(int index) {
    const engine::Rect visible = VisibleRect::getVisibleRect();
    // Dividing by 7.2 rather than 6.7 puts the tag a little left of its slot, and 38 rather than
    // 14 puts it lower.
    return {visible.origin.x + visible.size.width / 7.2f + static_cast<float>(index) * kSlotSpacing,
            visible.origin.y + visible.size.height / 38};
}

}  // namespace

// Lists picture files from the record and curLevel, without looking at a slot. The conditions for
// the padlock and the light have to match those in lockMenu, or the list and the bar would
// disagree.
std::vector<std::string> LockBubbleUi::picturesShown() {
    std::vector<std::string> names = {kBarPicture,  kSlotPicture,  kStockPicture,
                                      kStockDigits, kPricePicture, kPriceDigits};
    const int passLevel = record::record().get(record::kPassLevel);
    bool locked = false, unlocking = false;
    for (const record::Booster& slot : record::kBoosters) {
        names.insert(names.end(), {slot.normalFrame, slot.selectedFrame, slot.lockedFrame});
        if (isUnlocked(slot)) continue;
        locked = true;
        // Once one locked slot is due, the light stays in the list whatever the later rows say.
        unlocking = unlocking || unlockDue(curLevel, passLevel, slot.unlockLevel);
    }
    if (locked) names.emplace_back(kPadlockPicture);
    if (unlocking) names.emplace_back(kUnlockLightPicture);
    return names;
}

engine::Ref<LockBubbleUi> LockBubbleUi::create() {
    auto bar = engine::makeRef<LockBubbleUi>();
    // A bar that failed halfway is dropped here, so callers get a complete one or null.
    if (!bar->init()) return nullptr;
    return bar;
}

engine::Ref<engine::Node> LockBubbleUi::open(engine::Node& parent, int) {
    engine::Ref<LockBubbleUi> bar = create();
    if (!bar) return nullptr;
    // The bar joins the parent first, because menuCallback and openGoldDialog find the game
    // through getParent.
    parent.addChild(bar, kBoosterBarDepth, kBoosterBarTag);
    // Under any other parent the bar still opens, but no SpecialShots is made for it.
    if (auto* game = dynamic_cast<GameScene*>(&parent)) {
        game->setBoosters(std::make_unique<SpecialShots>(*game, *bar));
    }
    return bar;
}

bool LockBubbleUi::init() {
    selectMenuTag = 0;
    // The order matters: the badges hang on the icons that initBubbleItem makes, and lockMenu and
    // update use the parts of all three steps without checking them.
    if (!initBubbleItem() || !initBubbleAtlas() || !initBubblePrice()) return false;
    lockMenu();
    scheduleUpdate();
    return true;
}

bool LockBubbleUi::initBubbleItem() {
    engine::Ref<engine::Sprite> background = engine::Sprite::create(kBarPicture);
    if (!background) return false;
    const engine::Rect visible = VisibleRect::getVisibleRect();
    background->setPosition(visible.origin.x + visible.size.width * 0.5f,
                            visible.origin.y + visible.size.height / 14.5f);
    addChild(background);

    m_pMenu = engine::Menu::create();
    m_pMenu->setPosition(0, 0);
    // The index ties slot to table row; slotOf relies on the same pairing.
    for (std::size_t i = 0; i < m_slots.size(); ++i) {
        const record::Booster& table = record::kBoosters[i];
        Slot& slot = m_slots[i];
        slot.normal = iconFrame(table.normalFrame);
        slot.selected = iconFrame(table.selectedFrame);
        slot.locked = iconFrame(table.lockedFrame);
        // The button shows the same picture pressed or not. What the player sees is the separate
        // sprite, whose frame is changed for locked, selected and normal.
        slot.item = QZ_MenuItemImage::create(kSlotPicture, kSlotPicture,
                                             [this](engine::Node* item) { menuCallback(item); });
        // Checked before anything is placed, since the lines below use the frame and the button
        // directly.
        if (!slot.normal || !slot.selected || !slot.locked || !slot.item) return false;
        slot.sprite = engine::Sprite::createWithSpriteFrame(slot.normal);
        const engine::Vec2 at = slotPosition(static_cast<int>(i));
        slot.sprite->setPosition(at);
        addChild(slot.sprite);
        slot.item->setPosition(at);
        // The table's tag on the button is what menuCallback reads to tell which slot was tapped.
        m_pMenu->addChild(slot.item, 0, table.tag);
    }
    addChild(m_pMenu, 0, kBoosterMenuTag);
    return true;
}

bool LockBubbleUi::initBubbleAtlas() {
    for (Slot& slot : m_slots) {
        slot.stockBackground = engine::Sprite::create(kStockPicture);
        slot.stock = engine::LabelAtlas::create("0", kStockDigits, 30, 40, '0');
        if (!slot.stockBackground || !slot.stock) return false;
        const engine::Size icon = slot.sprite->getContentSize();
        // Measured within the icon: at 90 by 90 the badge sits near 64, 60, towards the upper
        // right.
        slot.stockBackground->setPosition(icon.width / 1.4f, icon.height / 1.5f);
        slot.stockBackground->setScale(kBadgeScale);
        slot.sprite->addChild(slot.stockBackground);
        const engine::Size bg = slot.stockBackground->getContentSize();
        slot.stock->setAnchorPoint({0.5f, 0.5f});
        slot.stock->setPosition(bg.width / 2, bg.height / 2);
        // As a child of the badge, the number shrinks by kBadgeScale along with it.
        slot.stockBackground->addChild(slot.stock);
    }
    return true;
}

bool LockBubbleUi::initBubblePrice() {
    for (std::size_t i = 0; i < m_slots.size(); ++i) {
        Slot& slot = m_slots[i];
        slot.priceTag = engine::Sprite::create(kPricePicture);
        // The price is written once here, while the stock number is rewritten by update.
        engine::Ref<engine::LabelAtlas> price = engine::LabelAtlas::create(
            std::to_string(record::kBoosters[i].price), kPriceDigits, 20, 25, '0');
        if (!slot.priceTag || !price) return false;
        slot.priceTag->setPosition(priceTagPosition(static_cast<int>(i)));
        slot.priceTag->setScale(kPriceScale);
        // Hidden until update has read the stock and knows whether the slot is empty.
        slot.priceTag->setVisible(false);
        // Added to the bar and not to the icon, so the tag keeps its own place and does not dim
        // with the icon.
        addChild(slot.priceTag);
        const engine::Size tag = slot.priceTag->getContentSize();
        price->setAnchorPoint({0.5f, 0.5f});
        price->setPosition(tag.width / 1.5f, tag.height / 2);
        slot.priceTag->addChild(price);
    }
    return true;
}

void LockBubbleUi::update(float) {
    for (std::size_t i = 0; i < m_slots.size(); ++i) {
        // Read afresh each time, so a purchase or a spent unit shows without the bar being told.
        const int stock = getSpecaialBubbleCount(record::kBoosters[i].tag);
        m_slots[i].stock->setString(std::to_string(stock));
        // An empty slot buys on the tap; a damaged negative stock is just as empty.
        m_slots[i].priceTag->setVisible(stock <= 0);
    }
}

int LockBubbleUi::getSpecaialBubbleCount(int tag) {
    // This check has to come before numberOf, which cannot take a tag outside the table.
    if (!boosterIndex(tag)) return 0;
    return record::record().get(record::bombCountKey(numberOf(tag)));
}

// Sets each slot's first look from the record: open, locked, or locked with its unlocking started.
// It runs once, from init, so later unlocks are shown by effctCallback.
void LockBubbleUi::lockMenu() {
    const int passLevel = record::record().get(record::kPassLevel);
    // Taken before the loop, and true only while the record has no booster unlocked.
    const bool quiet = std::none_of(record::kBoosters.begin(), record::kBoosters.end(), isUnlocked);
    for (std::size_t i = 0; i < m_slots.size(); ++i) {
        const record::Booster& table = record::kBoosters[i];
        Slot& slot = m_slots[i];
        if (isUnlocked(table)) {
            slot.item->setEnabled(true);
            showStock(slot, true);
            continue;
        }
        slot.item->setEnabled(false);
        showStock(slot, false);
        slot.sprite->setSpriteFrame(slot.locked);
        engine::Ref<engine::Sprite> padlock = engine::Sprite::create(kPadlockPicture);
        if (engine::Node* image = slot.item->getNormalImage(); padlock && image) {
            const engine::Size size = image->getContentSize();
            padlock->setPosition(size.width / 1.5f, size.height / 1.5f);
            // The padlock carries the booster's tag inside the button's image; unlockEffect and
            // quieten find it there by that tag, so it must be added before either is called.
            image->addChild(padlock, 0, table.tag);
        }
        if (unlockDue(curLevel, passLevel, table.unlockLevel)) {
            unlockEffect(table.tag);
            // The badge comes back at once, although the button stays disabled until
            // effctCallback.
            showStock(slot, true);
        } else if (quiet) {
            // A slot that is unlocking keeps its full opacity, even when it is the first one.
            quieten(slot, table.tag);
        }
    }
}

void LockBubbleUi::quieten(Slot& slot, int tag) {
    // Icon and padlock are dimmed separately, because the padlock belongs to the button's image
    // and not to the icon.
    slot.sprite->setOpacity(kQuietOpacity);
    if (engine::Node* image = slot.item->getNormalImage()) {
        if (engine::Node* padlock = image->getChildByTag(tag)) padlock->setOpacity(kQuietOpacity);
    }
}

// Starts three things side by side: the padlock's fade, the flare of light and the delay that ends
// in effctCallback. A missing padlock or light picture costs only its own effect, since the delay
// runs on the bar itself.
void LockBubbleUi::unlockEffect(int tag) {
    Slot* slot = slotOf(tag);
    if (!slot) return;
    // Kept for effctCallback, which is handed the bar and not the slot, and for tellLocked, which
    // passes over this slot.
    m_nUnlockingTag = tag;
    auto remove = [this](engine::Node* node) { effctCallbackRomve(node); };
    if (engine::Node* image = slot->item->getNormalImage()) {
        if (engine::Node* padlock = image->getChildByTag(tag)) {
            padlock->runAction(engine::Sequence::create(
                {engine::FadeOut::create(kPadlockFade), engine::CallFuncN::create(remove)}));
        }
    }
    // The rainbow, the first booster a player meets, opens quicker than the others; the
    // freeze's light flares wide without fading.
    const bool first = tag == record::kBoosters.front().tag;
    // For the first booster the wait of 0.3 s and the flare of 0.2 s end together with the 0.5 s
    // delay below. For the others the button opens at 1.0 s, just as the flare begins.
    const float wait = first ? 0.3f : 1.0f;
    engine::Ref<engine::FiniteTimeAction> flare;
    if (tag == boosterTag(record::BoosterEffect::Freeze)) {
        flare = engine::ScaleTo::create(kLightGrow, 4);
    } else {
        flare = engine::Spawn::create(
            {engine::ScaleTo::create(kLightGrow, 2), engine::FadeOut::create(kLightGrow)});
    }
    if (engine::Ref<engine::Sprite> light = engine::Sprite::create(kUnlockLightPicture)) {
        light->setPosition(slot->item->getPosition());
        // Starts at nothing, so the light stays unseen during the wait and then grows.
        light->setScale(0);
        addChild(light);
        // The closing call takes the light off the bar, which the freeze's flare needs most, as it
        // does not fade.
        light->runAction(engine::Sequence::create(
            {engine::DelayTime::create(wait), flare, engine::CallFuncN::create(remove)}));
    }
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(first ? 0.5f : 1.0f),
         engine::CallFuncN::create([this](engine::Node* node) { effctCallback(node); })}));
}

void LockBubbleUi::effctCallback(engine::Node*) {
    Slot* slot = slotOf(m_nUnlockingTag);
    if (!slot) return;
    const record::BoolKey& key = record::bombItemEnableKey(numberOf(m_nUnlockingTag));
    // A booster already unlocked in the record is not written again.
    if (record::record().get(key)) return;
    // The unlock is stored only now, after the delay; until then the booster is still locked in
    // the record.
    record::record().set(key, true);
    slot->sprite->setSpriteFrame(slot->normal);
    slot->item->setEnabled(true);
}

void LockBubbleUi::effctCallbackRomve(engine::Node* node) {
    if (node) node->removeFromParent();
}

// Handles a tap on a slot. Board boosters act at once, while shots switch between selected and
// idle, with at most one selected after each tap.
void LockBubbleUi::menuCallback(engine::Node* item) {
    const int tag = item ? item->getTag() : 0;
    selectMenuTag = tag;
    Slot* slot = slotOf(tag);
    if (!slot) return;
    // A won or lost level takes no boosters: nothing is bought or spent on a board that is gone.
    if (auto* game = dynamic_cast<GameScene*>(getParent()); game && !game->isLevelRunning()) return;
    // An empty slot buys and uses in the same tap: a stock of 0 becomes 1, and for a board booster
    // the lines below take it back to 0.
    if (getSpecaialBubbleCount(tag) <= 0) {
        engine::log("bomb isn't enough，buy more please！");
        if (!buyBoosterUnit(tag)) {
            engine::log("no gold!!");
            openGoldDialog();
            return;
        }
    }
    engine::NotificationCenter& center = engine::NotificationCenter::shared();
    if (!isShotBooster(tag)) {
        // The unit is taken before the message goes out, so a listener already finds the lower
        // stock.
        record::record().add(record::bombCountKey(numberOf(tag)), -1);
        center.postNotification("msg_select", engine::NotificationObject(tag));
        return;
    }
    // A second tap on a selected shot gives it back. Its unit was never taken from the record, so
    // nothing has to be returned.
    if (!slot->idle) {
        makeIdle(*slot);
        center.postNotification("msg_dis_select");
        return;
    }
    // The shot of another slot goes back first, so the scene never holds two.
    buttonCancel();
    slot->idle = false;
    // The badge stays hidden while the shot is selected, and makeIdle brings it back.
    showStock(*slot, false);
    slot->sprite->setSpriteFrame(slot->selected);
    center.postNotification("msg_select", engine::NotificationObject(tag));
}

// Opens the gold dialog over the bar, then pauses the game and the board, each by its own call.
void LockBubbleUi::openGoldDialog() {
    engine::Node* game = getParent();
    engine::Ref<engine::Node> dialog =
        ui::dialogs().open(ui::Dialog::Gold, *this, kGoldDialogDepth);
    // Paused only with a dialog whose close resumes it; without one the level would hang.
    if (!dialog || !game) return;
    game->pauseSchedulerAndActions();
    if (engine::Node* board = game->getChildByTag(kBoardTag)) board->pauseSchedulerAndActions();
}

// Settles a selected shot once it is used: the slot goes back to idle and the unit is spent. It
// posts no message, unlike a shot given back through menuCallback or buttonCancel.
void LockBubbleUi::selectFinish(int tag) {
    Slot* slot = slotOf(tag);
    if (!slot || !isShotBooster(tag)) return;
    makeIdle(*slot);
    // Keeps the stock from going below 0 if the record has no unit left.
    if (getSpecaialBubbleCount(tag) >= 1) {
        record::record().add(record::bombCountKey(numberOf(tag)), -1);
    }
}

void LockBubbleUi::buttonCancel() {
    for (std::size_t i = 0; i < m_slots.size(); ++i) {
        // Board boosters are passed over, because only a shot is ever marked as not idle.
        if (!isShotBooster(record::kBoosters[i].tag) || m_slots[i].idle) continue;
        makeIdle(m_slots[i]);
        engine::NotificationCenter::shared().postNotification("msg_dis_select");
        // One is enough: menuCallback calls this before it selects a shot, so there is no second
        // one to give back.
        return;
    }
}

void LockBubbleUi::setItemEnabled(int tag, bool enabled) {
    // Changes only whether the button takes taps; picture, badge and record stay as they are, and
    // an unknown tag is ignored.
    if (Slot* slot = slotOf(tag)) slot->item->setEnabled(enabled);
}

// Answers a touch on a locked slot with the level that opens it, and returns whether it did. The
// point has to be in world coordinates.
bool LockBubbleUi::tellLocked(engine::Vec2 point) {
    for (std::size_t i = 0; i < m_slots.size(); ++i) {
        const Slot& slot = m_slots[i];
        const int tag = record::kBoosters[i].tag;
        // Three kinds of slot stay silent: those unlocked in the record, those whose button is
        // enabled, and the one whose unlock is playing.
        if (isUnlocked(record::kBoosters[i]) || slot.item->isEnabled() || tag == m_nUnlockingTag) {
            continue;
        }
        const engine::Size size = slot.sprite->getContentSize();
        // Both corners are converted, so the tested area follows the icon's real place and scale
        // on screen.
        const engine::Vec2 low = slot.sprite->convertToWorldSpace({0, 0});
        const engine::Vec2 high = slot.sprite->convertToWorldSpace({size.width, size.height});
        // The edges count as inside.
        if (point.x < low.x || point.x > high.x || point.y < low.y || point.y > high.y) continue;
        // The table's level is one less than the one shown: an unlockLevel of 4 reads "Unlocks at
        // level 5".
        notice::showWords(
            *this, "Unlocks at level " + std::to_string(record::kBoosters[i].unlockLevel + 1));
        return true;
    }
    return false;
}

void LockBubbleUi::showStock(Slot& slot, bool shown) {
    // The number is a child of the badge, but both flags are set so that they agree.
    slot.stockBackground->setVisible(shown);
    slot.stock->setVisible(shown);
}

// Resets only the slot's flag and look. Spending the unit or posting "msg_dis_select" is left to
// the caller, since the two endings differ.
void LockBubbleUi::makeIdle(Slot& slot) {
    slot.idle = true;
    showStock(slot, true);
    slot.sprite->setSpriteFrame(slot.normal);
}

LockBubbleUi::Slot* LockBubbleUi::slotOf(int tag) {
    const std::optional<int> index = boosterIndex(tag);
    // Null for a tag outside the table, which is how the methods that take a tag turn away unknown
    // ones.
    return index ? &m_slots[static_cast<std::size_t>(*index)] : nullptr;
}

const LockBubbleUi::Slot* LockBubbleUi::slotOf(int tag) const {
    const std::optional<int> index = boosterIndex(tag);
    return index ? &m_slots[static_cast<std::size_t>(*index)] : nullptr;
}

bool LockBubbleUi::isSelected(int tag) const {
    const Slot* slot = slotOf(tag);
    // False for an unknown tag as well as for an idle slot.
    return slot && !slot->idle;
}

engine::MenuItem* LockBubbleUi::itemOf(int tag) const {
    const Slot* slot = slotOf(tag);
    return slot ? slot->item.get() : nullptr;
}

engine::Sprite* LockBubbleUi::slotSprite(int tag) const {
    const Slot* slot = slotOf(tag);
    return slot ? slot->sprite.get() : nullptr;
}

engine::Node* LockBubbleUi::stockLabel(int tag) const {
    const Slot* slot = slotOf(tag);
    // Gives the badge rather than the number on it, so its visibility tells whether the stock is
    // shown.
    return slot ? slot->stockBackground.get() : nullptr;
}

engine::Node* LockBubbleUi::priceTag(int tag) const {
    const Slot* slot = slotOf(tag);
    // Visible only while update finds the stock at 0 or below.
    return slot ? slot->priceTag.get() : nullptr;
}
