#pragma once
/// Builds the asset search paths that prefer a resolution- and language-specific resource folder
/// (res-normal-en, then res-normal, then fonts; res-hd-... first on doubled-resolution tablets) and hands
/// them to the engine's file utilities. The game's launch uses plain search paths instead; this is the
/// framework's alternative. A process-wide singleton. Engine thread only.
#include "GameFramework/SingleTon.h"

#include <string>
#include <vector>

namespace gameFramework {

class Localization : public SingleTon<Localization> {
public:
    /// Rebuilds the list from the frame size, RESOLUTION_TYPE and the language, and installs it.
    void _initSearchPath();
    /// Replaces the engine's search paths with entry + subdirectory for every entry but "fonts".
    void setSearchPaths(const std::vector<std::string>& subdirectories);
    /// Appends entry + subdirectory for every entry but "fonts" to the engine's search paths.
    void addSearchPath(const std::string& subdirectory);
    const std::vector<std::string>& getSearchPaths() const { return _searchPaths; }

protected:
    Localization();
    friend class SingleTon<Localization>;

private:
    std::string _searchPath = "res";
    std::string _defaultPath = "res-normal";
    std::vector<std::string> _searchPaths;
};

} // namespace gameFramework
