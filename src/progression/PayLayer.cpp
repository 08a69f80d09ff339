// The pre-level dialog.
#include "progression/PayLayer.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/media/LabelAtlas.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "play/scene/GameGlobals.h"
#include "play/scene/GameScene.h"
#include "progression/PreLevelPurchase.h"
#include "record/PlayerRecord.h"
#include "ui/DialogNotice.h"
#include "ui/ScreenChange.h"

namespace {

// Runs the dialog shown before a level, from the offer of boosters to the start of play. Init
// notes the level, builds the frame and the fixed pictures, then makes a price button for every
// booster slot, locks those not yet unlocked and draws the ones to show. The count of unlocked
// slots passes from the locking to the draw, so that order must hold. Presses on a price change
// the marks and the button's picture, not the player's record. Play first has the level made, then
// buys what is marked and closes.
constexpr engine::Rect kPriceFrameRect{0, 0, 150, 78};
constexpr float kOfferRise = 100;
// A name stands under its price button, above the play button.
constexpr float kNameDrop = 62;
constexpr float kNameSize = 26;
// The line between the title and the offers says what the offers are for.
constexpr const char* kOffersLine = "Take boosters into the level";
constexpr float kOffersLineSize = 32;
constexpr float kOffersLineHeight = 1 / 1.31f;
// The price buttons lie above the offer frames and pictures.
constexpr int kPriceMenuDepth = 10;
constexpr float kSceneFade = 0.5f;

// Both looks of a price button are cut with the same rectangle, so swapping them does not shift or
// resize the button.
engine::Ref<engine::SpriteFrame> priceFrame(const char* file) {
    return engine::pictureFrame(file, kPriceFrameRect);
}

// Slots count from 0 but the record's keys from 1, so slot 0 reads the key for 1.
bool isUnlocked(int slot) {
    return record::record().get(record::bombItemEnableKey(slot + 1));
}

}  // namespace

engine::Ref<PayLayer> PayLayer::create() {
    engine::Ref<PayLayer> layer = engine::makeRef<PayLayer>();
    if (!layer->init()) return nullptr;
    return layer;
}

bool PayLayer::init() {
    // Taken before anything is built, because the title number, the pictures decoded ahead and the
    // Play button all use this copy.
    m_nLevel = curLevel;
    if (!initFrame() || !initContent()) return false;
    // The marks start from the gold the player owns now; they work on this copy, so closing
    // without Play needs no refund.
    m_marks.available = record::record().get(record::kNutTotalCount);
    initBubbleButton(0);
    // The builder returns nothing; m_bBuilt carries its result, and a false here makes create()
    // answer null.
    if (!m_bBuilt) return false;
    // The offers are in the box before it pops in, so they fade in with it.
    popIn();
    // While the player chooses, so that Play opens the level without decoding them itself.
    m_levelPictures = GameScene::picturesShownFirst(m_nLevel);
    // The list is kept in a member so that onExit can drop the very same names if the level is
    // never opened.
    engine::TextureCache::instance().preloadImages(m_levelPictures);
    return true;
}

void PayLayer::onExit() {
    // The level made takes the rest in its first frames.
    if (!m_bLevelOpened) engine::TextureCache::instance().dropPreloads(m_levelPictures);
    DialogFrame::onExit();
}

bool PayLayer::initContent() {
    const engine::Size box = this->box()->getContentSize();
    // The three places are fractions of the box's size and share one height; a frame goes above
    // each, and the price and name are placed from the same point later.
    m_offerPoints = {engine::Vec2{box.width / 3.4f, box.height / 2.5f},
                     engine::Vec2{box.width / 1.98f, box.height / 2.5f},
                     engine::Vec2{box.width / 1.4f, box.height / 2.5f}};
    for (const engine::Vec2& point : m_offerPoints) {
        if (!addPicture("shop_rops_box_bg.png", {point.x, point.y + kOfferRise})) return false;
    }
    if (!addText(kOffersLine, {box.width / 2, box.height * kOffersLineHeight}, kOffersLineSize)) {
        return false;
    }
    if (!addPicture("level_title_level.png", {box.width / 2.2f, box.height / 1.1f})) return false;
    // The stored level counts from 0 and the player's from 1, so level 0 is shown as "1".
    engine::Ref<engine::LabelAtlas> number = engine::LabelAtlas::create(
        std::to_string(m_nLevel + 1), "level_title_digital.png", 35, 60, '0');
    if (!number) return false;
    number->setAnchorPoint({0.5f, 0.5f});
    number->setPosition(box.width / 1.5f, box.height / 1.1f);
    this->box()->addChild(number);
    return addCloseButton() && addButton("level_button_play.png", "level_button_play_on.png",
                                         {box.width / 2, box.height / 7}, ui::kDialogMainButtonTag,
                                         [this](engine::Node* item) { payCallback(item); });
}

// The parameter is not used. Locking comes before the draw because it counts the unlocked slots
// that the draw is based on.
void PayLayer::initBubbleButton(int) {
    m_bBuilt = buildPriceButtons();
    if (!m_bBuilt) return;
    lockMenu();
    showBubbleItem(0);
}

// Makes a button for every slot, though just the drawn ones are later placed in the box. The
// references in m_buttons keep the others alive without a parent.
bool PayLayer::buildPriceButtons() {
    m_pPriceMenu = engine::Menu::create();
    m_pPriceMenu->setPosition(0, 0);
    box()->addChild(m_pPriceMenu, kPriceMenuDepth);
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        PriceButton& button = m_buttons[i];
        button.normal = priceFrame("level_button_price2.png");
        button.marked = priceFrame("level_button_price2_on.png");
        // The item has the same picture in both states: it takes the press, while the separate
        // sprite at the same point shows whether the booster is marked.
        button.item =
            QZ_MenuItemImage::create("transparent_pay.png", "transparent_pay.png",
                                     [this](engine::Node* item) { bubbleCallback(item); });
        if (!button.normal || !button.marked || !button.item) return false;
        button.sprite = engine::Sprite::createWithSpriteFrame(button.normal);
        // This tag is how bubbleCallback gets from a pressed item back to its slot.
        button.item->setTag(record::kBoosters[i].tag);
    }
    return true;
}

// Adds to m_nUnlocked rather than setting it, so the count must be 0 on entry; randomBuyBubble
// clears it again after use.
void PayLayer::lockMenu() {
    for (int slot = 0; slot < prelevel::kSlotCount; ++slot) {
        const bool unlocked = isUnlocked(slot);
        m_buttons[static_cast<std::size_t>(slot)].item->setEnabled(unlocked);
        if (unlocked) ++m_nUnlocked;
    }
}

void PayLayer::showBubbleItem(int) {
    randomBuyBubble();
}

void PayLayer::randomBuyBubble() {
    // The first kOfferCount slots of the shuffled pool become the offers, so the pool must hold at
    // least that many.
    const std::vector<int> order = prelevel::myRandom(prelevel::offerPool(m_nUnlocked));
    // Stops at the first offer that cannot be built, leaving m_bBuilt false for init to see.
    for (int place = 0; place < prelevel::kOfferCount && m_bBuilt; ++place) {
        m_bBuilt = placeOffer(place, order[static_cast<std::size_t>(place)]);
    }
    m_nUnlocked = 0;
}

bool PayLayer::placeOffer(int place, int slot) {
    const engine::Vec2 at = m_offerPoints[static_cast<std::size_t>(place)];
    PriceButton& button = m_buttons[static_cast<std::size_t>(slot)];
    button.sprite->setPosition(at);
    box()->addChild(button.sprite);
    button.item->setPosition(at);
    // The menu stands at 0, 0 in the box, so the same point puts the item exactly over its sprite.
    m_pPriceMenu->addChild(button.item);
    const record::Booster& booster = record::kBoosters[static_cast<std::size_t>(slot)];
    // A locked slot can still be shown: it gets its locked picture here, and its button was
    // disabled in lockMenu.
    if (!addPicture(isUnlocked(slot) ? booster.offerPicture : booster.lockedOfferPicture,
                    {at.x, at.y + kOfferRise})) {
        return false;
    }
    engine::Ref<engine::LabelAtlas> price = engine::LabelAtlas::create(
        std::to_string(booster.price), "level_button_price2_digital.png", 22, 40, '0');
    if (!price) return false;
    const engine::Size image = button.item->getNormalImage()->getContentSize();
    // Anchored at its left edge, the price grows to the right with more digits. Its place is in
    // the item's own space, since the item is its parent.
    price->setAnchorPoint({0, 0.5f});
    price->setPosition(image.width / 2.2f, image.height / 2);
    button.item->addChild(price);
    if (!addText(booster.name, {at.x, at.y - kNameDrop}, kNameSize)) return false;
    // Noted last, so the list holds finished offers alone, in the order of their places.
    m_offered.push_back(slot);
    return true;
}

void PayLayer::bubbleCallback(engine::Node* item) {
    // A null item is looked up as tag 0, and a tag that matches no booster ends the call with
    // nothing changed.
    const std::optional<int> slot = boosterIndex(item ? item->getTag() : 0);
    if (!slot) return;
    PriceButton& button = m_buttons[static_cast<std::size_t>(*slot)];
    // The rule function updates the marks and the gold left; this switch merely shows its answer.
    // When the gold falls short the button keeps its picture and the notice opens.
    switch (prelevel::toggleMark(m_marks, *slot)) {
        case prelevel::MarkResult::ShortOfGold:
            noMoreGold();
            break;
        case prelevel::MarkResult::Marked:
            button.sprite->setSpriteFrame(button.marked);
            break;
        case prelevel::MarkResult::Unmarked:
            button.sprite->setSpriteFrame(button.normal);
            break;
    }
}

void PayLayer::noMoreGold() {
    engine::log("you have to get more nut!!");
    notice::show(*this, notice::kNoGold);
}

void PayLayer::payCallback(engine::Node* item) {
    // With no life left the dialog stays open and nothing is bought; the life is checked here, not
    // taken.
    if (record::record().get(record::kLifeCount) < 1) {
        engine::log("you have to get more life!!");
        return;
    }
    // The level is made before any gold goes, so a level that cannot start costs nothing.
    ui::goTo(ui::Screen::Game, m_nLevel + 1, ui::Fade{kSceneFade}, [this, item] {
        // Turned off before the purchase, so a second press while the dialog closes cannot buy
        // again.
        if (auto* play = dynamic_cast<engine::MenuItem*>(item)) play->setEnabled(false);
        // Set before the dialog closes, because onExit reads it to decide whether the decoded
        // pictures are dropped.
        m_bLevelOpened = true;
        buyBubble();
        closePlain();
    });
}

// Passes on the marked slots alone; the gold left in m_marks is the dialog's own reckoning and is
// not written back.
void PayLayer::buyBubble() {
    prelevel::buyMarkedBoosters(m_marks.marked);
}
