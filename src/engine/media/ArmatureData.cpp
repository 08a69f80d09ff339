// Loads and validates armature JSON files into ArmatureData (format: ArmatureFormat.md).
#include "engine/media/ArmatureData.h"

#include "engine/core/JsonNesting.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numeric>
#include <unordered_set>

namespace engine {
namespace {

using Json = nlohmann::json;

// Reads armature JSON into checked definitions and supplies the easing curves and name lookups
// that go with them. loadArmatureFile reads the bytes and parseArmatureData checks size and
// nesting before building the JSON tree, which a Loader then walks from armatures down to bones,
// movements and key frames. The Loader's methods return false at the first problem and leave its
// text in the Loader's error, which parseArmatureData logs with the file name. One bad entry
// therefore rejects the whole file. Bones must be read before movements, because tracks are stored
// by bone index.
constexpr int kSupportedVersion = 1;
// Our files nest five levels deep; anything far deeper is not one of ours, and refusing it
// before parsing keeps a hostile file from building millions of nested values.
constexpr int kMaxNesting = 32;
constexpr double kMaxMagnitude = 1e7;  // far beyond any design-unit position or angle

struct TweenName {
    std::string_view name;
    Tween tween;
};
// Names are matched exactly, including case, so "SineIn" is unknown here. A new easing needs an
// entry in this table as well as a case in applyTween.
constexpr TweenName kTweenNames[] = {
    {"linear", Tween::Linear},       {"sineIn", Tween::SineIn},       {"sineOut", Tween::SineOut},
    {"sineInOut", Tween::SineInOut}, {"quadInOut", Tween::QuadInOut}, {"backOut", Tween::BackOut},
};

// Walks one parsed document; the first problem found is kept in `error` and stops the load.
class Loader {
  public:
    explicit Loader(const std::string& fileName) : fileName_(fileName) {}

    std::string error;

    // Fills `out` as it goes, so after a false return it may already hold the armatures read
    // before the problem. The caller must then discard it, as parseArmatureData does.
    bool armatureData(const Json& root, ArmatureData& out) {
        if (!root.is_object()) return fail("the document is not a JSON object");
        int version = 0;
        if (!requiredInt(root, "version", "document", version)) return false;
        // Checked before the rest is read, so a file of another version is reported as such and
        // not as a list of missing fields.
        if (version != kSupportedVersion) {
            return fail("unsupported version " + std::to_string(version));
        }
        const Json* list = nullptr;
        if (!requiredArray(root, "armatures", "document", ArmatureLimits::kMaxArmatures, list)) {
            return false;
        }
        std::unordered_set<std::string> names;
        for (const Json& item : *list) {
            ArmatureDef def;
            if (!armature(item, def)) return false;
            // The name is inserted before def is moved into the list, since def.name is no longer
            // usable after the move.
            if (!names.insert(def.name).second)
                return fail("duplicate armature \"" + def.name + "\"");
            out.armatures.push_back(std::move(def));
        }
        return true;
    }

  private:
    // A reference, so the string given to the constructor must outlive the Loader.
    const std::string& fileName_;

    // Returns false so that callers can report and leave in one statement. Messages start with the
    // path to the entry, for example: armature "hero" movement "run" track "arm" key frame 2:
    // times must ascend.
    bool fail(std::string message) {
        error = std::move(message);
        return false;
    }

    // On success `out` points into the parsed document, so it is valid only while that document
    // lives and is not changed. The cap is tested before the caller handles a single entry.
    bool requiredArray(const Json& obj, const char* key, const std::string& where, size_t cap,
                       const Json*& out) {
        auto it = obj.find(key);
        if (it == obj.end()) return fail(where + ": missing \"" + key + "\"");
        if (!it->is_array()) return fail(where + ": \"" + key + "\" is not an array");
        if (it->size() > cap) {
            return fail(where + ": \"" + key + "\" has " + std::to_string(it->size()) +
                        " entries, at most " + std::to_string(cap) + " allowed");
        }
        out = &*it;
        return true;
    }

    // Only adds the presence test; the type test is left to optionalString. An empty string counts
    // as present, so callers that need text must check for it themselves.
    bool requiredString(const Json& obj, const char* key, const std::string& where,
                        std::string& out) {
        if (!obj.contains(key)) return fail(where + ": missing \"" + key + "\"");
        return optionalString(obj, key, where, out);
    }

    // An absent key succeeds and leaves `out` as it was, so the caller's initial value serves as
    // the default. A key that is present with the wrong type, null included, is an error. The
    // other optional readers follow the same rule.
    bool optionalString(const Json& obj, const char* key, const std::string& where,
                        std::string& out) {
        auto it = obj.find(key);
        if (it == obj.end()) return true;
        if (!it->is_string()) return fail(where + ": \"" + key + "\" is not a string");
        out = it->get<std::string>();
        return true;
    }

    bool requiredNumber(const Json& obj, const char* key, const std::string& where, float& out) {
        if (!obj.contains(key)) return fail(where + ": missing \"" + key + "\"");
        return optionalNumber(obj, key, where, out);
    }

    bool optionalNumber(const Json& obj, const char* key, const std::string& where, float& out) {
        auto it = obj.find(key);
        if (it == obj.end()) return true;
        if (!it->is_number()) return fail(where + ": \"" + key + "\" is not a number");
        double value = it->get<double>();
        // Tested as a double, before the value is narrowed. The bound lies below 2^24, so whole
        // numbers within it survive the cast to float exactly.
        if (!std::isfinite(value) || std::fabs(value) > kMaxMagnitude) {
            return fail(where + ": \"" + key + "\" is out of range");
        }
        out = static_cast<float>(value);
        return true;
    }

    // Keeps "not given" apart from a given zero: `out` stays unset when the key is absent. The
    // inner call picks the float overload, because `value` is a plain float.
    bool optionalNumber(const Json& obj, const char* key, const std::string& where,
                        std::optional<float>& out) {
        if (!obj.contains(key)) return true;
        float value = 0;
        if (!optionalNumber(obj, key, where, value)) return false;
        out = value;
        return true;
    }

    bool requiredInt(const Json& obj, const char* key, const std::string& where, int& out) {
        if (!obj.contains(key)) return fail(where + ": missing \"" + key + "\"");
        return optionalInt(obj, key, where, out);
    }

    bool optionalInt(const Json& obj, const char* key, const std::string& where, int& out) {
        auto it = obj.find(key);
        if (it == obj.end()) return true;
        // Tests how the number is written, not its value: 1 is accepted, while 1.0 is read as a
        // floating-point number and refused.
        if (!it->is_number_integer()) return fail(where + ": \"" + key + "\" is not an integer");
        long long value = it->get<long long>();
        if (std::llabs(value) > static_cast<long long>(kMaxMagnitude)) {
            return fail(where + ": \"" + key + "\" is out of range");
        }
        out = static_cast<int>(value);
        return true;
    }

    bool optionalBool(const Json& obj, const char* key, const std::string& where, bool& out) {
        auto it = obj.find(key);
        if (it == obj.end()) return true;
        if (!it->is_boolean()) return fail(where + ": \"" + key + "\" is not true or false");
        out = it->get<bool>();
        return true;
    }

    bool opacityInRange(float opacity, const std::string& where) {
        if (opacity < 0 || opacity > 255) return fail(where + ": opacity outside 0..255");
        return true;
    }

    // Works in a fixed order: name, bones, movements, draw order. Movements look up bones by name
    // and size their tracks by the bone count, so the bone list must be complete by then.
    bool armature(const Json& item, ArmatureDef& def) {
        std::string where = "armature";
        if (!item.is_object()) return fail(where + " is not an object");
        if (!requiredString(item, "name", where, def.name)) return false;
        where = "armature \"" + def.name + "\"";
        const Json* bones = nullptr;
        if (!requiredArray(item, "bones", where, ArmatureLimits::kMaxBones, bones)) return false;
        for (const Json& bone : *bones) {
            if (!addBone(bone, where, def)) return false;
        }
        const Json* movements = nullptr;
        if (!requiredArray(item, "movements", where, ArmatureLimits::kMaxMovements, movements)) {
            return false;
        }
        for (const Json& movementJson : *movements) {
            MovementDef movement;
            if (!parseMovement(movementJson, where, def, movement)) return false;
            def.movements.push_back(std::move(movement));
        }
        def.drawOrder.resize(def.bones.size());
        // Starts from file order, and the stable sort keeps that order among bones of equal z.
        // Bones with z 0, 2, 0, -1 give the order 3, 0, 2, 1. The bones themselves are not moved,
        // because parents and tracks refer to them by index.
        std::iota(def.drawOrder.begin(), def.drawOrder.end(), 0);
        std::stable_sort(def.drawOrder.begin(), def.drawOrder.end(),
                         [&](int a, int b) { return def.bones[a].z < def.bones[b].z; });
        return true;
    }

    // Appends the bone only once it has passed all its checks, so its index is the count of bones
    // before it. Until the name is known, messages identify the bone by that index.
    bool addBone(const Json& item, const std::string& armatureWhere, ArmatureDef& def) {
        std::string where = armatureWhere + " bone " + std::to_string(def.bones.size());
        if (!item.is_object()) return fail(where + " is not an object");
        BoneDef bone;
        if (!requiredString(item, "name", where, bone.name)) return false;
        if (bone.name.empty()) return fail(where + ": empty name");
        where = armatureWhere + " bone \"" + bone.name + "\"";
        // Parents and tracks refer to bones by name, so a repeated name would make those
        // references ambiguous.
        if (def.boneIndex(bone.name) >= 0) return fail(where + ": duplicate name");
        std::string parent;
        if (!optionalString(item, "parent", where, parent)) return false;
        // An absent or empty parent leaves bone.parent at its default. A bone cannot name itself
        // either, as it is not in the list yet.
        if (!parent.empty()) {
            // Searching only the bones read so far is what makes "parents come first" hold.
            bone.parent = def.boneIndex(parent);
            if (bone.parent < 0) {
                return fail(where + ": parent \"" + parent + "\" is not an earlier bone");
            }
        }
        // The && chain stops at the first failure, so `error` keeps the message of that field.
        // opacityInRange has to come after the opacity has been read.
        bool ok = optionalString(item, "frame", where, bone.frame) &&
                  optionalNumber(item, "x", where, bone.x) &&
                  optionalNumber(item, "y", where, bone.y) &&
                  optionalNumber(item, "rotation", where, bone.rotation) &&
                  optionalNumber(item, "scaleX", where, bone.scaleX) &&
                  optionalNumber(item, "scaleY", where, bone.scaleY) &&
                  optionalNumber(item, "opacity", where, bone.opacity) &&
                  opacityInRange(bone.opacity, where) && optionalInt(item, "z", where, bone.z) &&
                  optionalNumber(item, "anchorX", where, bone.anchorX) &&
                  optionalNumber(item, "anchorY", where, bone.anchorY);
        if (!ok) return false;
        def.bones.push_back(std::move(bone));
        return true;
    }

    bool parseMovement(const Json& item, const std::string& armatureWhere, const ArmatureDef& def,
                       MovementDef& movement) {
        std::string where = armatureWhere + " movement " + std::to_string(def.movements.size());
        if (!item.is_object()) return fail(where + " is not an object");
        if (!requiredString(item, "name", where, movement.name)) return false;
        where = armatureWhere + " movement \"" + movement.name + "\"";
        if (!requiredNumber(item, "duration", where, movement.duration)) return false;
        // Zero is refused along with negative values, so a loaded movement has a positive length.
        // The test runs on the float, so a tiny value that narrows to zero fails as well.
        if (movement.duration <= 0) return fail(where + ": duration must be above 0");
        if (!optionalBool(item, "loop", where, movement.loop)) return false;
        // This default goes through the same lookup as a name from the file, so a movement without
        // a "tween" gets Linear.
        std::string tweenName = "linear";
        if (!optionalString(item, "tween", where, tweenName)) return false;
        if (auto tween = tweenFromName(tweenName)) {
            movement.tween = *tween;
        } else {
            // An easing we do not know yet still plays, only less smoothly.
            log("armature: [%s] %s: unknown tween \"%s\", playing it linear", fileName_.c_str(),
                where.c_str(), tweenName.c_str());
        }
        // Sized before the early return below, so there is one track for each bone even if the
        // file gives none. A bone that the file leaves out keeps an empty track.
        movement.tracks.resize(def.bones.size());
        auto tracks = item.find("tracks");
        if (tracks == item.end()) return true;
        if (!tracks->is_object()) return fail(where + ": \"tracks\" is not an object");
        for (const auto& [boneName, frames] : tracks->items()) {
            int bone = def.boneIndex(boneName);
            if (bone < 0) return fail(where + ": track for unknown bone \"" + boneName + "\"");
            std::string trackWhere = where + " track \"" + boneName + "\"";
            if (!parseTrack(frames, trackWhere, movement.duration, movement.tracks[bone])) {
                return false;
            }
        }
        return true;
    }

    // Accepts one or more key frames whose times start at 0, rise strictly and stay within the
    // duration. For a duration of 1, the times 0, 0.5, 1 pass, while 0, 0.5, 0.5 fails at key
    // frame 2.
    bool parseTrack(const Json& frames, const std::string& where, float duration,
                    std::vector<KeyFrame>& track) {
        if (!frames.is_array()) return fail(where + " is not an array");
        if (frames.empty()) return fail(where + " has no key frames");
        if (frames.size() > ArmatureLimits::kMaxKeyFrames) {
            return fail(where + " has more than " + std::to_string(ArmatureLimits::kMaxKeyFrames) +
                        " key frames");
        }
        for (const Json& item : frames) {
            std::string frameWhere = where + " key frame " + std::to_string(track.size());
            if (!item.is_object()) return fail(frameWhere + " is not an object");
            KeyFrame key;
            bool ok = requiredNumber(item, "t", frameWhere, key.t) &&
                      optionalNumber(item, "x", frameWhere, key.x) &&
                      optionalNumber(item, "y", frameWhere, key.y) &&
                      optionalNumber(item, "rotation", frameWhere, key.rotation) &&
                      optionalNumber(item, "scaleX", frameWhere, key.scaleX) &&
                      optionalNumber(item, "scaleY", frameWhere, key.scaleY) &&
                      optionalNumber(item, "opacity", frameWhere, key.opacity) &&
                      (!key.opacity || opacityInRange(*key.opacity, frameWhere));
            if (!ok) return false;
            // key.frame is assigned only if the key exists, so an absent "frame" stays distinct
            // from an empty one. Armature::draw skips a bone whose frame name is empty.
            if (item.contains("frame")) {
                std::string frame;
                if (!optionalString(item, "frame", frameWhere, frame)) return false;
                key.frame = std::move(frame);
            }
            // Together with the rising order checked next, this also rules out negative times.
            if (track.empty() && key.t != 0) return fail(frameWhere + ": the first must be at 0");
            if (!track.empty() && key.t <= track.back().t) {
                return fail(frameWhere + ": times must ascend");
            }
            if (key.t > duration) return fail(frameWhere + ": later than the duration");
            track.push_back(std::move(key));
        }
        return true;
    }
};

}  // namespace

std::optional<Tween> tweenFromName(std::string_view name) {
    for (const TweenName& entry : kTweenNames) {
        if (entry.name == name) return entry.tween;
    }
    return std::nullopt;
}

// Maps a movement's progress f, from 0 to 1, to an eased fraction; the curves start at 0 and end
// at 1, apart from float rounding. f is not clamped here.
float applyTween(Tween tween, float f) {
    constexpr float kPi = 3.14159265358979f;
    switch (tween) {
        case Tween::Linear:
            return f;
        case Tween::SineIn:
            return 1 - std::cos(f * kPi / 2);
        case Tween::SineOut:
            return std::sin(f * kPi / 2);
        case Tween::SineInOut:
            return (1 - std::cos(kPi * f)) / 2;
        case Tween::QuadInOut:
            // Two parabolas that meet at 0.5: 0.25 gives 0.125 and 0.75 gives 0.875.
            return f < 0.5f ? 2 * f * f : 1 - 2 * (1 - f) * (1 - f);
        case Tween::BackOut: {
            constexpr float kOvershoot = 1.70158f;
            float g = f - 1;
            // Runs past the target before settling: at f = 0.5, g is -0.5 and the result is about
            // 1.088, with a peak near 1.1. Code that blends with this fraction must accept values
            // above 1.
            return 1 + g * g * ((kOvershoot + 1) * g + kOvershoot);
        }
    }
    // Reached only for a Tween value without a case above, which then plays as linear.
    return f;
}

// Scans the bones held so far, and the loader calls it while the list is still growing. It returns
// -1 for an unknown name, so test the result before using it as an index.
int ArmatureDef::boneIndex(std::string_view boneName) const {
    for (size_t i = 0; i < bones.size(); ++i) {
        if (bones[i].name == boneName) return static_cast<int>(i);
    }
    return -1;
}

// The loader does not refuse repeated movement names; the first one wins here, and later ones can
// be reached only by index.
int ArmatureDef::movementIndex(std::string_view movementName) const {
    for (size_t i = 0; i < movements.size(); ++i) {
        if (movements[i].name == movementName) return static_cast<int>(i);
    }
    return -1;
}

// The pointer refers to an element of `armatures`, so it dangles once that vector reallocates or
// is destroyed.
const ArmatureDef* ArmatureData::find(std::string_view armatureName) const {
    for (const ArmatureDef& def : armatures) {
        if (def.name == armatureName) return &def;
    }
    return nullptr;
}

// The two cheap checks on the raw text run first, so an oversized or deeply nested input is
// refused before memory is spent on its tree.
std::optional<ArmatureData> parseArmatureData(std::string_view json, const std::string& fileName) {
    if (json.size() > ArmatureLimits::kMaxFileBytes) {
        log("armature: [%s] larger than %zu bytes", fileName.c_str(),
            ArmatureLimits::kMaxFileBytes);
        return std::nullopt;
    }
    if (jsonNestsDeeperThan(json, kMaxNesting)) {
        log("armature: [%s] nested deeper than %d levels", fileName.c_str(), kMaxNesting);
        return std::nullopt;
    }
    // With exceptions turned off, malformed text yields a discarded value, which must be tested
    // before the document is used.
    Json root = Json::parse(json.begin(), json.end(), nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) {
        log("armature: [%s] is not valid JSON", fileName.c_str());
        return std::nullopt;
    }
    Loader loader(fileName);
    ArmatureData data;
    if (!loader.armatureData(root, data)) {
        log("armature: [%s] %s", fileName.c_str(), loader.error.c_str());
        return std::nullopt;
    }
    return data;
}

std::optional<ArmatureData> loadArmatureFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        log("armature: [%s] cannot be opened", path.c_str());
        return std::nullopt;
    }
    std::string text;
    // Reading one byte past the cap is enough to know the file is too large.
    text.resize(ArmatureLimits::kMaxFileBytes + 1);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer makes the read stop early, and gcount tells how many bytes
    // arrived. Trimming to that drops the zero padding, which would otherwise follow the JSON. An
    // empty file becomes an empty text and is reported as invalid JSON.
    text.resize(static_cast<size_t>(in.gcount()));
    return parseArmatureData(text, path);
}

}  // namespace engine
