// The timed actions on one property: move, Bezier, scale, rotate, fade, jump and delay.
// "To" actions read their start value when they start; "By" actions add to it.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/scene/Action.h"

namespace engine {

// Moves the node by a fixed offset. Each update sets the position from the stored start instead of
// adding to the current one, so rounding does not build up, but anything else that moves the node
// meanwhile is overwritten.
class MoveBy : public ActionInterval {
  public:
    static Ref<MoveBy> create(float duration, Vec2 delta) {
        return Ref(new MoveBy(duration, delta));
    }
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    MoveBy(float duration, Vec2 delta) : ActionInterval(duration), delta_(delta) {}
    // The whole distance travelled at t = 1; MoveTo fills it in when it starts.
    Vec2 delta_;
    // Read from the node in startWithTarget, which therefore has to run before update.
    Vec2 start_;
};

// Moves to a fixed position. Only the start differs from MoveBy: it turns the end point into a
// delta, and the inherited update applies it.
class MoveTo : public MoveBy {
  public:
    static Ref<MoveTo> create(float duration, Vec2 end) { return Ref(new MoveTo(duration, end)); }
    void startWithTarget(Node* target) override;

  private:
    // The delta is left zero here because it depends on where the node stands at the start.
    MoveTo(float duration, Vec2 end) : MoveBy(duration, {}), end_(end) {}
    Vec2 end_;
};

// A cubic Bezier curve from the start through two control points to the end point.
struct BezierConfig {
    // BezierBy takes all three points as offsets from the start position; BezierTo takes them in
    // the same coordinates as the node's position.
    Vec2 controlPoint1;
    Vec2 controlPoint2;
    Vec2 endPosition;
};

// The point at t of the cubic curve a, b, c, d.
Vec2 bezierAt(Vec2 a, Vec2 b, Vec2 c, Vec2 d, float t);

// Follows a cubic curve whose points are relative to the node's position at the start, so one
// configuration gives the same path shape anywhere.
class BezierBy : public ActionInterval {
  public:
    static Ref<BezierBy> create(float duration, const BezierConfig& c) {
        return Ref(new BezierBy(duration, c));
    }
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    BezierBy(float duration, const BezierConfig& c) : ActionInterval(duration), config_(c) {}
    BezierConfig config_;  // relative to the start position
    Vec2 start_;
};

// Follows a curve given in absolute points, by converting them to offsets at each start and
// leaving the motion to BezierBy.
class BezierTo : public BezierBy {
  public:
    static Ref<BezierTo> create(float duration, const BezierConfig& c) {
        return Ref(new BezierTo(duration, c));
    }
    void startWithTarget(Node* target) override;

  private:
    BezierTo(float duration, const BezierConfig& c) : BezierBy(duration, c), absolute_(c) {}
    // The points as given. They are kept apart from config_, which every start overwrites with
    // offsets.
    BezierConfig absolute_;
};

// Scales each axis in a straight line from the scale found at the start to the given end, and sets
// the exact end values at t = 1.
class ScaleTo : public ActionInterval {
  public:
    static Ref<ScaleTo> create(float duration, float s) { return create(duration, s, s); }
    static Ref<ScaleTo> create(float duration, float sx, float sy) {
        return Ref(new ScaleTo(duration, sx, sy));
    }
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    ScaleTo(float duration, float sx, float sy) : ActionInterval(duration), endX_(sx), endY_(sy) {}
    // The target scale, not a factor; ScaleBy replaces both values when it starts.
    float endX_, endY_;
    float startX_ = 1, startY_ = 1;
};

// Multiplies the scale found at the start by a factor per axis: 1 leaves an axis alone, 0.5 halves
// it, and an axis at 0 stays at 0.
class ScaleBy : public ScaleTo {
  public:
    static Ref<ScaleBy> create(float duration, float s) { return create(duration, s, s); }
    static Ref<ScaleBy> create(float duration, float sx, float sy) {
        return Ref(new ScaleBy(duration, sx, sy));
    }
    void startWithTarget(Node* target) override;

  private:
    // The factors go to ScaleTo only as provisional ends, which startWithTarget overwrites; byX_
    // and byY_ keep them for every later start.
    ScaleBy(float duration, float sx, float sy) : ScaleTo(duration, sx, sy), byX_(sx), byY_(sy) {}
    float byX_, byY_;
};

// Turns by the given number of degrees without reducing it, so 720 makes two full turns and a
// negative value turns the other way.
class RotateBy : public ActionInterval {
  public:
    static Ref<RotateBy> create(float duration, float degrees) {
        return Ref(new RotateBy(duration, degrees));
    }
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    RotateBy(float duration, float degrees) : ActionInterval(duration), delta_(degrees) {}
    float delta_;
    float start_ = 0;
};

// Turns the shorter way round to the given angle.
class RotateTo : public RotateBy {
  public:
    static Ref<RotateTo> create(float duration, float degrees) {
        return Ref(new RotateTo(duration, degrees));
    }
    void startWithTarget(Node* target) override;

  private:
    // The zero delta is provisional: the turn depends on the node's rotation and is worked out at
    // the start.
    RotateTo(float duration, float degrees) : RotateBy(duration, 0), end_(degrees) {}
    float end_;
};

// Fades from the opacity found at the start to the given one, where 0 is fully transparent and 255
// fully opaque.
class FadeTo : public ActionInterval {
  public:
    static Ref<FadeTo> create(float duration, uint8_t opacity) {
        return Ref(new FadeTo(duration, opacity));
    }
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    FadeTo(float duration, uint8_t opacity) : ActionInterval(duration), end_(opacity) {}
    uint8_t end_;
    // Overwritten at each start with the node's opacity, then set to a fixed value by FadeIn and
    // FadeOut.
    uint8_t start_ = 255;
};

// FadeIn and FadeOut run from fully transparent and fully opaque whatever the start opacity.
class FadeIn : public FadeTo {
  public:
    static Ref<FadeIn> create(float duration) { return Ref(new FadeIn(duration)); }
    void startWithTarget(Node* target) override;

  private:
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

// A node already at opacity 100 jumps up to 255 before it fades; FadeTo with 0 fades from the
// current value instead.
class FadeOut : public FadeTo {
  public:
    static Ref<FadeOut> create(float duration) { return Ref(new FadeOut(duration)); }
    void startWithTarget(Node* target) override;

  private:
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

// Moves by delta while hopping `jumps` times to `height` above the straight path.
class JumpBy : public ActionInterval {
  public:
    static Ref<JumpBy> create(float duration, Vec2 delta, float height, int jumps) {
        return Ref(new JumpBy(duration, delta, height, jumps));
    }
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    JumpBy(float duration, Vec2 delta, float height, int jumps)
        : ActionInterval(duration), delta_(delta), height_(height), jumps_(jumps) {}
    Vec2 delta_;
    // Height of each hop's peak, added to the straight path's own y, so a hop along a rising path
    // peaks higher still.
    float height_;
    // A whole number, so the last hop ends on the path. With 0 the hop term vanishes and the node
    // moves in a straight line.
    int jumps_;
    Vec2 start_;
};

// Takes up time without changing any property of its own: it hands its duration to the base and
// overrides neither the start nor the update.
class DelayTime : public ActionInterval {
  public:
    static Ref<DelayTime> create(float duration) { return Ref(new DelayTime(duration)); }

  private:
    explicit DelayTime(float duration) : ActionInterval(duration) {}
};

}  // namespace engine
