// The eye-mask plates played by touch: each of a plate's two masks is picked where it lies on the plate
// and laid on an eye, in either order, so that both eyes end up covered from the one plate.
#include "spa_fixture.h"

#include "tests/support/node_query.h"

using engine::Vec2;

namespace spa_test {
namespace {

class SpaEyeMaskTest : public SpaFixture, public ::testing::WithParamInterface<bool> {
protected:
    /// World centre of the plate's mask picture of that name.
    Vec2 maskOnPlate(Tool* plate, const char* name) {
        engine::Node* mask = plate->getChildByName(name);
        EXPECT_NE(mask, nullptr) << name;
        return mask ? testing_support::centreOf(mask) : Vec2(0, 0);
    }
    /// Presses on the plate's mask of that name, carries it onto the eye bone in a few long strides (as a
    /// quick mouse does, so the finger is well away from the plate when the tool starts being used) and
    /// lets go.
    void layMask(Tool* plate, const char* mask, const char* eye) {
        const Vec2 from = maskOnPlate(plate, mask);
        const Vec2 to = boneWorld(eye);
        driver->touchDown(0, from);
        driver->step();
        for (int i = 1; i <= 3; ++i) {
            driver->touchMove(0, from + (to - from) * (i / 3.0f));
            driver->step();
        }
        driver->advance(0.5f);
        finger = to;
        moveResponseTo(plate, to);
        moveResponseTo(plate, to + Vec2(2, 2));
        release();
        driver->advance(0.5f);
    }
    uint8_t plateMaskOpacity(Tool* plate, const char* name) {
        engine::Node* mask = plate->getChildByName(name);
        return mask ? mask->getOpacity() : 0;
    }
};

// GetParam(): true lays the left mask first, false the right one first.
TEST_P(SpaEyeMaskTest, BothMasksOfOnePlateGoOnTheEyesInEitherOrder) {
    startScene();
    goToPage(8);
    Tool* plate = tool(8, 1);
    ASSERT_NE(plate, nullptr);
    const bool leftFirst = GetParam();
    const char* first = leftFirst ? "LeftEyeMask" : "RightEyeMask";
    const char* second = leftFirst ? "RightEyeMask" : "LeftEyeMask";

    layMask(plate, first, "eye_mask1_1");
    EXPECT_TRUE(scene->isBoneShow("eye_mask1_1"));
    EXPECT_EQ(plateMaskOpacity(plate, first), 0) << first << " left the plate";
    EXPECT_EQ(plateMaskOpacity(plate, second), 255) << second << " still lies on the plate";

    layMask(plate, second, "eye_mask1_2");
    EXPECT_TRUE(scene->isBoneShow("eye_mask1_2")) << "the plate's other mask covers the other eye";
    EXPECT_EQ(plateMaskOpacity(plate, second), 0) << second << " left the plate";
    EXPECT_TRUE(scene->isBoneShow("eye_mask1_1"));
    shot(std::string("eye_masks_both_") + (leftFirst ? "left_first" : "right_first"));
}

INSTANTIATE_TEST_SUITE_P(Order, SpaEyeMaskTest, ::testing::Bool());

} // namespace
} // namespace spa_test
