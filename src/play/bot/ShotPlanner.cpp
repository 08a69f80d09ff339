// Candidate aims, their probes, and the rating of each landing.
#include "play/bot/ShotPlanner.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

#include "play/rules/Aim.h"
#include "play/rules/BoardSearch.h"
#include "play/rules/Descent.h"
#include "play/rules/GridGeometry.h"

namespace {

// Releases stay in the lower three quarters of the window, below the top bar and its buttons.
constexpr double kReleaseTopFraction = 0.75;

constexpr int kKeyCount = kGridRows * kGridCols * 2;

// Ratings, in points: one gold nut is worth a bubble scored late in a big shot.
constexpr int kGoldWorth = 30;
// A shot that clears nothing still builds: each same-colour bubble it joins is worth a little,
// always less than the smallest clear (50 points).
constexpr int kJoinWorth = 4;
// Replacing a bubble wastes the shot; replacing gold loses its nut too.
constexpr int kReplacePenalty = 10;
// A shot left resting this close above the danger line brings the loss nearer.
constexpr float kLowGap = 3.0f * static_cast<float>(kRowPitch);

int keyOf(const ShotProbe& probe, const BoardBubbleList& bubbles) {
    if (!probe.landed) return -1;
    assert(IsValidPos(probe.target.row, probe.target.col));
    const bool followsGold = probe.hitIndex >= 0 &&
                             bubbles[static_cast<std::size_t>(probe.hitIndex)].kind == BUBBLE_GOLD;
    return (probe.target.row * kGridCols + probe.target.col) * 2 + (followsGold ? 1 : 0);
}

// What a shot that stays on the board adds: the group it starts, the risk of sitting low.
int restingValue(const BoardCells& after, RowCol shotCell, float boardY, float windowHeight) {
    int value = kJoinWorth * (static_cast<int>(findSameGroup(after, shotCell).size()) - 1);
    const float y = getPosByRowAndCol(shotCell.row, shotCell.col, windowHeight).y;
    const float gap = bubbleGap(y, boardY, DangerLine{});
    if (gap < kLowGap) value -= static_cast<int>(std::ceil((kLowGap - gap) / 4.0f));
    return value;
}

int landingValue(const LandingOutcome& out, const BoardCells& after, float boardY,
                 float windowHeight) {
    int value = out.points + kGoldWorth * out.gold();
    if (out.replacedKind != BUBBLE_NONE) value -= kReplacePenalty;
    if (out.replacedKind == BUBBLE_GOLD) value -= kGoldWorth;
    if (after.isOccupied(out.shotCell))
        value += restingValue(after, out.shotCell, boardY, windowHeight);
    return value;
}

// The farthest whole-unit point of the aiming area along `degrees` from the shooting point,
// kept out of the top bar (whose pause button would take the touch), or nothing when that
// direction leaves the area below the danger line.
bool releasePointFor(double degrees, float w, float h, engine::Vec2& out) {
    const double rad = degrees * 3.14159265358979323846 / 180.0;
    const double dx = std::sin(rad), dy = std::cos(rad);
    const double top = std::min<double>(kDangerLineY + h / 1.5f, h * kReleaseTopFraction);
    double t = (top - kShootPoint.y) / dy;
    if (dx > 0.0) t = std::min(t, (w - kShootPoint.x) / dx);
    if (dx < 0.0) t = std::min(t, -kShootPoint.x / dx);
    // Adding 0 turns a rounded -0 into 0, so a typed release never reads "-0".
    const double x =
        std::clamp(std::round(kShootPoint.x + t * dx), 0.0, static_cast<double>(w)) + 0.0;
    const double y = std::min(std::round(kShootPoint.y + t * dy), std::floor(top));
    out = engine::Vec2(static_cast<float>(x), static_cast<float>(y));
    return inAimingArea(out, w, h);
}

bool plannable(BUBBLE_COLOR kind) {
    return kind != BUBBLE_NONE && kind != BUBBLE_IRON;
}

}  // namespace

std::optional<engine::Vec2> aimReleasePoint(double degrees, float windowWidth, float windowHeight) {
    engine::Vec2 p;
    if (!releasePointFor(degrees, windowWidth, windowHeight, p)) return std::nullopt;
    return p;
}

std::vector<engine::Vec2> aimReleasePoints(float windowWidth, float windowHeight, float angleStep) {
    assert(angleStep > 0.0f);
    std::vector<engine::Vec2> points;
    const int steps = static_cast<int>(std::floor(90.0 / angleStep));
    for (int i = -steps; i <= steps; ++i) {
        engine::Vec2 p;
        if (!releasePointFor(i * static_cast<double>(angleStep), windowWidth, windowHeight, p))
            continue;
        if (!points.empty() && points.back().x == p.x && points.back().y == p.y) continue;
        points.push_back(p);
    }
    return points;
}

const ShotPlanner::Rated& ShotPlanner::rate(int key, const Landing& landing, int slot,
                                            BUBBLE_COLOR kind) {
    int& index = ratedIndex_[slot][static_cast<std::size_t>(key)];
    if (index >= 0) return rated_[slot][static_cast<std::size_t>(index)];
    scratch_ = *board_;
    Rated r;
    r.outcome = settleShot(scratch_, landing.probe.target, kind, (key & 1) != 0);
    r.value = landingValue(r.outcome, scratch_, boardY_, windowHeight_);
    index = static_cast<int>(rated_[slot].size());
    rated_[slot].push_back(r);
    return rated_[slot].back();
}

ShotPlan ShotPlanner::plan(const BoardCells& board, const BoardBubbleList& bubbles,
                           BUBBLE_COLOR readyKind, BUBBLE_COLOR waitingKind, float boardY,
                           float windowWidth, float windowHeight, const PlanOptions& options) {
    if (releases_.empty() || releasesW_ != windowWidth || releasesH_ != windowHeight ||
        releasesStep_ != options.angleStep) {
        releases_ = aimReleasePoints(windowWidth, windowHeight, options.angleStep);
        releasesW_ = windowWidth;
        releasesH_ = windowHeight;
        releasesStep_ = options.angleStep;
    }
    board_ = &board;
    boardY_ = boardY;
    windowHeight_ = windowHeight;
    for (auto& index : ratedIndex_) index.assign(kKeyCount, -1);
    for (auto& r : rated_) r.clear();

    // The flight does not depend on the colour: one probe per aim serves both bubbles.
    const FlightField field = flightFieldFor(windowWidth, windowHeight);
    const engine::Vec2 start(kShootPoint.x, kShootPoint.y - boardY);
    landings_.resize(releases_.size());
    for (std::size_t i = 0; i < releases_.size(); ++i) {
        const ShotMotion motion{start, shotDirection(kShootPoint, releases_[i])};
        landings_[i].probe = probeShot(motion, bubbles, board, field);
        landings_[i].key = keyOf(landings_[i].probe, bubbles);
    }

    // A special in the cannon is not exchanged by the swap button (it is given back instead).
    const bool swapPossible = options.allowSwap && !isSpecialShot(readyKind) &&
                              plannable(waitingKind) && waitingKind != readyKind;
    struct Choice {
        int value = std::numeric_limits<int>::min();
        int slot = -1;
        std::size_t first = 0, length = 0;
    } best;
    const BUBBLE_COLOR kinds[2] = {readyKind, waitingKind};
    // Runs of neighbouring aims that land alike: the middle of the widest run of the best
    // landing survives a slightly different release (the board keeps sinking while a finger
    // moves). Ready before waiting and strict comparisons: no swap unless it is better.
    for (int slot = 0; slot < 2; ++slot) {
        if (!plannable(kinds[slot]) || (slot == 1 && !swapPossible)) continue;
        for (std::size_t first = 0; first < landings_.size();) {
            std::size_t end = first + 1;
            while (end < landings_.size() && landings_[end].key == landings_[first].key) ++end;
            const int key = landings_[first].key;
            if (key >= 0) {
                const int value = rate(key, landings_[first], slot, kinds[slot]).value;
                if (value > best.value ||
                    (value == best.value && slot == best.slot && end - first > best.length)) {
                    best = Choice{value, slot, first, end - first};
                }
            }
            first = end;
        }
    }

    ShotPlan plan;
    if (best.slot < 0) return plan;
    const std::size_t pick = best.first + best.length / 2;
    const Landing& landing = landings_[pick];
    plan.found = true;
    plan.release = releases_[pick];
    plan.angle = aimAngle(kShootPoint, plan.release);
    plan.swapFirst = best.slot == 1;
    plan.kind = kinds[best.slot];
    plan.landing = landing.probe.target;
    plan.rebounds = landing.probe.rebounds;
    const Rated& rated = rate(landing.key, landing, best.slot, plan.kind);
    plan.outcome = rated.outcome;
    plan.value = rated.value;
    return plan;
}

ShotPlan planShot(const BoardCells& board, const BoardBubbleList& bubbles, BUBBLE_COLOR readyKind,
                  BUBBLE_COLOR waitingKind, float boardY, float windowWidth, float windowHeight,
                  const PlanOptions& options) {
    ShotPlanner planner;
    return planner.plan(board, bubbles, readyKind, waitingKind, boardY, windowWidth, windowHeight,
                        options);
}
