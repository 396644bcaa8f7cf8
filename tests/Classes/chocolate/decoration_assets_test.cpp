// The decorating screen's model and pictures as the pack ships them: the chocolate armature with its three
// shape layers, and for every shape its three pictures, with the fillings, patterns and stickers beside
// their grid icons.
#include "chocolate_fixture.h"

#include "engine/io/file_utils.h"
#include "engine/skeleton/armature.h"
#include "engine/skeleton/armature_data_manager.h"

#include <cstdio>

namespace chocolate_test {
namespace {

using DecorationAssetsTest = ChocolateFixture;

TEST_F(DecorationAssetsTest, TheChocolateModelHasItsThreeShapeLayers) {
    const char* file = "animations/chocolate_vanto/DIYgift VANTO.ExportJson";
    engine::ArmatureDataManager& store = engine::ArmatureDataManager::getInstance();
    // The store is shared by the whole process. Dropping the entry first makes the add below start
    // from none, whatever ran before, and the removal at the end leaves none behind.
    store.removeArmatureFileInfo(file);
    ASSERT_TRUE(store.addArmatureFileInfo(file));
    engine::RefPtr<engine::Armature> model(engine::Armature::create("DIYgift VANTO"));
    ASSERT_NE(model.get(), nullptr);
    // The second of these bones is also where DiyFixture::chocolateCentre() finds the chocolate.
    for (const char* bone : {"chocolate_shape_1", "chocolate_shape_2", "chocolate_shape_3"})
        EXPECT_NE(model->getBone(bone), nullptr) << bone;
    store.removeArmatureFileInfo(file);
}

TEST_F(DecorationAssetsTest, EveryItemHasItsPicturesAndIcon) {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    // The longest path built here, the one for a chocolate_decorate icon, has 47 characters.
    // snprintf would cut a path that did not fit, and the check would then look for the wrong
    // file.
    char path[96];
    struct Family {
        const char* key;
        int count;
    };
    // The counts are fixed here, so an item added to a family goes unchecked until its count is
    // raised. As they stand, 4 shapes with 4 files each and 16 other items with 2 each make 48
    // checks.
    for (const Family& family : {Family{"chocolate_shape", 4}, Family{"chocolate_pure", 6},
                                 Family{"chocolate_pattern", 4}, Family{"chocolate_decorate", 6}}) {
        for (int n = 1; n <= family.count; ++n) {
            std::snprintf(path, sizeof path, "content/chocolate/%s/icon/%d.png", family.key, n);
            EXPECT_TRUE(files.isFileExist(path)) << path;
            // The std::string makes this compare the text; two plain char pointers would compare
            // addresses.
            if (family.key == std::string("chocolate_shape")) {
                for (int k = 1; k <= 3; ++k) {
                    // Shape 2, for example, needs 2_1.png, 2_2.png and 2_3.png.
                    std::snprintf(path, sizeof path, "content/chocolate/chocolate_shape/%d_%d.png", n, k);
                    EXPECT_TRUE(files.isFileExist(path)) << path;
                }
            } else {
                std::snprintf(path, sizeof path, "content/chocolate/%s/%d.png", family.key, n);
                EXPECT_TRUE(files.isFileExist(path)) << path;
            }
        }
    }
}

} // namespace
} // namespace chocolate_test
