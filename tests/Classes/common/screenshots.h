#pragma once
// Screenshots that the screen tests take for a person to look at. Nothing reads their pixels, so they are
// drawn and written only when GAME_TEST_SHOTS names a folder: <folder>/<screen>/<name>.png. Without it a
// shot costs nothing, which keeps the walkthroughs at large frames quick.
#include "tests/support/engine_driver.h"

#include <string>

namespace game_test {

/// Saves the running scene as <GAME_TEST_SHOTS>/<screen>/<name>.png; does nothing (draws nothing) when
/// the variable is unset or empty.
void saveShot(testing_support::EngineDriver& driver, const std::string& screen, const std::string& name);

} // namespace game_test
