#pragma once
/// Screen furniture that the tool-tray games (make-up table, spa, chocolate decorating) build alike: the
/// model read afresh and sliding in, the table under the tray and the tray on it, the button bar's
/// next/done button, the item panel on the right, and the shelf on the left with the remover tool built
/// in code.
///
/// Ownership: whatever these functions make goes into the layer's node tree, which owns it; the
/// returned pointers borrow it. `caller` names the scene's operation in the log line of a failure.
#include "engine/core/types.h"

namespace engine {
class Armature;
class Node;
class Sprite;
} // namespace engine

class CFLayer;
class Tool;
class ToolPageControl;
class UIButtonLayer;

namespace tray_setup {

/// The armature `name` of a model file read afresh (the store drops the file and reads it again), so
/// that every visit starts from the file; null (and a log line) when the file holds no such armature.
engine::Armature* loadModel(const char* file, const char* name, const char* caller);
/// Where the model stands when asked to stand at `wanted` (content-layer coordinates) at `scale`: there,
/// or on frames taller than the design lower, just so far that the lowest edge of her pictures stays
/// behind the table's desk; her bust would otherwise end in a straight edge in mid-air.
engine::Vec2 standBehindTable(engine::Armature* model, engine::Vec2 wanted, float scale);
/// Lets the model slide in from 500 points left of `start` (content-layer coordinates) and stand there.
void slideModelIn(engine::Armature* model, engine::Vec2 start);
/// Puts the model into the content layer with its bones drawing premultiplied alpha.
void addModel(CFLayer* layer, engine::Armature* model, int zOrder);

/// The tray's table "content/public/table.png", named "tool_table", middle-bottom at the bottom centre
/// of the screen in the content layer at z-order 50; an empty sprite in its place without the picture.
engine::Sprite* addTrayTable(CFLayer* layer, const char* caller);
/// Stands a loaded tray on its table (middle-bottom, 120 points up), on page 1 with its page dots.
void mountTray(engine::Node* table, ToolPageControl* tray);

/// Turns the bar's "btn_next" into "btn_done" with the done picture (`done`), or "btn_done" back into
/// "btn_next"; nothing without the bar or the button to turn.
void showNextOrDone(UIButtonLayer* bar, bool done);

/// The item panel "content/public/make_nail_popup_bg2.png" with its frame, in the UI layer at z-order 0,
/// anchored top left; null without its picture. The panel slides between `hidden` (just beyond the
/// right edge, where it starts) and `shown` (against it), in the UI layer; the grid inside it between
/// `gridHidden` and `gridShown`, in the panel.
engine::Sprite* addItemPanel(CFLayer* layer, const char* caller, engine::Vec2& shown, engine::Vec2& hidden,
                             engine::Vec2& gridShown, engine::Vec2& gridHidden);

/// The height of the remover shelf's middle above the bottom edge (screen points). There the remover on
/// it stands on the rim of the tray's desk, wholly in view; lower, the desk, drawn over the shelf, hides
/// the remover's foot.
constexpr float SHELF_Y = 344;

/// The remover's shelf "content/public/table_sub.png", middle-right at the left edge, SHELF_Y up,
/// hidden, in the content layer at `zOrder`; null without the picture.
engine::Sprite* addRemoverShelf(CFLayer* layer, int zOrder, const char* caller);
/// Shows a hidden shelf and slides it onto the screen.
void slideShelfIn(engine::Sprite* shelf);
/// Slides a shown shelf to `to` (content-layer coordinates) and hides it there.
void slideShelfOut(engine::Sprite* shelf, engine::Vec2 to);

/// What differs between the removers: pictures, places (in the tool, on the shelf) and tag.
struct RemoverLook {
    const char* normal;
    const char* select;
    const char* use;
    engine::Vec2 normalAt; // the normal picture's place in the tool
    engine::Vec2 at;       // the tool's place on the shelf
    const char* tag = "";  // the tool tag; empty for none
};
/// The remover that wipes paint off the model's bones, on the shelf and registered with the tool
/// manager; null (and a log line) without the tool or the shelf.
Tool* addRemover(engine::Sprite* shelf, engine::Armature* model, const RemoverLook& look, const char* caller);

} // namespace tray_setup
