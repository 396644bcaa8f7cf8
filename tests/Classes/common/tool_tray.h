#pragma once
// One finger on a decorating screen (make-up, spa, chocolate): where the tray's tools, the bar's buttons
// and the model's bones are on screen, and the moves that carry a tool out of the tray and over the model,
// on the engine driver's virtual clock. The screen owns every node; the caller keeps where its finger is.
#include "engine/core/types.h"
#include "tests/support/engine_driver.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Armature;
} // namespace engine
class Tool;
class ToolPageControl;
class UIButtonLayer;

class TBXAdapter;

namespace game_test {

/// World centre of the tool's picture in the tray.
engine::Vec2 toolCentre(Tool* tool);
/// World centre of the bar's button of that name; the origin when there is none.
engine::Vec2 buttonCentre(UIButtonLayer* bar, const std::string& name);
/// World position of a bone's origin (its picture's centre); the origin when there is no such bone.
engine::Vec2 boneWorld(engine::Armature* model, const std::string& bone);
/// The alpha of each pixel of the bone's paint canvas, read back; none when the bone shows no canvas.
std::vector<uint8_t> canvasAlphas(engine::Armature* model, const std::string& bone);
/// The centre of cell (col, row) of the coverage grid over the girl's face (the face tools' rectangle).
engine::Vec2 faceCell(int col, int row);

/// Expects the tool's tray picture to be centred inside the visible frame, across and above its bottom
/// edge; a failure names the page and the place.
void expectToolOnScreen(Tool* tool, int page, int place);

/// Taps the bar's next button and waits for the page to turn; fails the test when there is none.
void nextPage(testing_support::EngineDriver& driver, UIButtonLayer* bar);
/// Drags the tool up out of the tray to `to` and leaves the finger down there; returns `to`.
engine::Vec2 pickUp(testing_support::EngineDriver& driver, Tool* tool, engine::Vec2 to);
/// Moves the finger held at `finger` so that the tool's response point lands on `target`; returns where
/// the finger is then.
engine::Vec2 moveResponseTo(testing_support::EngineDriver& driver, Tool* tool, engine::Vec2 finger,
                            engine::Vec2 target);
/// Lifts the finger held at `finger` and lets the tool go back.
void release(testing_support::EngineDriver& driver, engine::Vec2 finger);

/// The pictures of every tool of every page of the tray that a screen loads ahead of their use: each
/// tool's brush and picture where they name files, and the icons of its grid (under iconFolder(tool), ""
/// for none).
std::vector<std::string> toolPictures(ToolPageControl* tray,
                                      const std::function<std::string(Tool*)>& iconFolder);
/// Steps frames (in real time: pictures decode on the texture cache's worker) until every path has a
/// texture in the cache or a deadline passes, then purges unused textures; the paths without one then.
std::vector<std::string> missingAfterPurge(testing_support::EngineDriver& driver,
                                           const std::vector<std::string>& paths);

/// Taps every free item of the open grid (tapItem(index) taps item index, from 1, and lets it take
/// effect) and gives the pictures under `folder` (found through the search paths) that the taps asked the
/// texture cache for.
std::vector<std::string> picturesOfFreeItems(TBXAdapter& adapter, const std::string& folder,
                                             const std::function<void(long)>& tapItem);

} // namespace game_test
