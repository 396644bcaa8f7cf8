// Tour stops of the shared framework: an item column with its badges, the button bar (edit and preview
// mode, the open fold menu, the map's bar), the photo preview, the bar's share reward and the tutorial
// guide. Each stop puts its piece on a fresh scene with a soft background and the coin counter, as a
// game screen would, so that neither the screen before nor an earlier stop's piece shows through.
#include "GameFramework/FrameworkExpanded/GridView/GridView.h"
#include "GameFramework/FrameworkExpanded/GridView/TBXAdapter.h"
#include "GameFramework/PopDialog.h"
#include "scenes/common/GuideLayer.h"
#include "scenes/common/PhotoPreviewLayer.h"
#include "scenes/common/UIButtonLayer.h"
#include "scenes/common/VirtualCurrencyLayer.h"
#include "tests/tour/tour.h"

#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"

#include <string>

namespace tour {

namespace {

constexpr const char* PIECE = "tour_framework_piece";

/// A fresh scene, as a game screen would have it (a soft background and the coin counter), with a
/// full-screen layer for this stop's piece. The screen the tour came from does not show through.
engine::Layer* freshPiece(Session& session) {
    PopDialog::clearDialog();
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::ColorLayer::create(engine::Color4B(255, 240, 226, 255)), -10);
    if (VirtualCurrencyLayer* counter = VirtualCurrencyLayer::create())
        scene->addChild(counter);
    engine::Layer* layer = engine::Layer::create();
    layer->setName(PIECE);
    scene->addChild(layer, 1000);
    engine::Director::getInstance()->replaceScene(scene);
    session.advance(0.1f);
    return engine::Director::getInstance()->getRunningScene() == scene ? layer : nullptr;
}

/// A scene-like stand for the bar: background and content layers to capture, with something to see.
UIButtonLayer* barOver(engine::Layer* piece, const char* layout, bool preview) {
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    engine::Layer* content = engine::Layer::create();
    piece->addChild(content);
    engine::Vec2 centre = origin + engine::Vec2(visible.width / 2, visible.height / 2);
    for (int i = 0; i < 8; ++i) {
        std::string icon = "content/makeup/lipstick/icon/" + std::to_string(i + 1) + ".png";
        if (engine::Sprite* s = engine::Sprite::create(icon)) {
            s->setPosition(centre + engine::Vec2(float(i % 4) * 120 - 180, i < 4 ? 80.f : -80.f));
            content->addChild(s);
        }
    }
    UIButtonLayer* bar = UIButtonLayer::create(layout, preview);
    if (!bar)
        return nullptr;
    bar->setName("tour_bar");
    bar->setCaptureLayers({content});
    if (engine::Sprite* logo = engine::Sprite::create("res/assets_ld/public/button/btn_home.png")) {
        logo->setScale(0.6f);
        bar->setLogo(logo);
    }
    piece->addChild(bar, 10);
    bar->playUIAction("default", false);
    bar->playEnterAction();
    return bar;
}

UIButtonLayer* currentBar(Session& session) {
    return dynamic_cast<UIButtonLayer*>(session.find("tour_bar"));
}

/// The bar's widget of that name (the screen below may have widgets of the same name).
engine::Node* inBar(Session& session, const std::string& name) {
    UIButtonLayer* bar = currentBar(session);
    return bar ? bar->findByName(name) : nullptr;
}

bool tapInBar(Session& session, const std::string& name) {
    engine::Node* node = inBar(session, name);
    if (!node)
        return false;
    const engine::Size s = node->getContentSize();
    session.driver().tap(node->convertToWorldSpace(engine::Vec2(s.width / 2, s.height / 2)));
    return true;
}

} // namespace

bool itemGrid(Session& session) {
    engine::Layer* piece = freshPiece(session);
    if (!piece)
        return false;
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    GridView* grid = GridView::create(engine::Size(150, visible.height - 200));
    grid->setPosition(origin + engine::Vec2(visible.width - 90, visible.height / 2));
    grid->setDirection(GridView::VERTICAL, 1);
    grid->setVSpace(10);
    piece->addChild(grid);
    TBXAdapter* adapter = TBXAdapter::createWithFiles(
        grid, "content/public/lock.png", "content/public/lock_getfree.png",
        "res/assets_ld/public/currency/gold.png", "content/public/icon_select.png", "", "");
    std::vector<engine::Node*> cells;
    for (int i = 1; i <= 8; ++i) {
        engine::Sprite* cell = engine::Sprite::create("content/public/item_frame.png");
        if (!cell)
            return false;
        if (engine::Sprite* icon =
                engine::Sprite::create("content/makeup/lipstick/icon/" + std::to_string(i) + ".png")) {
            icon->setPosition(engine::Vec2(66, 66));
            icon->setScale(0.8f);
            cell->addChild(icon);
        }
        cells.push_back(cell);
    }
    adapter->setData(cells, "lipstick", 1);
    adapter->defaultChoose(1, "");
    grid->scrollToRightAndBottom(0, true);
    grid->scrollToLeftAndTop(0.5f, true);
    session.advance(0.3f);
    // The child taps the second lipstick, and the column then scrolls on to the coin items.
    session.driver().tap(adapter->getItemWorldPos(2));
    adapter->setChoose(2, "");
    session.advance(0.5f);
    const engine::Vec2 from = adapter->getItemWorldPos(6);
    session.driver().drag(from, from + engine::Vec2(0, 300), 10);
    session.advance(1.0f);
    return grid->getItemCount() == 8 && adapter->getChooseIndex() == 2;
}

bool buttonBar(Session& session) {
    engine::Layer* piece = freshPiece(session);
    if (!piece || !barOver(piece, "res/btn_ui.csb", true))
        return false;
    session.advance(0.6f);
    return inBar(session, "btn_done") != nullptr;
}

bool buttonBarFoldOpen(Session& session) {
    if (!tapInBar(session, "fold"))
        return false;
    session.advance(0.5f);
    engine::Node* menu = inBar(session, "fold_panel");
    return menu && menu->isVisible();
}

bool buttonBarPreview(Session& session) {
    tapInBar(session, "fold");
    session.advance(0.6f);
    if (!tapInBar(session, "btn_done"))
        return false;
    session.advance(1.2f);
    return inBar(session, "btn_pre") != nullptr;
}

bool photoPreview(Session& session) {
    UIButtonLayer* bar = currentBar(session);
    if (!bar || !bar->getPhotoButton())
        return false;
    session.advance(0.4f);
    session.driver().tap(bar->getPhotoButton()->convertToWorldSpace(
        engine::Vec2(bar->getPhotoButton()->getContentSize().width / 2, 40)));
    session.advance(1.2f);
    for (engine::Node* child : bar->getChildren())
        if (dynamic_cast<PhotoPreviewLayer*>(child))
            return true;
    return false;
}

bool shareReward(Session& session) {
    UIButtonLayer* bar = currentBar(session);
    if (!bar)
        return false;
    bar->onSocialNeworkResult(0);
    session.advance(0.8f);
    return bar->getGiftPopup() != nullptr;
}

bool mapButtonBar(Session& session) {
    engine::Layer* piece = freshPiece(session);
    if (!piece || !barOver(piece, "res/map_btn_ui.csb", true))
        return false;
    session.advance(0.6f);
    return inBar(session, "btn_home") != nullptr;
}

bool tutorialGuide(Session& session) {
    engine::Layer* piece = freshPiece(session);
    if (!piece)
        return false;
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    engine::Sprite* target = engine::Sprite::create("res/assets_ld/public/photos/btn_photos.png");
    if (!target)
        return false;
    engine::Vec2 at = origin + engine::Vec2(visible.width / 2, visible.height * 0.55f);
    target->setPosition(at);
    piece->addChild(target);
    engine::Sprite* mask = engine::Sprite::create("res/assets_ld/public/photos/btn_photos.png");
    mask->setPosition(at);
    GuideLayer* guide =
        GuideLayer::showGuideWithMaskNodeWithTipWords(piece, mask, {"Tap the camera!"}, 1.0f, 0);
    session.advance(0.6f);
    return guide != nullptr && guide->getTipPanel() != nullptr;
}

} // namespace tour
