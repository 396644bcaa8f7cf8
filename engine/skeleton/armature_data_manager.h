#pragma once
/// The store of armature files: adding a file loads its data and pictures once; armatures are then made by
/// name from any file in the store. The store holds one reference to each file's data; removing the file
/// drops that reference only, so armatures made earlier keep their data and textures until they go.
/// Engine thread only.
#include "engine/core/ref.h"
#include "engine/skeleton/armature_data.h"

#include <string>
#include <vector>

namespace engine {

class ArmatureDataManager {
public:
    static ArmatureDataManager& getInstance();

    /// Loads the file when it is not in the store yet. False (one log line) when it is missing or malformed.
    bool addArmatureFileInfo(const std::string& path);
    /// Forgets the file. Live armatures keep what they use.
    void removeArmatureFileInfo(const std::string& path);
    bool hasArmatureFileInfo(const std::string& path) const;
    /// The file data holding the armature of that name (the latest added file wins), or null.
    ArmatureFileData* findFileWithArmature(const std::string& armatureName) const;
    const ArmatureData* getArmatureData(const std::string& armatureName) const;
    /// Drops every file.
    void removeAll();

private:
    ArmatureDataManager() = default;
    struct Entry {
        std::string path;
        RefPtr<ArmatureFileData> data;
    };
    std::vector<Entry> _files; // in the order added
};

} // namespace engine
