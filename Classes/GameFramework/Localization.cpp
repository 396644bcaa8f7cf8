/*
 * Works out an ordered list of resource folders from the frame size, RESOLUTION_TYPE and the
 * language code, and installs it in the engine's file utilities. Constructing the singleton
 * already does this, so the first getInstance() replaces the engine's search paths, and the
 * resolution type must be settled before it. The other two methods derive further paths from the
 * stored list without changing it.
 */
#include "GameFramework/Localization.h"

#include "GameFramework/GameResolution.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/io/file_utils.h"
#include "engine/scene/director.h"

namespace gameFramework {

namespace {

constexpr float HD_FRAME_EDGE = 2048;
constexpr const char* FONTS_ENTRY = "fonts";
constexpr const char* BASE_PATH = "res";

std::string languageCode() {
    const engine::Application* app = engine::Application::getInstance();
    return app ? app->getCurrentLanguageCode() : std::string();
}

} // namespace

Localization::Localization() {
    _searchPath = BASE_PATH;
    _defaultPath = "res-normal";
    _initSearchPath();
}

void Localization::_initSearchPath() {
    // Started afresh because the steps below append to it; otherwise a second run would turn
    // "res-normal-en" into "res-normal-en-normal-en".
    _searchPath = BASE_PATH;
    _searchPaths.clear();
    const engine::Size frame = engine::Director::getInstance()->getFrameSize();
    std::string hdDefaultPath;
    std::string normalSpecialPath;
    if ((frame.width >= HD_FRAME_EDGE || frame.height >= HD_FRAME_EDGE) && RESOLUTION_TYPE == 1) {
        _searchPath += "-hd";
        // Copied before the language suffix is added, so that "res-hd" itself stays in the list as
        // the fallback behind "res-hd-en".
        hdDefaultPath = _searchPath;
        normalSpecialPath = _defaultPath;
    } else {
        _searchPath += "-normal";
    }
    const std::string code = languageCode();
    engine::log("Localization::_initSearchPath() pLanuageCode =  %s", code.c_str());
    if (!code.empty()) {
        _searchPath += "-" + code;
        _searchPaths.push_back(_searchPath);
    }
    if (!normalSpecialPath.empty())
        normalSpecialPath += "-" + code;
    engine::log("Localization::_initSearchPath() searchPath =  %s", _searchPath.c_str());
    if (!hdDefaultPath.empty()) {
        engine::log("Localization::_initSearchPath() hdDefaultLanuagePath = %s", hdDefaultPath.c_str());
        _searchPaths.push_back(hdDefaultPath);
    }
    if (!normalSpecialPath.empty()) {
        engine::log("Localization::_initSearchPath() normalSpecialLanguagePath = %s",
                    normalSpecialPath.c_str());
        _searchPaths.push_back(normalSpecialPath);
    }
    engine::log("Localization::_initSearchPath() m_sDefaultPath = %s", _defaultPath.c_str());
    // The general folders come last, behind the specific ones. For "en" in the doubled space the
    // list is res-hd-en, res-hd, res-normal-en, res-normal, fonts; otherwise it is res-normal-en,
    // res-normal, fonts.
    _searchPaths.push_back(_defaultPath);
    _searchPaths.push_back(FONTS_ENTRY);
    engine::FileUtils::getInstance().setSearchPaths(_searchPaths);
}

void Localization::setSearchPaths(const std::vector<std::string>& subdirectories) {
    std::vector<std::string> paths;
    for (const std::string& entry : _searchPaths) {
        if (entry == FONTS_ENTRY)
            continue;
        // The inner loop keeps all subdirectories of a preferred folder ahead of the next
        // folder's. No separator is inserted, so each subdirectory must bring its own leading
        // slash: "res-normal" and "/ui" give "res-normal/ui".
        for (const std::string& sub : subdirectories) {
            const std::string path = entry + sub;
            engine::log("Localization::_initSearchPath() paths = %s", path.c_str());
            paths.push_back(path);
        }
    }
    engine::FileUtils::getInstance().setSearchPaths(paths);
}

// The added paths go to the engine alone, so getSearchPaths() does not list them and a later
// setSearchPaths() builds its list without them.
void Localization::addSearchPath(const std::string& subdirectory) {
    for (const std::string& entry : _searchPaths)
        if (entry != FONTS_ENTRY)
            engine::FileUtils::getInstance().addSearchPath(entry + subdirectory);
}

} // namespace gameFramework
