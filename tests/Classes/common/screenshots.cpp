/*
 * Builds the path of a shot from an environment variable read afresh on each call, creates the
 * folders it lacks and has the driver write the PNG.
 */
#include "tests/Classes/common/screenshots.h"

#include <cstdlib>
#include <filesystem>

namespace game_test {

void saveShot(testing_support::EngineDriver& driver, const std::string& screen, const std::string& name) {
    const char* folder = std::getenv("GAME_TEST_SHOTS");
    if (!folder || !*folder)
        return;
    const std::filesystem::path dir = std::filesystem::path(folder) / screen;
    std::filesystem::create_directories(dir);
    driver.saveScreenshot((dir / (name + ".png")).string());
}

} // namespace game_test
