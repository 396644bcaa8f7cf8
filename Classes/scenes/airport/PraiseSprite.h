#pragma once
/// A praise bubble of the airport's photo set: a tappable picture that pops up at a random spot, stays
/// about two seconds and shrinks away (a guide bubble waits for its tap). Its node name says which
/// celebration it starts when tapped ("1" hearts, "2" stars, "3" balloons, "4" fireworks); the effects
/// belong to the running scene, not to the bubble. The bubble owns its touch listener, which goes with it.
#include "engine/core/ref.h"
#include "engine/scene/sprite.h"

#include <string>

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Touch;
} // namespace engine

/// How a bubble appears: 0 pops up at a random spot (what every caller uses); 1 and 2 start on the
/// bottom or top edge.
using PraiseShowType = int;

class PraiseSprite : public engine::Sprite {
public:
    static constexpr const char* CENTRE_MARKER = "res/assets_ld/show/btn_particle4.png";
    static constexpr const char* TAP_SOUND = "sounds/ui/effect sound1.mp3";
    /// A bubble past this many in the run state's counter stops the running effects.
    static constexpr int MAX_BUBBLES = 19;
    /// Movement in one move event (points, right or up) past which a touch is no tap.
    static constexpr float MOVE_LIMIT = 15;

    /// Null, with the counter unchanged, when the picture does not load.
    static PraiseSprite* create(const std::string& picture, const std::string& name, PraiseShowType type,
                                bool guide);
    ~PraiseSprite() override;

    virtual bool init(const std::string& picture, const std::string& name, PraiseShowType type, bool guide);
    void initPraiseSprite(const std::string& picture, const std::string& name, PraiseShowType type);

    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    virtual void onTouchCancel(engine::Touch* touch, engine::Event* event);

    /// Clears the running effects, starts the one the text names and plays a praise voice, all on the
    /// running scene.
    void tapPraiseSpriteResult(const std::string& text);
    void praiseSpriteRunAction(engine::Sprite* sprite, PraiseShowType type);
    void removeCurrentPraiseSprite(engine::Node* node);
    /// A bubble that will never be shown: stops its show animation and its touch listener at once.
    void discard();

    // The celebration effects on the running scene, whose timer carries the heart trail.
    static void addParticlesHeart(float elapsed);
    static void addParticlesStar();
    static void addParticlesBollon();
    static void addParticlesFireworks();
    static void removeParticles();
    static void playRandomVoice();

    bool isGuideBubble() const { return isGuide; }
    const std::string& getTapResult() const { return tapResult; }
    engine::Vec2 getDrawnPosition() const { return engine::Vec2(posX, posY); }

private:
    bool isMoved = false;
    std::string tapResult;
    float posX = 0;
    float posY = 0;
    bool isGuide = false;
    engine::RefPtr<engine::EventListenerTouchOneByOne> _listener;
};
