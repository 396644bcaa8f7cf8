// Small pictures from the texture cache share pages: sprites of different pictures go out in one draw
// and show the pixels that pictures of their own show, edges included (each picture is framed by a copy
// of its edge texels). A picture that needs a texture of its own leaves its page with its pixels, and a
// page's room is given back when its pictures go.
#include "engine/render/program_state.h"
#include "engine/render/renderer.h"
#include "engine/render/shader_program.h"
#include "engine/render/texture_pages.h"
#include "engine/scene/sprite.h"
#include "tests/engine/engine_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <random>
#include <thread>

using namespace engine;
using engine_test::expectColor;
using engine_test::pixelsOf;

namespace {

constexpr int LAST_BITS = 2;

RefPtr<Image> imageOf(int w, int h, const std::function<Color4B(int, int)>& colourAt) {
    RefPtr<Image> image = adopt(new Image());
    image->initWithRawData(pixelsOf(w, h, colourAt).data(), w, h, true);
    return image;
}

/// Pictures whose edges differ from their neighbours' on a page: flat red, flat blue, a green frame
/// round yellow, and a see-through patch.
std::vector<RefPtr<Image>> pictures() {
    return {imageOf(12, 9, [](int, int) { return Color4B(255, 0, 0, 255); }),
            imageOf(7, 9, [](int, int) { return Color4B(0, 0, 255, 255); }),
            imageOf(10, 10,
                    [](int x, int y) {
                        return x == 0 || y == 0 || x == 9 || y == 9 ? Color4B(0, 255, 0, 255)
                                                                    : Color4B(255, 255, 0, 255);
                    }),
            imageOf(9, 8, [](int x, int y) {
                return x > 2 && y > 1 ? Color4B(uint8_t(x * 20), 0, uint8_t(y * 25), 160)
                                      : Color4B(0, 0, 0, 0);
            })};
}

class TexturePagesTest : public engine_test::DrawnSceneTest {
protected:
    void TearDown() override { TextureCache::getInstance().removeAllTextures(); }

    /// The frame drawn now, and its draw calls.
    RefPtr<Image> frame(unsigned& drawCalls) {
        Renderer* renderer = Director::getInstance()->getRenderer();
        renderer->resetGLStateCache(); // draw in full even if nothing moved
        RefPtr<Image> image = driver.capture();
        drawCalls = renderer->frameStats().drawCalls;
        return image;
    }
    /// Sprites of the textures in turn, magnified, turned and flipped, so that every edge is filtered.
    std::vector<Sprite*> showInTurn(const std::vector<Texture2D*>& textures) {
        std::vector<Sprite*> sprites;
        for (int i = 0; i < 12; ++i) {
            Sprite* sprite = Sprite::createWithTexture(textures[size_t(i) % textures.size()]);
            sprite->setPosition(
                Vec2(250.5f + float(i % 3) * 45, 300.25f + float(i / 3) * 50)); // overlapping: in order
            sprite->setScale(7.3f + float(i % 4));
            sprite->setRotation(float(i * 29));
            sprite->setFlippedX(i % 2 == 1);
            sprite->setFlippedY(i % 3 == 1);
            scene->addChild(sprite);
            sprites.push_back(sprite);
        }
        return sprites;
    }
};

int worstByteDifference(Image* a, Image* b) {
    int worst = 0;
    for (size_t i = 0; i < a->getDataLen(); ++i)
        worst = std::max(worst, std::abs(int(a->getData()[i]) - int(b->getData()[i])));
    return worst;
}

TEST_F(TexturePagesTest, PicturesOnAPageDrawInOneGoAsPicturesOfTheirOwn) {
    std::vector<RefPtr<Image>> images = pictures();
    std::vector<Texture2D*> shared, own;
    std::vector<RefPtr<Texture2D>> keep;
    for (size_t i = 0; i < images.size(); ++i) {
        shared.push_back(
            TextureCache::getInstance().addImage(images[i].get(), "picture" + std::to_string(i)));
        keep.push_back(adopt(new Texture2D()));
        ASSERT_TRUE(keep.back()->initWithImage(images[i].get()));
        own.push_back(keep.back().get());
        ASSERT_TRUE(shared.back() && shared.back()->isOnPage());
        EXPECT_FALSE(own.back()->isOnPage());
        EXPECT_EQ(shared.back()->getName(), shared.front()->getName()) << "one page";
        EXPECT_EQ(shared.back()->getContentSize(), own.back()->getContentSize());
        EXPECT_EQ(shared.back()->isOpaque(), own.back()->isOpaque());
        EXPECT_EQ(shared.back()->getContentRect(), own.back()->getContentRect());
    }

    std::vector<Sprite*> sprites = showInTurn(shared);
    unsigned sharedCalls = 0, ownCalls = 0;
    RefPtr<Image> onPages = frame(sharedCalls);
    for (size_t i = 0; i < sprites.size(); ++i)
        sprites[i]->setTexture(own[i % own.size()]);
    RefPtr<Image> alone = frame(ownCalls);
    ASSERT_TRUE(onPages && alone);
    EXPECT_LE(worstByteDifference(onPages.get(), alone.get()), LAST_BITS)
        << "the largest difference of a byte from the frame of pictures of their own";
    // The opaque pictures skip blending, which splits the batch where they meet a see-through one.
    EXPECT_LE(sharedCalls, 7u);
    EXPECT_GE(ownCalls, 12u);

    // What is read back is the picture's own, not its page's.
    RefPtr<Image> back = shared[2]->readPixels();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->getWidth(), 10);
    EXPECT_EQ(0, std::memcmp(back->getData(), images[2]->getData(), images[2]->getDataLen()));
}

TEST_F(TexturePagesTest, APictureLeavesItsPageWithItsPixelsWhenItNeedsATextureOfItsOwn) {
    std::vector<RefPtr<Image>> images = pictures();
    auto load = [&](size_t i) {
        return TextureCache::getInstance().addImage(images[i].get(), "leaving" + std::to_string(i));
    };
    auto expectOwnWithPixels = [&](Texture2D* t, size_t i) {
        EXPECT_FALSE(t->isOnPage());
        RefPtr<Image> back = t->readPixels();
        ASSERT_TRUE(back);
        EXPECT_EQ(0, std::memcmp(back->getData(), images[i]->getData(), images[i]->getDataLen()));
    };
    Texture2D* filtered = load(0);
    Texture2D* updated = load(1);
    Texture2D* drawnOtherwise = load(2);
    const size_t before = TexturePages::getInstance().getPictureCount();

    filtered->setAntiAliasTexParameters(); // the page's own filter: stays
    EXPECT_TRUE(filtered->isOnPage());
    filtered->setAliasTexParameters();
    expectOwnWithPixels(filtered, 0);

    const std::vector<uint8_t> row = pixelsOf(7, 1, [](int, int) { return Color4B(1, 2, 3, 255); });
    ASSERT_TRUE(updated->updateWithData(row.data(), 0, 3, 7, 1));
    EXPECT_FALSE(updated->isOnPage());
    RefPtr<Image> back = updated->readPixels();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->getPixel(4, 3), Color4B(1, 2, 3, 255));
    EXPECT_EQ(back->getPixel(4, 2), Color4B(0, 0, 255, 255));

    // A state of its own may read the texture anywhere: the texture leaves its page when drawn with it,
    // and shows as before.
    Sprite* sprite = Sprite::createWithTexture(drawnOtherwise);
    sprite->setPosition(Vec2(320, 480));
    sprite->setScale(20);
    scene->addChild(sprite);
    unsigned calls = 0;
    const Color4B onPage = frame(calls)->getPixel(320, 480);
    sprite->setProgramState(ProgramState::create(ProgramCache::getInstance().defaultProgram()));
    const Color4B leaving = frame(calls)->getPixel(320, 480);
    expectOwnWithPixels(drawnOtherwise, 2);
    EXPECT_EQ(leaving, onPage);
    EXPECT_EQ(onPage, Color4B(255, 255, 0, 255));
    EXPECT_EQ(TexturePages::getInstance().getPictureCount(), before - 3);
}

/// A node that draws by running a step: for changing textures while draws of them wait to go out.
class StepNode : public Node {
public:
    explicit StepNode(std::function<void(Renderer&)> step) : _step(std::move(step)) {}
    void draw(Renderer& renderer, const AffineTransform&) override { _step(renderer); }

private:
    std::function<void(Renderer&)> _step;
};

TEST_F(TexturePagesTest, QueuedDrawsShowTheirPicturesWhenThePageChangesUnderThem) {
    // Two pictures on one page drawn in one batch; then, before the batch goes out, one of them leaves
    // the page or goes (its room taken by another picture). The queued draws show what was drawn.
    struct Case {
        const char* what;
        std::function<void(RefPtr<Texture2D>& red, RefPtr<Texture2D>& blue)> change;
    };
    const Case cases[] = {
        {"the batch's first picture leaves its page",
         [](RefPtr<Texture2D>& red, RefPtr<Texture2D>&) {
             red->setAliasTexParameters();
             EXPECT_FALSE(red->isOnPage());
         }},
        {"a picture that joined the batch goes and another takes its room",
         [](RefPtr<Texture2D>&, RefPtr<Texture2D>& blue) {
             const Size size = blue->getContentSize();
             blue = nullptr;
             TextureCache::getInstance().addImage(
                 engine_test::solidImage(int(size.width), int(size.height), Color4B(0, 255, 0, 255)).get(),
                 "queued-green");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TextureCache& cache = TextureCache::getInstance();
        RefPtr<Texture2D> red =
            cache.addImage(engine_test::solidImage(8, 8, Color4B(255, 0, 0, 255)).get(), "queued-red");
        RefPtr<Texture2D> blue =
            cache.addImage(engine_test::solidImage(8, 8, Color4B(0, 0, 255, 255)).get(), "queued-blue");
        cache.removeAllTextures(); // held by the test alone
        ASSERT_TRUE(red && blue && red->isOnPage() && blue->isOnPage());
        ASSERT_EQ(red->getName(), blue->getName());
        auto* step = new StepNode([&](Renderer& renderer) {
            renderer.drawQuad(Quad::shaded(AffineTransform{10, 0, 0, 10, 100, 100}, Size(8, 8),
                                           Color4B(255, 255, 255, 255), Color4B(255, 255, 255, 255)),
                              red.get(), nullptr, BlendFunc::premultiplied());
            renderer.drawQuad(Quad::shaded(AffineTransform{10, 0, 0, 10, 300, 100}, Size(8, 8),
                                           Color4B(255, 255, 255, 255), Color4B(255, 255, 255, 255)),
                              blue.get(), nullptr, BlendFunc::premultiplied());
            c.change(red, blue);
        });
        scene->addChild(step);
        step->release();
        unsigned calls = 0;
        RefPtr<Image> image = frame(calls);
        ASSERT_TRUE(image);
        scene->removeAllChildren();
        expectColor(driver.pixelAtDesign({140, 140}), {255, 0, 0, 255});
        expectColor(driver.pixelAtDesign({340, 140}), {0, 0, 255, 255});
        cache.removeAllTextures();
    }
}

TEST_F(TexturePagesTest, PicturesNeverOverlapOnAPageAndTheRoomComesBack) {
    TextureCache& cache = TextureCache::getInstance();
    TexturePages::getInstance().setSpareMaker(nullptr); // no spare: the memory counted is the pages' alone
    ASSERT_EQ(TexturePages::getInstance().getPageCount(), 0u);
    EXPECT_FALSE(TexturePages::fits(TexturePages::MAX_SIDE + 1, 4));
    EXPECT_FALSE(TexturePages::fits(1000, 1000)); // more than an eighth of a page
    Texture2D* large = cache.addImage(engine_test::solidImage(1025, 2, Color4B(1, 1, 1, 255)).get(), "large");
    ASSERT_TRUE(large);
    EXPECT_FALSE(large->isOnPage());

    // Pictures of many sizes come and go; at every step the framed rectangles of one page lie apart.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> side(1, 700);
    std::vector<std::string> keys;
    auto expectApart = [&] {
        struct Box {
            unsigned page;
            float x0, y0, x1, y1;
        };
        std::vector<Box> boxes;
        const float page = float(TexturePages::PAGE_SIZE), border = float(TexturePages::BORDER);
        for (const std::string& key : keys) {
            Texture2D* t = cache.getTextureForKey(key);
            ASSERT_TRUE(t && t->isOnPage()) << key;
            const Vec2 a = t->toPageTexCoord(Vec2(0, 0)) * page, b = t->toPageTexCoord(Vec2(1, 1)) * page;
            ASSERT_GE(a.x - border, 0);
            ASSERT_GE(a.y - border, 0);
            ASSERT_LE(b.x + border, page);
            ASSERT_LE(b.y + border, page);
            boxes.push_back({t->getName(), a.x - border, a.y - border, b.x + border, b.y + border});
        }
        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = i + 1; j < boxes.size(); ++j) {
                const Box &p = boxes[i], &q = boxes[j];
                const bool apart =
                    p.page != q.page || p.x1 <= q.x0 || q.x1 <= p.x0 || p.y1 <= q.y0 || q.y1 <= p.y0;
                ASSERT_TRUE(apart) << keys[i] << " and " << keys[j];
            }
    };
    for (int round = 0; round < 6; ++round) {
        for (int i = 0; i < 25; ++i) {
            int w = side(random), h = side(random);
            if (!TexturePages::fits(w, h))
                h = int(TexturePages::MAX_TEXELS / w);
            keys.push_back("p" + std::to_string(round) + "-" + std::to_string(i));
            ASSERT_TRUE(
                cache.addImage(engine_test::solidImage(w, h, Color4B(9, 9, 9, 255)).get(), keys.back()));
        }
        expectApart();
        for (size_t i = 0; i < keys.size(); i += 2)
            cache.removeTextureForKey(keys[i]);
        std::vector<std::string> left;
        for (size_t i = 1; i < keys.size(); i += 2)
            left.push_back(keys[i]);
        keys = left;
        expectApart();
    }
    EXPECT_GT(TexturePages::getInstance().getPageCount(), 1u);
    EXPECT_EQ(TexturePages::getInstance().getPictureCount(), keys.size());

    // A picture's room is taken again: one of its size needs no new page.
    Texture2D* first = cache.getTextureForKey(keys.front());
    const Size size = first->getContentSize();
    const size_t pages = TexturePages::getInstance().getPageCount();
    cache.removeTextureForKey(keys.front());
    keys.erase(keys.begin());
    keys.push_back("again");
    ASSERT_TRUE(cache.addImage(
        engine_test::solidImage(int(size.width), int(size.height), Color4B(5, 5, 5, 255)).get(),
        keys.back()));
    EXPECT_EQ(TexturePages::getInstance().getPageCount(), pages);
    expectApart();

    // The cache's memory counts whole pages, and the large picture of its own.
    EXPECT_EQ(cache.getMemoryBytes(), TexturePages::getInstance().getPageCount() * TexturePages::PAGE_SIZE *
                                              TexturePages::PAGE_SIZE * 4 +
                                          large->getMemoryBytes());

    cache.removeAllTextures();
    EXPECT_EQ(TexturePages::getInstance().getPageCount(), 0u);
    EXPECT_EQ(TexturePages::getInstance().getPictureCount(), 0u);
}

TEST_F(TexturePagesTest, ANewPageIsTheSpareMadeAheadAndTheLoaderMakesTheNextSpare) {
    TextureCache& cache = TextureCache::getInstance();
    TexturePages& pages = TexturePages::getInstance();
    ASSERT_EQ(pages.getPageCount(), 0u);
    // The fixture's driver gave the cache a loader context, which makes a spare page as it is given.
    for (int i = 0; i < 2000 && !pages.hasSpare(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        driver.step();
    }
    ASSERT_TRUE(pages.hasSpare());

    // Here the spare is made by hand, and the maker only counts what it is asked.
    int asked = 0;
    pages.setSpareMaker([&asked] { ++asked; });
    EXPECT_EQ(asked, 0) << "a spare is in hand";
    Texture2D* a = cache.addImage(engine_test::solidImage(700, 700, Color4B(1, 2, 3, 255)).get(), "a");
    ASSERT_TRUE(a && a->isOnPage());
    EXPECT_FALSE(pages.hasSpare()) << "the first page is the spare";
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(pages.getMemoryBytes(), size_t(TexturePages::PAGE_SIZE) * TexturePages::PAGE_SIZE * 4);

    RefPtr<Texture2D> spare = adopt(new Texture2D());
    ASSERT_TRUE(spare->initEmpty(TexturePages::PAGE_SIZE, TexturePages::PAGE_SIZE));
    pages.addSpare(spare);
    EXPECT_EQ(pages.getMemoryBytes(), 2 * size_t(TexturePages::PAGE_SIZE) * TexturePages::PAGE_SIZE * 4);
    // A page takes four of these, two shelves of two: three more fill the first, the next needs a page.
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(cache.addImage(engine_test::solidImage(700, 700, Color4B(4, 5, 6, 255)).get(),
                                   "b" + std::to_string(i)));
    ASSERT_EQ(pages.getPageCount(), 2u);
    EXPECT_EQ(cache.getTextureForKey("b3")->getName(), spare->getName()) << "on the spare";
    EXPECT_EQ(asked, 2);
    RefPtr<Image> back(cache.getTextureForKey("b3")->readPixels()); // autoreleased
    ASSERT_TRUE(back);
    expectColor(back->getPixel(699, 699), Color4B(4, 5, 6, 255));

    // Without a maker (its context may be going), the spare in hand is let go and a late one refused;
    // pages are made when needed and none is asked for.
    RefPtr<Texture2D> another = adopt(new Texture2D());
    ASSERT_TRUE(another->initEmpty(TexturePages::PAGE_SIZE, TexturePages::PAGE_SIZE));
    pages.addSpare(another);
    ASSERT_TRUE(pages.hasSpare());
    pages.setSpareMaker(nullptr);
    EXPECT_FALSE(pages.hasSpare());
    pages.addSpare(another);
    EXPECT_FALSE(pages.hasSpare());
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(cache.addImage(engine_test::solidImage(700, 700, Color4B(7, 8, 9, 255)).get(),
                                   "c" + std::to_string(i)));
    EXPECT_EQ(pages.getPageCount(), 3u);
    EXPECT_EQ(asked, 2);
}

} // namespace
