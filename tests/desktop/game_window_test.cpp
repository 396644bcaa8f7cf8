// The window's loader context: a texture made in it on another thread is drawn by the window's context.
#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "window_fixture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

namespace desktop::testing {
namespace {

using GameWindowTest = WindowTest;

// Takes a picture through the whole loader path: uploaded on a worker thread, wrapped in a
// Texture2D on this thread, then read back through the window's context.
TEST_F(GameWindowTest, ATextureMadeInTheLoaderContextOnAnotherThreadIsTheWindowsToo) {
    std::string error;
    std::unique_ptr<engine::LoaderGLContext> loader = window->makeLoaderContext(error);
    ASSERT_TRUE(loader) << error;
    const SDL_GLContext windowContext = SDL_GL_GetCurrentContext();
    ASSERT_NE(windowContext, nullptr) << "the window's context is current again";

    const int w = 5, h = 3;
    std::vector<uint8_t> px(size_t(w) * h * 4);
    // Every pixel has the same opaque colour, so the texture must measure as opaque and any one
    // pixel can stand for the rest.
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = 30;
        px[i + 1] = 140;
        px[i + 2] = 220;
        px[i + 3] = 255;
    }
    engine::RefPtr<engine::Image> image = engine::adopt(new engine::Image());
    ASSERT_TRUE(image->initWithRawData(px.data(), w, h, true));
    unsigned name = 0;
    bool wasCurrent = false;
    std::thread([&] {
        // The results leave the thread in locals and are asserted after the join, since a fatal
        // assertion in here would only return from the lambda.
        wasCurrent = loader->makeCurrent();
        if (wasCurrent)
            name = engine::Texture2D::uploadInCurrentContext(*image);
        // A GL context can be current on one thread at a time, so the worker gives it up before it
        // ends.
        loader->release();
    }).join();
    ASSERT_TRUE(wasCurrent) << SDL_GetError();
    ASSERT_NE(name, 0u);
    EXPECT_EQ(SDL_GL_GetCurrentContext(), windowContext);

    engine::RefPtr<engine::Texture2D> texture = engine::adopt(new engine::Texture2D());
    texture->initWithUploaded(name, *image, engine::TexelFacts::measure(px.data(), w, h));
    EXPECT_EQ(texture->getPixelsWide(), w);
    EXPECT_TRUE(texture->isOpaque());
    engine::RefPtr<engine::Image> back(texture->readPixels()); // autoreleased
    ASSERT_TRUE(back);
    EXPECT_EQ(back->getPixel(w - 1, h - 1), engine::Color4B(30, 140, 220, 255));
    // Dropped while both contexts still exist.
    texture = nullptr;
    loader.reset(); // before the window, as the host lets it go
}

} // namespace
} // namespace desktop::testing
