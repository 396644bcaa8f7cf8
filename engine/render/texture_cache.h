#pragma once
/// Textures by path, loaded once and shared. Synchronous loads decode on the calling thread; asynchronous
/// loads decode on a worker thread and upload on the engine thread, then call back there: a frame uploads
/// at most UPLOAD_TEXELS_PER_FRAME of them (and always one), each counting at least UPLOAD_TEXELS_AT_LEAST,
/// so that pictures loaded behind a loading screen or ahead of their use do not stall its frames, and a
/// synchronous load of a picture waiting to be uploaded uploads it at once. Given a loader context (see
/// setLoaderContext), the worker makes the textures of large pictures itself, and the engine thread only
/// takes them. Purging drops only textures that nothing else holds. Engine thread, except the worker.
#include "engine/core/ref.h"
#include "engine/render/image.h"
#include "engine/render/loader_gl_context.h"
#include "engine/render/texture.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace engine {

class Image;
class Texture2D;

class TextureCache {
public:
    /// Where a small picture's texture goes: on a shared page (see TexturePages), where pictures drawn
    /// one after another batch, or in a texture of its own. A page lives while any picture on it does,
    /// so pictures that come and go with one screen are better kept off the pages that live longer.
    enum class Placement { SharedPage, OwnTexture };

    static TextureCache& getInstance();
    ~TextureCache();

    /// The texture for a picture path (through the search paths), loading it if needed; null when the file
    /// is missing or not a picture (one log line).
    Texture2D* addImage(const std::string& path);
    /// Loads the pictures that are not in the cache yet, decoding them side by side on a few threads, and
    /// makes their textures on the calling thread: for a screen that needs several large pictures at once.
    /// Returns how many of the paths have a texture afterwards; a missing file gives one log line.
    size_t addImages(const std::vector<std::string>& paths);
    /// Registers a texture made from an image under a key (replacing what was there); `known` as for
    /// Texture2D::initWithImage. A small picture goes on a shared page (see TexturePages).
    Texture2D* addImage(Image* image, const std::string& key, const TexelFacts* known = nullptr,
                        Placement placement = Placement::SharedPage);
    /// Notes the path of every picture asked for through addImage(path) and addImages from now on (found in
    /// the cache or loaded), until stopRecording gives them back: what a screen needs, so that its next
    /// build can have them loaded beforehand. Starting again starts a new list.
    void startRecording();
    /// The full paths noted, first use first, each once; recording ends.
    std::vector<std::string> stopRecording();
    /// Texels of decoded pictures that one frame uploads, unless a single picture is larger. With a software
    /// GL an upload costs about 4 ms a million texels on the engine thread: this is about 2 ms.
    static constexpr size_t UPLOAD_TEXELS_PER_FRAME = size_t(1) << 19;
    /// What a small picture counts against that share: its upload has a fixed cost of its own (the
    /// driver's update of a shared page), so a frame takes at most eight of them.
    static constexpr size_t UPLOAD_TEXELS_AT_LEAST = size_t(1) << 16;
    /// Loads on a worker thread; callback(texture or null) runs on the engine thread at a later frame. The
    /// placement is the first caller's, for a picture that is asked for again while it loads.
    void addImageAsync(const std::string& path, std::function<void(Texture2D*)> callback,
                       Placement placement = Placement::SharedPage);
    /// Gives the worker a GL context of its own that shares textures with the engine thread's (null: none,
    /// the default), in which it makes the texture of every picture that does not go on a shared page, as
    /// soon as it is decoded. Waits for the worker to finish the picture in hand and let go of the old
    /// context, which is then destroyed. When the worker cannot make the context current, it logs that and
    /// leaves the uploads to the engine thread. The worker also makes the shared pages' spare page (see
    /// TexturePages::setSpareMaker). The platform clears it before its own context goes.
    void setLoaderContext(std::unique_ptr<LoaderGLContext> context);
    /// How many textures the worker has made in the loader context.
    size_t getLoaderUploads() const { return _loaderUploads.load(); }
    Texture2D* getTextureForKey(const std::string& key) const;
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    /// Drops textures held by nothing but the cache.
    void removeUnusedTextures();
    /// Drops every texture and the loads waiting to be uploaded (their callers get none), and ends a
    /// recording under way.
    void removeAllTextures();
    /// Decodes a picture into memory without making a texture (pixel access).
    Image* getImage(const std::string& path) const;
    size_t getTextureCount() const { return _textures.size(); }
    /// Texture memory in bytes; pictures on shared pages count as those pages, and the pages' spare counts.
    size_t getMemoryBytes() const;

private:
    TextureCache() = default;
    struct Request {
        std::string key;
        std::string fullPath;
        Placement placement;
        bool sparePage = false; // an empty shared page for TexturePages, not a picture
        /// A decoded picture whose texture is made, for the worker to let go of: freeing a large picture
        /// gives its pages back to the system, which costs the engine thread a millisecond or more.
        RefPtr<Image> release;
    };
    struct Decoded {
        std::string key;
        RefPtr<Image> image; // null when the file could not be decoded
        TexelFacts facts;    // measured on the worker
        Placement placement;
        unsigned name = 0; // the texture the worker made of it in the loader context, if it did
    };
    void workerLoop();
    /// Ends the worker after the picture in hand; the queue stays for the next one.
    void stopWorker();
    /// Queues a request (a picture to let go of ahead of the rest) and starts the worker if none runs;
    /// under _mutex.
    void queueLocked(Request request);
    /// Starts the worker if none runs; under _mutex.
    void startWorkerLocked();
    /// On the worker, in the loader context: makes the spare page and hands it to the pages.
    void makeSparePage(bool loaderCurrent);
    /// Deletes the texture the worker made for a decoded picture that is not taken.
    static void dropUploaded(Decoded& decoded);
    /// Has the worker let go of a decoded picture that nothing else holds (see Request::release).
    void releaseOnWorker(RefPtr<Image> image);
    /// Uploads decoded pictures up to this frame's budget; unschedules itself when none is left.
    void uploadDecoded();
    /// Makes the texture of a decoded picture and calls the callbacks waiting for it.
    Texture2D* finishDecoded(Decoded decoded);
    static std::string keyFor(const std::string& path);

    void note(const std::string& key);

    std::unordered_map<std::string, RefPtr<Texture2D>> _textures;
    bool _recording = false;
    std::vector<std::string> _recorded;
    std::unordered_map<std::string, std::vector<std::function<void(Texture2D*)>>> _pending;
    std::deque<Decoded> _decoded; // engine thread
    uint64_t _uploadFrame = 0;
    size_t _uploadedThisFrame = 0;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<Request> _queue;
    std::thread _worker;
    bool _stopping = false;
    std::unique_ptr<LoaderGLContext> _loaderContext; // read by the worker; changed only while none runs
    std::atomic<size_t> _loaderUploads{0};
    unsigned _generation = 0;
};

} // namespace engine
