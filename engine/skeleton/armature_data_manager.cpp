/*
 * Keeps loaded armature files in a list ordered by time of adding and finds armatures by searching
 * it from the newest end. Files are identified by their exact path string, and lookups return
 * pointers borrowed from the stored data.
 */
#include "engine/skeleton/armature_data_manager.h"

#include "engine/core/log.h"

#include <algorithm>

namespace engine {

ArmatureDataManager& ArmatureDataManager::getInstance() {
    static ArmatureDataManager* store = new ArmatureDataManager(); // lives as long as the process
    return *store;
}

bool ArmatureDataManager::addArmatureFileInfo(const std::string& path) {
    // A path already stored is not read again; to pick up a changed file, remove it first.
    if (hasArmatureFileInfo(path))
        return true;
    RefPtr<ArmatureFileData> data = ArmatureFileData::load(path);
    if (!data)
        return false;
    _files.push_back({path, data});
    return true;
}

void ArmatureDataManager::removeArmatureFileInfo(const std::string& path) {
    std::erase_if(_files, [&](const Entry& e) { return e.path == path; });
}

bool ArmatureDataManager::hasArmatureFileInfo(const std::string& path) const {
    return std::any_of(_files.begin(), _files.end(), [&](const Entry& e) { return e.path == path; });
}

ArmatureFileData* ArmatureDataManager::findFileWithArmature(const std::string& armatureName) const {
    // If files A and B, added in that order, both define "hero", B answers; removing B brings A's
    // back.
    for (auto it = _files.rbegin(); it != _files.rend(); ++it)
        if (it->data->findArmature(armatureName))
            return it->data.get();
    return nullptr;
}

const ArmatureData* ArmatureDataManager::getArmatureData(const std::string& armatureName) const {
    ArmatureFileData* file = findFileWithArmature(armatureName);
    return file ? file->findArmature(armatureName) : nullptr;
}

void ArmatureDataManager::removeAll() {
    _files.clear();
}

} // namespace engine
