// The gold dialog.
#include "ui/BuyGoldLayer.h"

#include <string>

#include "engine/Log.h"
#include "host/QZ_JniManage.h"
#include "ui/DesktopGift.h"

namespace {

// Shows the gold dialog, whose one main button either opens the host's offer wall or, on a host
// without one, takes a timed gift. The choice is made once, in the constructor, and decides the
// frame's look, whether the gift text and its clock exist, and what a tap does. showGift writes
// that text from the current gift state, when the dialog opens, on each clock tick and after a
// tap.
constexpr const char* kOfferWall = "getIconFree";
constexpr float kGiftTextSize = 30;

bool hostHasOfferWall() {
    return QZ_JniManage::sharedManage()->serves(kOfferWall);
}

}  // namespace

engine::Ref<BuyGoldLayer> BuyGoldLayer::create() {
    engine::Ref<BuyGoldLayer> layer = engine::makeRef<BuyGoldLayer>();
    if (!layer->init()) return nullptr;
    return layer;
}

// The base is built before the members, so it cannot read m_bOwnGift and the host is asked
// separately for each.
BuyGoldLayer::BuyGoldLayer()
    : DialogFrame(hostHasOfferWall() ? ui::looks::kBuyGold : ui::looks::kBuyGoldGift),
      m_bOwnGift(!hostHasOfferWall()) {}

bool BuyGoldLayer::init() {
    // The frame comes first because the positions below are fractions of its box. A false return
    // from here on makes create() give back null.
    if (!initFrame()) return false;
    const engine::Size box = this->box()->getContentSize();
    if (!addPicture("pay_shop_title_shop.png", {box.width / 2, box.height / 1.1f})) return false;
    if (!addButton("pay_shop_button_free.png", "pay_shop_button_free_on.png",
                   {box.width / 2, box.height / 8.7f}, ui::kDialogMainButtonTag,
                   [this](engine::Node* sender) { freeCoinsCallback(sender); })) {
        return false;
    }
    if (!addCloseButton()) return false;
    if (m_bOwnGift) {
        // Where the phone's box prints its words about the offer wall.
        m_pGift = addText("", {box.width / 2, box.height * 0.26f}, kGiftTextSize);
        // Fills the empty text at once instead of leaving it to the clock.
        showGift();
        schedule([this](float) { showGift(); }, "giftClock", 1.0f);
    }
    popIn();
    return true;
}

void BuyGoldLayer::showGift() {
    if (!m_pGift) return;
    const ui::GiftState gift = ui::desktopGift();
    const std::string gold = std::to_string(ui::kGiftGold) + " gold nuts";
    std::string text;
    if (gift.due) {
        text = "A gift of " + gold + "\nis waiting for you!";
    } else {
        // m_bJustGiven stays set after a gift, so the thanks remain above the countdown until the
        // next gift is due.
        text =
            std::string(m_bJustGiven ? "You got " + gold + "!\n" : "Free gift of " + gold + "\n") +
            "Next one in " + ui::countdownText(gift.secondsToNext);
    }
    // The clock calls this every second, but an unchanged text, such as that of a waiting gift, is
    // not set again.
    if (text != m_pGift->getString()) m_pGift->setString(text);
}

void BuyGoldLayer::freeCoinsCallback(engine::Node*) {
    engine::log("freecoins");
    if (!m_bOwnGift) {
        // The dialog stays open: the offer wall pays later, through the host's freeCoin.
        QZ_JniManage::sharedManage()->getStaticMethod(QZ_JniManage::kHostClass, kOfferWall);
        return;
    }
    const int given = ui::takeDesktopGift();
    if (given > 0) m_bJustGiven = true;
    engine::log(given > 0 ? "gold: [gift] %d gold nuts given" : "gold: [gift] %d; not due yet",
                given);
    // Shows the result of the tap immediately, without waiting for the next tick.
    showGift();
}

void BuyGoldLayer::closeCallback(engine::Node*) {
    backGame();
}

void BuyGoldLayer::backGame() {
    closeWithResume();
}
