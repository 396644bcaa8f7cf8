#pragma once
/// Checks the files a layout names (pictures, fonts, sounds, particle and skeleton files) before they are
/// loaded, so that each missing one costs exactly one "missing asset" log line per load, naming the layout,
/// the file and what it was for; the node is then built without it.
#include <set>
#include <string>

namespace engine {

class LayoutAssets {
public:
    /// `caller` names the loading function in log lines; `layoutPath` is the file being loaded.
    LayoutAssets(const char* caller, std::string layoutPath);

    /// True when the name is a file on the search paths, a frame in the sprite-frame cache or a texture
    /// cached under that name.
    bool picture(const std::string& name, const char* purpose);
    /// True when the name is a file on the search paths.
    bool file(const std::string& name, const char* purpose);
    /// A picture name is a file when that exists, else a loaded sprite frame.
    static bool isSpriteFrame(const std::string& name);

    const char* caller() const { return _caller; }
    const std::string& layoutPath() const { return _layoutPath; }
    size_t missingCount() const { return _reported.size(); }

private:
    bool report(const std::string& name, const char* purpose);

    const char* _caller;
    std::string _layoutPath;
    std::set<std::string> _reported;
};

} // namespace engine
