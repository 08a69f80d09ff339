// Armature data by name: each registration brings a frame sheet (picture and property list)
// and an armature JSON file; armature nodes are then created by the armature's name.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/media/ArmatureData.h"

namespace engine {

class ArmatureDataManager {
  public:
    static ArmatureDataManager& shared();
    ArmatureDataManager(const ArmatureDataManager&) = delete;
    ArmatureDataManager& operator=(const ArmatureDataManager&) = delete;

    // Registers the sheet's frames (drawn from `image`) and every armature of the JSON file,
    // all names resolved through FileUtils. A file registered before is not read again. False
    // (logged) when the sheet or the JSON cannot be loaded; armatures already registered stay.
    bool addArmatureFileInfo(const std::string& image, const std::string& plist,
                             const std::string& json);
    // nullptr when no registered file holds the armature.
    std::shared_ptr<const ArmatureDef> getArmature(const std::string& name) const;
    // Forgets every armature (the sprite frames stay in the frame cache).
    void removeAll();

  private:
    ArmatureDataManager() = default;
    std::map<std::string, std::shared_ptr<const ArmatureDef>> armatures_;
    std::set<std::string> loadedFiles_;
};

}  // namespace engine
