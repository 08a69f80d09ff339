// The promotion dialog.
#include "promo/AppPushDialogLayer.h"

#include <cstdint>
#include <filesystem>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/TextureCache.h"
#include "host/QZ_JniManage.h"
#include "promo/AppsManager.h"
#include "promo/IconRules.h"
#include "record/PlayerRecord.h"
#include "record/RecordKeys.h"

// Picks an app the host does not report as installed and shows its title, its icon and buttons to
// open it or close the dialog. chooseApp moves the stored cursor and fills app_, which the rest of
// init draws from. The icon is read from a file on disk; while it cannot be shown, the dialog
// listens to AppsManager and tries again at each notice.
int nextAppPushIndex(int stored, int count) {
    // Widened first, because adding 1 to the largest int would overflow.
    const std::int64_t next = static_cast<std::int64_t>(stored) + 1;
    // Stored as a 32-bit integer: one past the largest wraps to the smallest, which as unsigned
    // is past any list.
    const auto asStored = static_cast<std::uint32_t>(next);
    // With 5 apps, a stored 3 gives 4 and a stored 4 gives 0; a stored -5 becomes a huge unsigned
    // number and gives 0 too.
    return asStored >= static_cast<std::uint32_t>(count) ? 0 : static_cast<int>(asStored);
}

engine::Ref<AppPushDialogLayer> AppPushDialogLayer::create() {
    engine::Ref<AppPushDialogLayer> layer = engine::makeRef<AppPushDialogLayer>();
    if (!layer->init()) return nullptr;
    return layer;
}

bool AppPushDialogLayer::init() {
    // Runs before the frame is built, so the cursor has moved on even if the dialog then fails to
    // open.
    if (!chooseApp()) return false;
    if (!initFrame()) return false;
    const engine::Size box = this->box()->getContentSize();
    auto touch = [this](engine::Node* sender) { buttonTouch(sender); };
    QZ_MenuItemImage* open = addButton("recommend_button01.png", "recommend_button01_on.png",
                                       {350, 230}, kOpenTag, touch);
    if (!open || !addButton(kCloseButton, kCloseButtonOn, {582, 584}, kCloseTag, touch)) {
        return false;
    }
    // A desktop with nothing to open the app's page with gets no button that does nothing.
    open->setVisible(QZ_JniManage::sharedManage()->serves("openApp"));
    icon_ = engine::Sprite::create();
    icon_->setPosition(box.width / 2, box.height / 2 + 70);
    this->box()->addChild(icon_);
    title_ = engine::Label::create(app_.title, "Arial", 40);
    if (title_) {
        title_->setPosition(box.width / 2 + 2, box.height / 2 - 27);
        // The box is light paper: the title is written in its dark ink.
        title_->setColor(ui::kPaperInk);
        this->box()->addChild(title_);
    }
    iconFile_ = (std::filesystem::path(engine::FileUtils::instance().getWritablePath()) /
                 iconFileName(app_.appid))
                    .string();
    // Needs icon_ and iconFile_, both set above. An icon already on disk is shown at once and no
    // listener is registered.
    if (!showIconIfThere()) {
        AppsManager::getInstance()->setListener(this, [this] { upDateAppIcon(); });
    }
    popIn();
    return true;
}

bool AppPushDialogLayer::chooseApp() {
    const std::vector<AppDetail> apps = AppsManager::getInstance()->getApps();
    const int count = static_cast<int>(apps.size());
    record::PlayerRecord& rec = record::record();
    // One step per app, so each is asked about once before giving up: with 3 apps and the cursor
    // at 1, the order is 2, 0, 1.
    for (int tries = 0; tries < count; ++tries) {
        // Stored at every step, including those past installed apps, so the next dialog starts
        // after the app shown here.
        rec.set(record::kCurrentAppPushIndex,
                nextAppPushIndex(rec.get(record::kCurrentAppPushIndex), count));
        app_ = apps[rec.get(record::kCurrentAppPushIndex)];
        if (!QZ_JniManage::sharedManage()->getStaticMethodWithBool_PR(
                QZ_JniManage::kHostClass, "isExistApp", app_.packagename)) {
            return true;
        }
    }
    return false;
}

bool AppPushDialogLayer::showIconIfThere() {
    std::error_code ec;
    // The error code form returns false for a path that cannot be examined, where the other form
    // would throw.
    if (!std::filesystem::is_regular_file(iconFile_, ec)) return false;
    engine::Ref<engine::Texture> texture =
        engine::TextureCache::instance().addImageAtPath(iconFile_, iconFileName(app_.appid));
    // A file that does not decode shows nothing; the next download may bring a good one.
    if (!texture) return false;
    icon_->setTexture(texture);
    const float width = icon_->getContentSize().width;
    // Scales icons of different sizes to one width: 260 wide gets 0.5 and 65 wide gets 2. A width
    // of 0 is left alone, as it cannot be divided by.
    if (width > 0) icon_->setScale(kIconWidth / width);
    return true;
}

void AppPushDialogLayer::upDateAppIcon() {
    if (iconFile_.empty()) {
        engine::log("iconfile null");
        return;
    }
    // The notice may concern the catalogue or another app's icon, so the dialog keeps listening
    // until its own icon shows.
    if (showIconIfThere()) AppsManager::getInstance()->removeListener(this);
}

void AppPushDialogLayer::buttonTouch(engine::Node* sender) {
    if (!sender) return;
    if (sender->getTag() == kCloseTag) {
        backClick();
    } else if (sender->getTag() == kOpenTag) {
        QZ_JniManage::sharedManage()->getStaticMethodWithString_P(QZ_JniManage::kHostClass,
                                                                  "openApp", app_.packagename);
    }
}

void AppPushDialogLayer::backClick() {
    closePlain();
}

engine::MenuItem* AppPushDialogLayer::leadingButton() const {
    return dynamic_cast<engine::MenuItem*>(menu() ? menu()->getChildByTag(kCloseTag) : nullptr);
}

void AppPushDialogLayer::onExit() {
    // No icon may arrive at a dialog that is gone.
    AppsManager::getInstance()->removeListener(this);
    DialogFrame::onExit();
}
