#pragma once
// The steps of the game's launch that a screen test repeats without launching the game: a private folder
// in place of the phone's data folder, the built asset pack on the game's search paths, the design size
// of the frame's shape and the item table. Each step works on the engine's and the game's singletons; the
// test owns the folder and removes it when it ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <tuple>

namespace testing_support {
class EngineDriver;
} // namespace testing_support

namespace game_test {

/// A new empty folder below the temporary directory, named <prefix>-<process id>-<count>.
std::filesystem::path makePrivateFolder(const std::string& prefix);

/// Reads assets from the pack named by GAME_ASSETS on the game's search paths (after the folder itself
/// when folderFirst, so that files a test writes there stand in for the pack's), writes into the folder
/// and keeps the saved settings in its settings.json. Fails the test fatally when GAME_ASSETS is unset.
void useAssetPack(const std::filesystem::path& folder, bool folderFirst = false);

/// The launch's resolution step: a design size of the frame's shape, at least 640 x 960, for the director
/// and the game's SCREEN_SIZE.
void useLaunchDesignSize();

/// Loads the item table as the launch does.
void loadItemTable();

/// Starts the run state afresh, as a new game has it: no dressed models, no painted face, no choices
/// and no latest item, mode 1.
void startFreshRun();

/// Ends a test of the dress-up story's screens: drops the reward listeners and the run state's dressed
/// models and painted face, then the driver (and the engine with it), the armature data and the search
/// paths, and removes the private folder.
void endDressedScreenTest(std::unique_ptr<testing_support::EngineDriver>& driver,
                          const std::filesystem::path& folder);

/// The phone frames that the screen tests play at, as (width, height) test parameters: the design size
/// itself and two tall phones of higher density.
inline auto phoneFrameSizes() {
    return ::testing::Values(std::make_tuple(640, 960), std::make_tuple(1080, 1920),
                             std::make_tuple(1536, 2048));
}

} // namespace game_test
