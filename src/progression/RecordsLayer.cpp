// The records screen.
#include "progression/RecordsLayer.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/Log.h"
#include "engine/Sprite.h"

namespace {

// Lays the player's records out in a dialog, the totals once and the levels a page at a time. init
// reads the record a single time into m_records, and all that is drawn later comes from that copy.
// showPage sets the page number, rebuilds the rows and shows or hides the page buttons; the button
// callbacks just call it with the neighbouring page.
constexpr float kTextSize = 30;
constexpr float kMargin = 70;  // from the box's sides to the words
// Heights in the box: the totals under the title, the levels on the inset paper of the box's
// picture (from 110 to 610), the page buttons below it.
constexpr float kTotalsTop = 900;
constexpr float kTotalsStep = 46;
constexpr float kListHeader = 580;
constexpr float kRowStep = 54;
constexpr float kPageButtons = 62;

// Thousands apart, as a score is read: "12 340".
std::string grouped(int value) {
    const std::string digits = std::to_string(value);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        const size_t left = digits.size() - i;
        // A space goes in where the digits still to come are a multiple of three, but not at the
        // start or right after a minus sign: 12340 breaks with three left, while -123 stays whole.
        if (i > 0 && left % 3 == 0 && digits[i - 1] != '-') out += ' ';
        out += digits[i];
    }
    return out;
}

// anchorX says which part of the text sits on `at`: 0 its left edge, 0.5 its middle, 1 its right
// edge. When no label can be made the result is null, which addTotals treats as a failure and
// showPage skips.
engine::Ref<engine::Label> words(const std::string& text, engine::Vec2 at, float anchorX) {
    engine::Ref<engine::Label> label = engine::Label::create(text, "Arial", kTextSize);
    if (!label) return nullptr;
    label->setColor(ui::kPaperInk);
    label->setAnchorPoint({anchorX, 0.5f});
    label->setPosition(at);
    return label;
}

}  // namespace

engine::Ref<RecordsLayer> RecordsLayer::create() {
    auto dialog = engine::makeRef<RecordsLayer>();
    if (!dialog->init()) return nullptr;
    return dialog;
}

RecordsLayer::RecordsLayer() : ui::DialogFrame(ui::looks::kRecords) {}

int RecordsLayer::pageCount() const {
    const int levels = static_cast<int>(m_records.levels.size());
    // Rounds up: 8 levels fill one page and 9 need (9 + 7) / 8 = 2. An empty list still counts as
    // one page, which keeps the upper bound of showPage's clamp at 0 instead of -1.
    return std::max(1, (levels + kLevelsPerPage - 1) / kLevelsPerPage);
}

bool RecordsLayer::init() {
    if (!initFrame()) return false;
    // Has to come before addTotals and showPage, which both draw from m_records.
    m_records = results::readPlayerRecords();
    const engine::Size s = box()->getContentSize();
    if (!addCloseButton() || !addTotals()) return false;
    m_pPrevious = addButton("records_button_prev.png", "records_button_prev_on.png",
                            {kMargin + 30, kPageButtons}, kPreviousTag,
                            [this](engine::Node* n) { previousCallback(n); });
    m_pNext = addButton("records_button_next.png", "records_button_next_on.png",
                        {s.width - kMargin - 30, kPageButtons}, kNextTag,
                        [this](engine::Node* n) { nextCallback(n); });
    if (!m_pPrevious || !m_pNext) return false;
    m_pPageLabel = words("", {s.width / 2, kPageButtons}, 0.5f);
    if (m_pPageLabel) box()->addChild(m_pPageLabel);
    // The rows get a node of their own so that turning a page can clear them without touching the
    // totals, the page label or the buttons.
    m_pRows = engine::Node::create();
    m_pRows->setTag(kPageTag);
    box()->addChild(m_pRows);
    // Needs the row node and both page buttons, so it follows their creation; it also fills in the
    // page label made empty above.
    showPage(0);
    popIn();
    engine::log("records: [open] %zu levels played, %d stars", m_records.levels.size(),
                m_records.totalStars);
    return true;
}

bool RecordsLayer::addTotals() {
    const engine::Size s = box()->getContentSize();
    const std::pair<const char*, std::string> totals[] = {
        {"Total stars", std::to_string(m_records.totalStars)},
        {"Levels cleared", std::to_string(m_records.levelsCleared)},
        {"Shots fired", grouped(m_records.shotsFired)},
        {"Bubbles cleared", grouped(m_records.bubblesCleared)},
        {"Best combo", std::to_string(m_records.bestCombo)},
        {"Time played", results::playTimeText(m_records.secondsPlayed)},
    };
    // Six rows 46 apart run from 900 down to 670, which keeps them above the list's header at 580.
    float y = kTotalsTop;
    for (const auto& [name, value] : totals) {
        engine::Ref<engine::Label> left = words(name, {kMargin, y}, 0);
        engine::Ref<engine::Label> right = words(value, {s.width - kMargin, y}, 1);
        if (!left || !right) return false;
        box()->addChild(left);
        box()->addChild(right);
        y -= kTotalsStep;
    }
    return true;
}

void RecordsLayer::showPage(int page) {
    // The clamp lets the callbacks ask for one page too far: page -1 becomes 0, and a page past
    // the end becomes the last.
    m_nPage = std::clamp(page, 0, pageCount() - 1);
    m_pRows->removeAllChildren();
    const engine::Size s = box()->getContentSize();
    float y = kListHeader;
    const auto add = [this](engine::Ref<engine::Node> node) {
        if (node) m_pRows->addChild(node);
    };
    if (m_records.levels.empty()) {
        add(words("No level played yet", {s.width / 2, y - 2 * kRowStep}, 0.5f));
    } else {
        add(words("Level", {kMargin + 20, y}, 0));
        add(words("Best score", {s.width / 2 + 40, y}, 1));
        add(words("Stars", {s.width - kMargin - 20, y}, 1));
    }
    const size_t first = static_cast<size_t>(m_nPage * kLevelsPerPage);
    // The last page may be short: with 10 levels, page index 1 covers entries 8 and 9. A full
    // page's eighth row lies at 580 - 8 * 54 = 148, still above the page buttons.
    for (size_t i = first; i < std::min(first + kLevelsPerPage, m_records.levels.size()); ++i) {
        const results::LevelRecord& level = m_records.levels[i];
        y -= kRowStep;
        add(words(std::to_string(level.level), {kMargin + 20, y}, 0));
        add(words(grouped(level.bestScore), {s.width / 2 + 40, y}, 1));
        for (int star = 0; star < 3; ++star) {
            const bool earned = star < level.bestStars;
            engine::Ref<engine::Sprite> picture =
                engine::Sprite::create(earned ? "records_star.png" : "records_star_empty.png");
            if (!picture) continue;
            // Stars stand 40 apart, the third one 100 from the box's right side and the first 180.
            picture->setPosition(s.width - kMargin - 30 - 40 * (2 - star), y);
            add(picture);
        }
    }
    if (m_pPageLabel) {
        m_pPageLabel->setString(m_records.levels.empty()
                                    ? ""
                                    : "Page " + std::to_string(m_nPage + 1) + " of " +
                                          std::to_string(pageCount()));
    }
    m_pPrevious->setVisible(m_nPage > 0);
    m_pNext->setVisible(m_nPage + 1 < pageCount());
}

engine::MenuItem* RecordsLayer::leadingButton() const {
    // Goes by the visibility showPage last set, so the last page gives null.
    return m_pNext && m_pNext->isVisible() ? m_pNext : nullptr;
}

void RecordsLayer::previousCallback(engine::Node*) {
    showPage(m_nPage - 1);
}

void RecordsLayer::nextCallback(engine::Node*) {
    showPage(m_nPage + 1);
}
