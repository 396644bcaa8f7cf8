#pragma once
/// The screen tour's shared pieces. A stop brings the running game from where the previous stop left it
/// to one screen or pop-up and names the picture; the runner saves it at each frame size. A new screen is
/// one function here plus one line in the tour's list (game_tour.cpp).
#include "tests/support/engine_driver.h"

#include <string>

namespace engine {
class Image;
class Node;
} // namespace engine

namespace tour {

/// The game as the tour drives it: the engine driver and a few shortcuts over it.
class Session {
public:
    explicit Session(testing_support::EngineDriver& driver) : _driver(driver) {}

    testing_support::EngineDriver& driver() { return _driver; }
    void advance(float seconds) { _driver.advance(seconds); }
    /// The first node of that name in the running scene, or null.
    engine::Node* find(const std::string& name) const;
    /// Taps the centre of the named node; false (with a line on stderr) when there is none.
    bool tapNode(const std::string& name);

private:
    testing_support::EngineDriver& _driver;
};

/// False (with a line on stderr per button) when a shown button of a button bar on the running scene is
/// off screen or under the coin and heart counter.
bool barButtonsClear(const std::string& stop, int width, int height);
/// False (with a line on stderr per fault) when a button or check box in play on the running scene (not
/// behind a pop-up's shade, not in a scroll view) is partly off screen or lies on another one.
bool controlsClear(const std::string& stop, int width, int height);
/// False (with a line on stderr per fault) when, on a dress-up room or the airport, the category column,
/// the item shelf, a tab's "new" mark, the item cells or the airport's question cover what they must not.
bool dressLayoutClear(const std::string& stop, int width, int height);

/// False (with a line on stderr per fault) when a tool that shows on the running scene is partly off
/// screen, or the item panel or one of its item cells runs past the visible area.
bool trayClear(const std::string& stop, int width, int height);

/// False (with a line on stderr per edge) when an outer row or column of the frame is mostly the black
/// that the frame is cleared to: a band that the background and the scenery leave uncovered.
bool frameCovered(const std::string& stop, const engine::Image& frame);

/// A stop of the tour: brings the game to its screen and answers false when it cannot.
using Stop = bool (*)(Session&);

// The application shell.
bool splash(Session& session);
bool loadingLayer(Session& session);
bool yesNoDialog(Session& session);

// The shared framework: item column, button bar with photo mode, photo preview, guide.
bool itemGrid(Session& session);
bool buttonBar(Session& session);
bool buttonBarFoldOpen(Session& session);
bool buttonBarPreview(Session& session);
bool photoPreview(Session& session);
bool shareReward(Session& session);
bool mapButtonBar(Session& session);
bool tutorialGuide(Session& session);

// The economy: counter, collectables, reward pop-up, level-up gifts, daily bonus, free store.
bool coinCounter(Session& session);
bool collectables(Session& session);
bool rewardCoins(Session& session);
bool rewardItemCard(Session& session);
bool levelUpGifts(Session& session);
bool levelUpGiftsOpen(Session& session);
bool dailyBonus(Session& session);
bool freeStore(Session& session);
bool freeStoreButton(Session& session);

// The chocolate kitchen: cooking.
bool kitchenIngredient(Session& session);
bool kitchenPour(Session& session);
bool kitchenStir(Session& session);
bool kitchenSpoon(Session& session);
bool kitchenDone(Session& session);
// The chocolate kitchen: decorating, entered from the finished kitchen.
bool diyShapes(Session& session);
bool diyFill(Session& session);
bool diyDecorate(Session& session);
bool diyBox(Session& session);
bool diyRibbon(Session& session);
bool diyClosed(Session& session);
bool diyPreview(Session& session);
bool diyReward(Session& session);

// The home screen, the town map and its side screens.
bool homeScreen(Session& session);
bool mapGenderQuestion(Session& session);
bool mapGenderChosen(Session& session);
bool mapAgeQuestion(Session& session);
bool phoneCallRinging(Session& session);
bool phoneCallTalking(Session& session);
bool phoneCallAside(Session& session);
bool townMap(Session& session);
bool mapMessages(Session& session);
bool mapSettings(Session& session);
bool rateUsPrompt(Session& session);

// The spa: the spa, then each page before and after its tools are used.
bool spa(Session& session);
bool spaPage1Before(Session& session);
bool spaPage1After(Session& session);
bool spaPage2Before(Session& session);
bool spaPage2After(Session& session);
bool spaPage3Before(Session& session);
bool spaPage3After(Session& session);
bool spaPage4Before(Session& session);
bool spaPage4After(Session& session);
bool spaPage5Before(Session& session);
bool spaPage5After(Session& session);
bool spaPage6Before(Session& session);
bool spaPage6After(Session& session);
bool spaPage7Before(Session& session);
bool spaPage7After(Session& session);
bool spaPage8Before(Session& session);
bool spaPage8After(Session& session);
bool spaPage9Before(Session& session);
bool spaPage9After(Session& session);
bool spaPage10Before(Session& session);
bool spaPage10After(Session& session);
// The make-up table: the table, then each page before and after its first tool is used.
bool makeUpTable(Session& session);
bool makeUpPage1Before(Session& session);
bool makeUpPage1After(Session& session);
bool makeUpPage2Before(Session& session);
bool makeUpPage2After(Session& session);
bool makeUpPage3Before(Session& session);
bool makeUpPage3After(Session& session);
bool makeUpPage4Before(Session& session);
bool makeUpPage4After(Session& session);
bool makeUpPage5Before(Session& session);
bool makeUpPage5After(Session& session);
bool makeUpPage6Before(Session& session);
bool makeUpPage6After(Session& session);
bool makeUpPage7Before(Session& session);
bool makeUpPage7After(Session& session);
bool makeUpPage8Before(Session& session);
bool makeUpPage8After(Session& session);
bool makeUpPage9Before(Session& session);
bool makeUpPage9After(Session& session);
bool makeUpPage10Before(Session& session);
bool makeUpPage10After(Session& session);
bool makeUpPage11Before(Session& session);
bool makeUpPage11After(Session& session);
bool makeUpPage12Before(Session& session);
bool makeUpPage12After(Session& session);
// The dress-up rooms and the airport.
bool dressUpRoom(Session& session);
bool dressUpDressGrid(Session& session);
bool dressUpTopAgain(Session& session);
bool dressManRoom(Session& session);
bool airportPicker(Session& session);
bool airportTooFewCoins(Session& session);
bool airportPhotoSet(Session& session);
bool airportPhoto(Session& session);

} // namespace tour
