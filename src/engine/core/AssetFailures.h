// The asset files found missing or unusable, so a screen that cannot be built can name the
// file that stopped it. Loaders note a file on the main thread when they give up on it, after
// their log line.
#pragma once

#include <string>

namespace engine {

void noteUnusableAsset(const std::string& name);
// The newest one noted; "" when none has been since the last forget.
const std::string& lastUnusableAsset();
void forgetUnusableAssets();

}  // namespace engine
