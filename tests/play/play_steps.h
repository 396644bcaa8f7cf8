#pragma once
/// The steps of the play-through, each a part of the game played by touch from where the previous step
/// left it. A step checks with gtest assertions; after a fatal failure the launch stops.
#include "tests/play/player.h"
#include "tests/support/node_query.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

/// Runs a step or a helper with assertions; a fatal failure in it ends the calling function too.
#define PLAY_ASSERT(call)                                                                                    \
    do {                                                                                                     \
        call;                                                                                                \
        if (::testing::Test::HasFatalFailure())                                                              \
            return;                                                                                          \
    } while (0)

namespace play {

/// What the first launch ended with, handed to the restart in a file beside the data folder.
struct Progress {
    int coins = 0;
    int hearts = 0;
    int level = 0;
    /// Ids of the coin-locked items that were bought.
    std::vector<std::string> bought;
    /// The virtual clock when the first launch ended, in milliseconds.
    long long clockMs = 0;
};

/// The two launches: a fresh save on folder/data, and a restart on it.
void playFirstLaunch(const std::filesystem::path& folder);
void playRestart(const std::filesystem::path& folder);

// ---- the home screen, the town map and the first-run questions (home_map_steps.cpp) ------------------
void splashToHome(Player& player);
void homeToMap(Player& player);
void firstRunQuestions(Player& player);
/// Scrolls the town by drags until the building is in view, taps it and waits for its game to run.
void enterBuilding(Player& player, int building);
/// Takes the daily bonus, a reward pop-up or the level-up gifts when one is open on the screen.
void takeOpenRewards(Player& player);

// ---- the games (game_steps.cpp) ----------------------------------------------------------------------
void spa(Player& player);
void makeUp(Player& player);
void girlsRoom(Player& player, std::vector<std::string>& bought);
/// On a restart: the girl's room still has the bought top, free.
void girlsRoomAgain(Player& player);
void boysRoom(Player& player);
void cooking(Player& player);
void decorating(Player& player);
void airport(Player& player, const std::filesystem::path& dataDir);
/// Leaves a game scene for the town map with its map button.
void gameToMap(Player& player);

/// The running scene's top layer of type T, or null.
template <class T> T* screen(Player& player) {
    return testing_support::firstChildOfType<T>(player.find(""));
}

} // namespace play
