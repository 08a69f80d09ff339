// Flight steps and contact tests.
#include "play/rules/Flight.h"

#include "play/rules/CellSet.h"
#include "play/rules/GridGeometry.h"

namespace {

// Each call is one frame: a dir of (0.6, 0.8) moves the shot 30 across and 40 up. A longer dir
// would speed it up, and (0, 0) leaves it in place, which is how a contact stops it.
void move(ShotMotion& shot) {
    shot.pos.x += kShotSpeed * shot.dir.x;
    shot.pos.y += kShotSpeed * shot.dir.y;
}

bool inReach(engine::Vec2 a, engine::Vec2 b) {
    return isCollisionWithBubble(a, kBubbleRadius, b, kBubbleRadius);
}

}  // namespace

FlightField flightFieldFor(float windowWidth, float windowHeight) {
    return FlightField{windowWidth, windowHeight, 0.0f, windowWidth};
}

bool isCollisionWithBubble(engine::Vec2 p1, float r1, engine::Vec2 p2, float r2) {
    const float dx = p1.x - p2.x;
    const float dy = p1.y - p2.y;
    const float squares = dx * dx + dy * dy;
    const double reach = static_cast<double>(r1 + r2);
    // Two radii of 34 give 4624 - 5 = 4619, so centres must be within about 67.96. Neighbours
    // resting exactly 68 apart therefore do not count as touching.
    return static_cast<double>(squares) <= reach * reach - 5.0;
}

bool isCollisionWithBorder(float x, float windowWidth) {
    return x <= kWallTrigger || x >= windowWidth - kWallTrigger;
}

bool isCollisionWithTopBorder(float y, float boardY, float windowHeight) {
    // At height 1280 the first test passes above y = 1178 - boardY and the second from 1246, so
    // the second decides once boardY is below -68.
    return windowHeight - y - boardY < kLineBombTopLimit || y >= windowHeight - kBubbleRadius;
}

Contact findContact(engine::Vec2 shot, const BoardBubbleList& bubbles, float windowHeight) {
    if (shot.y > windowHeight - kBubbleRadius) return Contact{Contact::TopLine, -1};
    for (int i = static_cast<int>(bubbles.size()) - 1; i >= 0; --i) {
        if (inReach(bubbles[static_cast<std::size_t>(i)].pos, shot))
            return Contact{Contact::Bubble, i};
    }
    return Contact{};
}

StepResult flightStep(ShotMotion& shot, const BoardBubbleList& bubbles, const FlightField& field) {
    StepResult result;
    move(shot);
    if (isCollisionWithBorder(shot.pos.x, field.windowWidth)) {
        const float left = field.visibleLeftX + kWallClamp;
        const float right = field.visibleRightX - kWallClamp;
        if (shot.pos.x < left) {
            shot.pos.x = left;
        } else if (shot.pos.x > right) {
            shot.pos.x = right;
        }
        // At x = 65 with dir.x = -0.8 the move reaches 25, is put back to 32 and leaves with +0.8;
        // the next step reaches 72, clear of the trigger, so it does not flip again.
        shot.dir.x = -shot.dir.x;
        result.rebounded = true;
    }
    result.contact = findContact(shot.pos, bubbles, field.windowHeight);
    if (result.contact.kind != Contact::None) shot.dir = engine::Vec2(0.0f, 0.0f);
    return result;
}

// Runs flightStep on its own copy of the shot, leaving the caller's motion unchanged. The bubbles
// stay fixed throughout, turns is appended to without being cleared, and a maxFrames of 0 returns
// the start position.
FlightEnd flyShot(ShotMotion shot, const BoardBubbleList& bubbles, const FlightField& field,
                  int maxFrames, std::vector<engine::Vec2>* turns) {
    FlightEnd end;
    while (end.frames < maxFrames) {
        const StepResult step = flightStep(shot, bubbles, field);
        ++end.frames;
        end.rebounds += step.rebounded;
        if (step.rebounded && turns) turns->push_back(shot.pos);
        if (step.contact.kind != Contact::None) {
            end.contact = step.contact;
            break;
        }
    }
    end.pos = shot.pos;
    return end;
}

LineBombStep lineBombStep(ShotMotion& shot, const BoardBubbleList& bubbles,
                          const FlightField& field, float boardY) {
    LineBombStep step;
    move(shot);
    if (isCollisionWithBorder(shot.pos.x, field.windowWidth) ||
        isCollisionWithTopBorder(shot.pos.y, boardY, field.windowHeight)) {
        shot.dir = engine::Vec2(0.0f, 0.0f);
        // Returning here skips the collection, so bubbles in reach on the final frame are not
        // listed.
        step.ended = true;
        return step;
    }
    // Made afresh for each step: it drops repeats within one frame, but a cell still in reach next
    // frame is listed again.
    CellSet listed;
    for (int i = static_cast<int>(bubbles.size()) - 1; i >= 0; --i) {
        const BoardBubble& b = bubbles[static_cast<std::size_t>(i)];
        if (!inReach(b.pos, shot.pos)) continue;
        step.hitIndex = i;
        if (listed.insert(b.cell)) step.touched.push_back(b.cell);
    }
    return step;
}
