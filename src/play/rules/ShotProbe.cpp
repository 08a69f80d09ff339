// Flight plus snap, for trying shots.
#include "play/rules/ShotProbe.h"

#include "play/rules/Snap.h"
#include "play/rules/SpecialSearch.h"

// Flies the shot, snaps its stopping point to a cell, then works out where gold would carry it
// from there; each stage needs the result of the one before.
ShotProbe probeShot(ShotMotion shot, const BoardBubbleList& bubbles, const BoardCells& board,
                    const FlightField& field, int maxFrames, std::vector<engine::Vec2>* turns) {
    ShotProbe probe;
    const FlightEnd end = flyShot(shot, bubbles, field, maxFrames, turns);
    probe.frames = end.frames;
    probe.rebounds = end.rebounds;
    probe.stop = end.pos;
    if (end.contact.kind == Contact::None) return probe;
    const BoardBubble* hit = nullptr;
    if (end.contact.kind == Contact::Bubble) {
        probe.hitIndex = end.contact.index;
        hit = &bubbles[static_cast<std::size_t>(end.contact.index)];
    }
    const SnapResult snap = snapTarget(end.pos, hit, board, field.windowHeight);
    probe.landed = true;
    probe.target = snap.target;
    // After a top-line stop hit is null, so the gold test is false and rest equals target.
    probe.rest = restingCell(board, snap.target, hit && hit->kind == BUBBLE_GOLD);
    probe.replaces = snap.replaces;
    return probe;
}
