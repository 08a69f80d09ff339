// The newest unusable asset file.
#include "engine/core/AssetFailures.h"

namespace engine {
namespace {

std::string& newest() {
    static std::string name;
    return name;
}

}  // namespace

void noteUnusableAsset(const std::string& name) {
    newest() = name;
}

const std::string& lastUnusableAsset() {
    return newest();
}

void forgetUnusableAssets() {
    newest().clear();
}

}  // namespace engine
