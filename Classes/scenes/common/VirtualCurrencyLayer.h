#pragma once
/// The coin and heart counter that the game scenes and the town map put in their UI layer. It shows the
/// saved coin and heart totals (kept by TBXManager, re-read on every refresh), the bar towards the next
/// level and the level itself, and it is the one place through which scenes add or spend coins and hearts
/// with feedback: flying icons, floating +n / -n texts, price hints, a level bubble on the heart area, and
/// collectable coins and hearts scattered over the screen. Every change of the hearts runs the level check
/// and opens the level-up gift pop-up on a level-up. Other screens find the counter by its node name
/// (VirtualCurrencyLayerCommonName). The counter owns its flying sprites and collectables through the node
/// tree; the lists below only keep track of the collectables not yet credited.
#include "Component/helper/GameHelper.h"
#include "GameFramework/StudioLayer.h"
#include "engine/core/types.h"
#include "engine/scene/label.h"

#include <vector>

namespace engine {
class EventListenerTouchOneByOne;
class Sprite;
namespace ui {
class Text;
}
} // namespace engine

class VirtualCurrencyLayer : public StudioLayer {
public:
    static VirtualCurrencyLayer* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;

    /// Writes the coin total and plays the coin sound.
    void updateUI();
    /// Runs the level check (opening the level-up gifts on a level-up) and redraws hearts, level and bar.
    void updateHeartUI();
    void addVirtualCoin(int n);
    void addVirtualHeart(int n);
    /// n >= 1 flies a coin from `from` (world space) into the counter and credits it on arrival (unless
    /// skipCredit); n < 1 shows the deduction and credits at once. The node argument is not used.
    void addVirtualCoinWithAction(int n, engine::Vec2 from, engine::Node* node, bool skipCredit);
    void addVirtualHeartWithAction(int n, engine::Vec2 from, engine::Node* node, bool skipCredit);
    /// A floating "+n" or "-n" at a world position, on the running scene.
    void showText(int n, engine::Vec2 position, engine::Vec2 anchor, engine::TextHAlignment h,
                  engine::TextVAlignment v);
    /// "Tap again to buy" or "collect more coins" above an item costing |price| coins.
    void showConfirmTextOrGoShop(int price, engine::Vec2 position, engine::Vec2 anchor,
                                 engine::TextHAlignment h, engine::TextVAlignment v);
    bool isShowingConfirmText() const { return _confirmTextShowing; }
    void showConfirmImageOrGoShop(int price, engine::Vec2 position, engine::Vec2 anchor);
    bool isShowingConfirmImage() const { return _confirmImageShowing; }
    void showClickTipAnimation(engine::Vec2 position);
    void show();
    void hide();

    // ---- collectables ------------------------------------------------------------------------------
    /// Scatters n coins (n hearts) from the screen's centre; untapped ones are collected after 5 s (3 s).
    void popCoinWithAction(int n);
    void popHeartWithAction(int n);
    void popSpriteClick(GameHelper::_EventParams params);
    void collectHeartCoinWithAction(engine::Node* node);
    void automaticCollect();

    /// Where flying coins and hearts land, in world space; (0, 0) until the entry animation has ended.
    engine::Vec2 getCoinTarget() const { return _coinTarget; }
    engine::Vec2 getHeartTarget() const { return _heartTarget; }
    bool isHeartDialogShown() const { return _heartDialogShown; }
    size_t getPoppedCoinCount() const { return _poppedCoins.size(); }
    size_t getPoppedHeartCount() const { return _poppedHearts.size(); }

private:
    struct Collectable;

    void afterEntry();
    void playOnce(const std::string& animation);
    /// A point of world space in the counter's own space (where its children are placed).
    engine::Vec2 local(engine::Vec2 world) const;
    engine::Vec2 textPointOf(engine::Vec2 target) const;
    void flyIcon(const char* picture, engine::Vec2 from, engine::Vec2 target, std::function<void()> credit);
    void popWithAction(const Collectable& kind, int n);
    void creditCollectable(engine::Sprite* sprite);
    /// Credits every collectable not yet credited, at once and without feedback, and takes them away.
    void creditUncollected();
    engine::Label* createText(const std::string& text, float fontSize, engine::Vec2 position,
                              engine::Vec2 anchor, engine::TextHAlignment h, engine::TextVAlignment v);

    engine::ui::Text* _coinLabel = nullptr;
    engine::ui::Text* _heartLabel = nullptr;
    engine::Vec2 _coinTarget;
    engine::Vec2 _heartTarget;
    engine::Rect _heartArea;
    bool _confirmTextShowing = false;
    bool _confirmImageShowing = false;
    bool _heartDialogShown = false;
    /// A level-up happened before the counter was on screen; the gifts open when it enters.
    bool _upgradePending = false;
    std::vector<engine::RefPtr<engine::Sprite>> _poppedHearts;
    std::vector<engine::RefPtr<engine::Sprite>> _poppedCoins;
};
