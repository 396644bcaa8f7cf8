// Putting stored clothing choices on an armature: numbered bones, numbered pictures, the one-piece
// fallback and hidden pieces.
#include "economy_fixture.h"

#include "depends/component/data/GameData.h"
#include "engine/render/image.h"
#include "engine/skeleton/armature.h"
#include "engine/skeleton/armature_data_manager.h"
#include "engine/skeleton/bone.h"

#include <vector>

namespace economy_test {
namespace {

// The struct inherits publicly by default, so the tests can create their own object and call the
// dressing methods of GameData on it directly.
struct Dressable : GameData {};

class DressingTest : public EconomyFixture {
protected:
    void SetUp() override {
        // The driver is created before the base set-up and dropped before the base tear-down, so
        // it is already gone when the private folder is deleted.
        driver = std::make_unique<testing_support::EngineDriver>();
        EconomyFixture::SetUp();
    }
    void TearDown() override {
        driver.reset();
        EconomyFixture::TearDown();
    }
    /// An opaque square PNG of that side, at the path inside the private folder.
    std::string picture(const std::string& name, int side) {
        // Four bytes a pixel, all 255, give an opaque white square. The cast comes first so that
        // the whole product is computed as size_t.
        std::vector<uint8_t> px(size_t(side) * side * 4, 255);
        engine::RefPtr<engine::Image> image = engine::adopt(new engine::Image());
        image->initWithRawData(px.data(), side, side, true);
        const std::string path = (folder / name).string();
        // The name may hold sub-folders, as in "d/c/3_1.png", and they have to exist before the
        // image is saved.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        image->saveToFile(path);
        return path;
    }
    // Registers an armature whose three bones all start with the 4-pixel base.png, so a width of 4
    // later means "not changed". The data manager is a singleton that is not cleared here, which
    // is why the tests pass different armature names.
    engine::Armature* model(const std::string& armatureName) {
        picture("base.png", 4);
        const std::string bone = R"({"name": "%s", "parent": "", "displayIndex": 0,
                                     "displays": [{"type": "image", "name": "base.png"}]})";
        std::string bones;
        for (const char* name : {"c_1", "c_2", "other_1"}) {
            std::string entry = bone;
            entry.replace(entry.find("%s"), 2, name);
            bones += (bones.empty() ? "" : ",") + entry;
        }
        const std::string file = writeFile(armatureName + ".json", R"({"type": "armature", "version": 1,
            "textures": ["base.png"], "armatures": [{"name": ")" + armatureName +
                                                                       R"(", "bones": [)" + bones + "]}]}");
        EXPECT_TRUE(engine::ArmatureDataManager::getInstance().addArmatureFileInfo(file));
        return engine::Armature::create(armatureName);
    }
    // Gives the width of what the bone shows now. A bone without a display node gives -1, which no
    // picture width can equal. The bone itself must exist, because its pointer is used unchecked.
    float shownSide(engine::Armature* armature, const char* bone) {
        engine::Node* shown = armature->getBone(bone)->getDisplayRenderNode();
        return shown ? shown->getContentSize().width : -1;
    }

    std::unique_ptr<testing_support::EngineDriver> driver;
    // The folder the callbacks hand out. Pictures lie below it by category: category "c" with
    // choice 3 on bone c_1 is d/c/3_1.png.
    std::string dir() const { return folder.string() + "/d"; }
};

TEST_F(DressingTest, NumberedPicturesGoOnNumberedBones) {
    engine::RefPtr<engine::Armature> armature = model("dress_a");
    ASSERT_TRUE(armature);
    // The sides differ, so the width alone tells which picture reached which bone: 10 for c_1 and
    // 30 for c_2.
    picture("d/c/3_1.png", 10);
    picture("d/c/3_2.png", 30);
    Dressable run;
    run.changeClothes(
        armature.get(), "c", 3, [this](const std::string&) { return dir(); }, true);
    EXPECT_FLOAT_EQ(shownSide(armature.get(), "c_1"), 10);
    EXPECT_FLOAT_EQ(shownSide(armature.get(), "c_2"), 30);
    EXPECT_FLOAT_EQ(shownSide(armature.get(), "other_1"), 4);
}

TEST_F(DressingTest, TheFirstPieceFallsBackToTheOnePiecePictureAndMissingPiecesHide) {
    engine::RefPtr<engine::Armature> armature = model("dress_b");
    ASSERT_TRUE(armature);
    // Neither 3_1.png nor 3_2.png exists. Bone c_1 takes this picture instead, while c_2 finds
    // nothing.
    picture("d/c/3.png", 20);
    Dressable run;
    auto folderOf = [this](const std::string&) { return dir(); };
    // The last argument decides what happens to a bone without a picture: with false c_2 keeps its
    // 4-pixel square, with true its display index becomes -1.
    run.changeClothes(armature.get(), "c", 3, folderOf, false);
    EXPECT_FLOAT_EQ(shownSide(armature.get(), "c_1"), 20);
    EXPECT_FLOAT_EQ(shownSide(armature.get(), "c_2"), 4); // left as it was
    run.changeClothes(armature.get(), "c", 3, folderOf, true);
    EXPECT_EQ(armature->getBone("c_2")->getCurrentDisplayIndex(), -1);

    // A category without bones changes nothing; no model is logged and ignored.
    run.changeClothes(armature.get(), "shoes", 3, folderOf, true);
    run.changeClothes(nullptr, "c", 3, folderOf, true);
    EXPECT_TRUE(driver->logContains("没有初始化dress界面的模特"));
}

TEST_F(DressingTest, StoredChoicesOfTheCurrentModelAreApplied) {
    engine::RefPtr<engine::Armature> armature = model("dress_c");
    ASSERT_TRUE(armature);
    picture("d/c/2_1.png", 12);
    Dressable run;
    // Choice 2 is stored first and then read back by changedByIndexData, which looks for 2_1.png
    // and 2_2.png. The second is missing, so c_2 ends up hidden: this path hides missing pieces
    // too.
    run.insertIndexData("c", 2);
    run.changedByIndexData(armature.get(), [this](const std::string&) { return dir(); });
    EXPECT_FLOAT_EQ(shownSide(armature.get(), "c_1"), 12);
    EXPECT_EQ(armature->getBone("c_2")->getCurrentDisplayIndex(), -1);
    EXPECT_TRUE(driver->logContains("已经存在的位置信息：c   -   2"));
}

} // namespace
} // namespace economy_test
