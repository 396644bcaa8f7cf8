#pragma once
/// The foam logics: dragging the tool over the visible part of one bone's picture drops bubbles there.
/// At each refresh the bone picture is drawn once and read back, so the test on a move is one rectangle
/// check and one array read; a point over a pixel that is not fully transparent qualifies. Bubbles go
/// into the target node and into `results`, where a scene hands them to a rinse logic. The members
/// differ in the picture they read (whole texture, sprite frame, frame scaled as in the armature file)
/// and in how often and how many bubbles they drop.
#include "Component/runtimeLibs/tool_effect/OperateLogic/LogicSupport.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Armature;
class Bone;
class Sprite;
} // namespace engine

class Logic_3 : public OperateLogic {
public:
    OPERATE_LOGIC_RUNTIME(Logic_3)
    ~Logic_3() override;
    bool init() override;
    /// Reads the bone's picture into the pixel copy.
    void dataRefresh() override;
    void touchMove(const engine::Vec2& previous, const engine::Vec2& present) override;
    /// "logic_done" with the bean's boneName, whether or not a bubble was made.
    void touchEnd(const engine::Vec2& point) override;
    /// Every bubble fades out over 0.3 s and removes itself; the list is emptied at once.
    void clearResults() override;

    /// Whether the world point lies over a pixel of the bone picture that is not fully transparent.
    bool isInRect(const engine::Vec2& point) const;
    /// At most one bubble per 0.02 s.
    void createBubbles(const engine::Vec2& point);
    void canCreateBubbles(float dt);

    engine::Armature* armature = nullptr;
    engine::Rect boneRect;
    std::string bubblePath;
    bool canCreate = false;
    /// RGBA, top row first.
    std::vector<uint8_t> pixels;
    int32_t pixelWidth = 0;
    int32_t pixelHeight = 0;

protected:
    /// Depth and growing time of the bubbles of the members with random sizes.
    static constexpr int EXT_BUBBLE_Z = -1;
    static constexpr float EXT_GROW_SECONDS = 0.1f;

    /// Which picture of the bone's display is read.
    enum class Picture { WHOLE_TEXTURE, FRAME, SCALED_FRAME };
    virtual Picture pictureKind() const { return Picture::WHOLE_TEXTURE; }
    /// Draws the sprite (anchor and position 0) into a width x height target and keeps its pixels.
    void readSpritePixels(engine::Sprite* picture, int width, int height);
    /// A new bubble at the point growing from 0.1 to `scale` over `seconds`, added to the target node
    /// and the results; null (and canCreate set) when the picture cannot be made.
    engine::Sprite* dropBubble(const engine::Vec2& point, int zOrder, float scale, float seconds);
    /// Lets a bubble be made again after 0.02 s.
    void reopenLater();
    /// 0.5, 0.6, ... 1.4 from the process-wide generator.
    static float randomBubbleScale();
    /// The foam move of the members: the base move, then `drop` at the previous point when it qualifies.
    template <class Drop>
    void foamMove(const engine::Vec2& previous, const engine::Vec2& present, Drop drop) {
        OperateLogic::touchMove(previous, present);
        if (isInRect(previous))
            drop(previous);
    }
};

class Logic_1_ext : public Logic_3 {
public:
    OPERATE_LOGIC_RUNTIME(Logic_1_ext)
    ~Logic_1_ext() override;
    void touchMove(const engine::Vec2& previous, const engine::Vec2& present) override;
    /// One bubble per qualifying move, up to 151.
    virtual void createBubbles(const engine::Vec2& point);

protected:
    Picture pictureKind() const override { return Picture::SCALED_FRAME; }
};

class Logic_5_ext : public Logic_3 {
public:
    OPERATE_LOGIC_RUNTIME(Logic_5_ext)
    ~Logic_5_ext() override;
    void touchMove(const engine::Vec2& previous, const engine::Vec2& present) override;
    /// One bubble per qualifying move, without limit.
    virtual void createBubbles(const engine::Vec2& point);

protected:
    Picture pictureKind() const override { return Picture::FRAME; }
};
