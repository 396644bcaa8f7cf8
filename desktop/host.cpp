#include "desktop/host.h"

#include "desktop/game_window.h"
#include "desktop/host_java_vm.h"
#include "desktop/host_paths.h"
#include "desktop/java_services.h"
#include "desktop/main_loop.h"
#include "engine/audio/audio_engine.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/io/file_utils.h"
#include "engine/io/settings_store.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "platform/java_vm.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

namespace desktop {

namespace {

constexpr const char* WINDOW_TITLE = "Makeover Game";
constexpr const char* JAVA_ENTRY_CLASS = "org/makeover/game/GameLibrary";
constexpr const char* JAVA_ENTRY_METHOD = "start";

/// Where the game's parts and files are, resolved and checked before anything starts.
struct HostPaths {
    std::string assetsDir;
    std::string dataDir;
    std::string classPath;
    std::string libraryDir;
};

/// SDL's video and event subsystems for the life of the host. SDL also turns SIGINT and SIGTERM into a
/// quit event, which ends the loop like closing the window.
class SdlVideo {
public:
    bool start(std::string& error) {
        _started = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
        if (!_started)
            error = std::string("cannot use the display: ") + SDL_GetError();
        return _started;
    }
    ~SdlVideo() {
        if (_started)
            SDL_Quit();
    }

private:
    bool _started = false;
};

/// Sound stops and saved settings reach the disk before SDL shuts down.
struct AudioAndSettingsShutdown {
    ~AudioAndSettingsShutdown() {
        engine::SettingsStore& settings = engine::SettingsStore::getInstance();
        settings.flush();
        settings.sync();
        engine::AudioEngine::getInstance().end();
    }
};

/// The director's scenes and GL objects go before the context that holds them; the texture loader's
/// context first, so that the textures it made last go with the rest.
struct DirectorReset {
    ~DirectorReset() {
        engine::TextureCache::getInstance().setLoaderContext(nullptr);
        engine::Director::getInstance()->reset();
    }
};

void fail(const std::string& programName, const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", programName.c_str(), message.c_str());
}

bool isDirectory(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

/// Fills paths; on failure returns the exit code and writes why.
int resolvePaths(const HostOptions& options, const std::string& programName, HostPaths& paths) {
    const std::string exeDir = executableDir();
    if (exeDir.empty()) {
        fail(programName, "cannot find the program's own folder (/proc/self/exe)");
        return EXIT_RUNTIME_FAILURE;
    }
    if (!options.assetsDir.empty()) {
        if (!isDirectory(options.assetsDir)) {
            fail(programName, "--assets: '" + options.assetsDir + "' is not a folder");
            return EXIT_BAD_OPTIONS;
        }
        paths.assetsDir = options.assetsDir;
    } else {
        paths.assetsDir = defaultAssetsDir(exeDir);
        // The game still starts; what it cannot load it reports itself.
        if (!isDirectory(paths.assetsDir))
            fail(programName,
                 "warning: no asset pack at '" + paths.assetsDir + "' (build the 'assets' target)");
    }

    paths.dataDir = options.dataDir.empty() ? defaultDataDir(std::getenv("XDG_DATA_HOME"), homeDir().c_str())
                                            : options.dataDir;
    if (paths.dataDir.empty()) {
        fail(programName, "no folder for saved files: set HOME or XDG_DATA_HOME, or pass --data-dir");
        return EXIT_RUNTIME_FAILURE;
    }
    std::error_code error;
    std::filesystem::create_directories(paths.dataDir, error);
    if (error || !isDirectory(paths.dataDir)) {
        fail(programName, "cannot make the folder for saved files '" + paths.dataDir +
                              "': " + (error ? error.message() : "a file is in the way"));
        return EXIT_RUNTIME_FAILURE;
    }

    paths.classPath = javaClassPath(exeDir);
    if (!std::filesystem::is_regular_file(paths.classPath, error)) {
        fail(programName, "the Java side is missing: no '" + paths.classPath + "'");
        return EXIT_RUNTIME_FAILURE;
    }
    // The Java side must load the very library this process already holds, or there would be two games.
    paths.libraryDir = libraryDirOf(reinterpret_cast<const void*>(&createGameApplication));
    if (paths.libraryDir.empty()) {
        fail(programName, "cannot find the folder of the game library");
        return EXIT_RUNTIME_FAILURE;
    }
    return EXIT_OK;
}

std::string withSlash(std::string path) {
    if (path.empty() || path.back() != '/')
        path += '/';
    return path;
}

bool checkJniRequested() {
    const char* value = std::getenv("MAKEOVER_CHECK_JNI");
    return value && std::strcmp(value, "1") == 0;
}

} // namespace

int runHost(const HostOptions& options, const std::string& programName) {
    std::string logWarning;
    engine::setLogEchoPriority(resolveLogLevel(options, std::getenv(LOG_LEVEL_VARIABLE), logWarning));
    if (!logWarning.empty())
        fail(programName, "warning: " + logWarning);
    if (!displayNamedInEnvironment()) {
        fail(programName, "no display: neither DISPLAY nor WAYLAND_DISPLAY is set");
        return EXIT_RUNTIME_FAILURE;
    }
    HostPaths paths;
    if (int code = resolvePaths(options, programName, paths); code != EXIT_OK)
        return code;

    std::string error;
    SdlVideo video;
    AudioAndSettingsShutdown audioAndSettingsShutdown;
    if (!video.start(error)) {
        fail(programName, error);
        return EXIT_RUNTIME_FAILURE;
    }
    int width = options.width.value_or(0), height = options.height.value_or(0);
    if (!options.width)
        GameWindow::defaultSize(width, height);
    std::unique_ptr<GameWindow> window = GameWindow::open(WINDOW_TITLE, width, height, error);
    if (!window) {
        fail(programName, error);
        return EXIT_RUNTIME_FAILURE;
    }

    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setDefaultResourceRootPath(withSlash(paths.assetsDir));
    files.setWritablePath(withSlash(paths.dataDir));

    JavaVmSettings vmSettings{paths.classPath, paths.libraryDir, paths.dataDir, checkJniRequested()};
    std::unique_ptr<HostJavaVm> vm = HostJavaVm::start(vmSettings, error);
    if (!vm || !vm->callStaticVoid(JAVA_ENTRY_CLASS, JAVA_ENTRY_METHOD, error)) {
        fail(programName, error);
        return EXIT_RUNTIME_FAILURE;
    }
    if (gameJavaVM() != vm->vm()) {
        fail(programName,
             "the Java side loaded another copy of the game library than '" + paths.libraryDir + "'");
        return EXIT_RUNTIME_FAILURE;
    }

    // The Java side's services hand themselves to the game's bridges before the launch uses them; saved
    // photos go under --data-dir when one is given, else to the user's pictures folder.
    const std::string picturesDir = options.dataDir.empty() ? "" : paths.dataDir + "/Pictures";
    if (!startJavaServices(vm->env(), picturesDir, paths.assetsDir, error)) {
        fail(programName, error);
        return EXIT_RUNTIME_FAILURE;
    }

    std::unique_ptr<engine::Application> application(createGameApplication());
    if (!application) {
        fail(programName, "the game made no application");
        return EXIT_RUNTIME_FAILURE;
    }
    engine::Director& director = *engine::Director::getInstance();
    DirectorReset resetDirectorOnExit;
    int frameW = 0, frameH = 0;
    window->drawableSize(frameW, frameH);
    director.setFrameSize(float(frameW), float(frameH));
    if (!director.initGL()) {
        fail(programName, "the engine cannot set up OpenGL ES");
        return EXIT_RUNTIME_FAILURE;
    }
    if (!application->applicationDidFinishLaunching()) {
        fail(programName, "the game failed to launch");
        return EXIT_RUNTIME_FAILURE;
    }

    MainLoop loop(*window, *application, director);
    // The texture loader's context once the first frame shows (the splash needs none). Without one,
    // textures are all made on the engine thread: slower to switch screens, but the same game.
    bool contextLost = false;
    loop.afterFirstFrame([&] {
        std::string loaderError;
        if (std::unique_ptr<engine::LoaderGLContext> loader = window->makeLoaderContext(loaderError)) {
            engine::TextureCache::getInstance().setLoaderContext(std::move(loader));
            return;
        }
        engine::logPrint(engine::LogPriority::Warn, "host", "%s", loaderError.c_str());
        if (!window->makeCurrent()) {
            error = std::string("the window's OpenGL ES context is lost: ") + SDL_GetError();
            contextLost = true;
            director.end();
        }
    });
    loop.run();
    if (contextLost) {
        fail(programName, error);
        return EXIT_RUNTIME_FAILURE;
    }
    return EXIT_OK;
}

} // namespace desktop
