#include "engine/render/texture_cache.h"

#include "engine/core/log.h"
#include "engine/core/scheduler.h"
#include "engine/io/file_utils.h"
#include "engine/render/gl.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "engine/render/texture_pages.h"
#include "engine/scene/director.h"

#include <algorithm>
#include <atomic>
#include <unordered_set>

namespace engine {

namespace {
/// At most this many decoding threads for addImages; large pictures take long enough to be worth one each.
constexpr unsigned MAX_DECODE_THREADS = 8;
constexpr const char* UPLOAD_KEY = "TextureCache::uploadDecoded";
} // namespace

TextureCache& TextureCache::getInstance() {
    static TextureCache* cache = new TextureCache(); // lives as long as the process (GL may be gone at exit)
    return *cache;
}

TextureCache::~TextureCache() {
    stopWorker();
}

void TextureCache::stopWorker() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    FrameGate& gate = Director::getInstance()->getFrameGate();
    gate.release(); // a worker waiting for a frame's gap, or about to
    if (_worker.joinable())
        _worker.join();
    gate.reopen();
    std::lock_guard<std::mutex> lock(_mutex);
    _stopping = false;
}

void TextureCache::setLoaderContext(std::unique_ptr<LoaderGLContext> context) {
    stopWorker(); // it lets go of the old context as it ends
    _loaderContext = std::move(context);
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // A spare page asked of the old context is asked again of the new one, if any.
        _queue.erase(
            std::remove_if(_queue.begin(), _queue.end(), [](const Request& r) { return r.sparePage; }),
            _queue.end());
        if (!_queue.empty())
            startWorkerLocked();
    }
    if (_loaderContext)
        TexturePages::getInstance().setSpareMaker([this] {
            std::lock_guard<std::mutex> lock(_mutex);
            queueLocked({"", "", Placement::SharedPage, true, nullptr});
        });
    else
        TexturePages::getInstance().setSpareMaker(nullptr);
}

void TextureCache::queueLocked(Request request) {
    // A picture to let go of goes ahead of the decodes waiting, so that a batch of loads holds no more
    // pictures at once than when the engine thread freed them.
    if (request.release)
        _queue.push_front(std::move(request));
    else
        _queue.push_back(std::move(request));
    startWorkerLocked();
    _wake.notify_one();
}

void TextureCache::startWorkerLocked() {
    if (!_worker.joinable())
        _worker = std::thread([this] { workerLoop(); });
}

void TextureCache::makeSparePage(bool loaderCurrent) {
    unsigned name = 0;
    if (loaderCurrent) {
        Director::getInstance()->getFrameGate().waitForGap();
        name = Texture2D::makeEmptyInCurrentContext(TexturePages::PAGE_SIZE, TexturePages::PAGE_SIZE);
    }
    // Without one the pages make their next page themselves, and ask again after it.
    Director::getInstance()->getScheduler()->performFunctionInEngineThread([name] {
        RefPtr<Texture2D> page;
        if (name) {
            page = adopt(new Texture2D());
            page->initWithUploadedEmpty(name, TexturePages::PAGE_SIZE, TexturePages::PAGE_SIZE);
        }
        TexturePages::getInstance().addSpare(page);
    });
}

void TextureCache::dropUploaded(Decoded& decoded) {
    if (decoded.name) {
        const GLuint name = decoded.name;
        glDeleteTextures(1, &name);
        decoded.name = 0;
    }
}

std::string TextureCache::keyFor(const std::string& path) {
    std::string full = FileUtils::getInstance().fullPathForFilename(path);
    return full.empty() ? path : full;
}

Texture2D* TextureCache::addImage(const std::string& path) {
    if (path.empty())
        return nullptr;
    std::string key = keyFor(path);
    note(key);
    auto it = _textures.find(key);
    if (it != _textures.end())
        return it->second.get();
    // Decoded already for a load that waits for its frame's upload: no need to decode it again.
    auto waiting =
        std::find_if(_decoded.begin(), _decoded.end(), [&key](const Decoded& d) { return d.key == key; });
    if (waiting != _decoded.end() && waiting->image) {
        Decoded decoded = std::move(*waiting);
        _decoded.erase(waiting);
        return finishDecoded(std::move(decoded));
    }
    RefPtr<Image> image = adopt(new Image());
    if (!image->initWithFile(path))
        return nullptr;
    return addImage(image.get(), key);
}

size_t TextureCache::addImages(const std::vector<std::string>& paths) {
    struct Load {
        std::string key;
        RefPtr<Image> image;
        TexelFacts facts;
    };
    std::vector<Load> loads;
    std::unordered_set<std::string> seen;
    for (const std::string& path : paths) {
        if (path.empty())
            continue;
        std::string key = keyFor(path);
        note(key);
        if (_textures.count(key) == 0 && seen.insert(key).second)
            loads.push_back({key, adopt(new Image()), {}});
    }
    // Each thread takes the next picture in turn; the images are only written by the thread that decodes
    // them, and read here after every thread has joined.
    std::atomic<size_t> next{0};
    auto decode = [&] {
        for (size_t i = next++; i < loads.size(); i = next++) {
            Image* image = loads[i].image.get();
            if (image->initWithFile(loads[i].key))
                loads[i].facts = TexelFacts::measure(image->getData(), image->getWidth(), image->getHeight());
            else
                loads[i].image = nullptr;
        }
    };
    const unsigned threads = std::min<unsigned>(
        {unsigned(loads.size()), std::max(1u, std::thread::hardware_concurrency()), MAX_DECODE_THREADS});
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t)
        pool.emplace_back(decode);
    decode(); // the calling thread decodes too
    for (std::thread& t : pool)
        t.join();
    for (Load& load : loads)
        if (load.image)
            addImage(load.image.get(), load.key, &load.facts);
    size_t loaded = 0;
    for (const std::string& path : paths)
        loaded += !path.empty() && _textures.count(keyFor(path)) > 0;
    return loaded;
}

void TextureCache::startRecording() {
    _recording = true;
    _recorded.clear();
}

std::vector<std::string> TextureCache::stopRecording() {
    _recording = false;
    std::vector<std::string> recorded = std::move(_recorded);
    _recorded.clear();
    return recorded;
}

void TextureCache::note(const std::string& key) {
    if (_recording && std::find(_recorded.begin(), _recorded.end(), key) == _recorded.end())
        _recorded.push_back(key);
}

Texture2D* TextureCache::addImage(Image* image, const std::string& key, const TexelFacts* known,
                                  Placement placement) {
    if (!image)
        return nullptr;
    RefPtr<Texture2D> texture = adopt(new Texture2D());
    if (!texture->initWithImage(image, known, placement == Placement::SharedPage))
        return nullptr;
    texture->setPath(key);
    _textures[key] = texture;
    return texture.get();
}

void TextureCache::addImageAsync(const std::string& path, std::function<void(Texture2D*)> callback,
                                 Placement placement) {
    std::string key = keyFor(path);
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    if (auto it = _textures.find(key); it != _textures.end()) {
        RefPtr<Texture2D> tex = it->second;
        scheduler->performFunctionInEngineThread([tex, callback] {
            if (callback)
                callback(tex.get());
        });
        return;
    }
    bool first = _pending.find(key) == _pending.end();
    _pending[key].push_back(std::move(callback));
    if (!first)
        return;
    std::lock_guard<std::mutex> lock(_mutex);
    queueLocked({key, path, placement, false, nullptr});
}

void TextureCache::workerLoop() {
    const bool loaderCurrent = _loaderContext && _loaderContext->makeCurrent();
    if (_loaderContext && !loaderCurrent)
        logPrint(LogPriority::Error, "engine",
                 "TextureCache: the loader context cannot be made current; textures are made on the engine "
                 "thread");
    for (;;) {
        Request req;
        {
            std::unique_lock<std::mutex> lock(_mutex);
            _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
            if (_stopping)
                break;
            req = std::move(_queue.front());
            _queue.pop_front();
        }
        if (req.release) {
            req.release = nullptr;
            continue;
        }
        if (req.sparePage) {
            makeSparePage(loaderCurrent);
            continue;
        }
        // Decoding happens here; without a loader context the GL upload waits for the engine thread.
        Image* image = new Image();
        if (!image->initWithFile(req.fullPath)) {
            image->release();
            image = nullptr;
        }
        // Read here too, so that the upload on the engine thread does not read the pixels again.
        const TexelFacts facts =
            image ? TexelFacts::measure(image->getData(), image->getWidth(), image->getHeight())
                  : TexelFacts();
        // A picture for a shared page goes there on the engine thread, where the page is drawn from.
        unsigned name = 0;
        if (loaderCurrent && image &&
            (req.placement == Placement::OwnTexture ||
             !TexturePages::fits(image->getWidth(), image->getHeight()))) {
            // The software GL holds the engine thread's draws while a texture is made: made in the gap
            // between two frames, it holds none up.
            Director::getInstance()->getFrameGate().waitForGap();
            name = Texture2D::uploadInCurrentContext(*image);
            _loaderUploads += name != 0;
            if (name)
                image->releasePixels(); // the texture holds them; the engine thread needs only the size
        }
        Director::getInstance()->getScheduler()->performFunctionInEngineThread([this, req, image, facts,
                                                                                name] {
            _decoded.push_back({req.key, image ? adopt(image) : RefPtr<Image>(), facts, req.placement, name});
            Scheduler* scheduler = Director::getInstance()->getScheduler();
            if (!scheduler->isScheduled(UPLOAD_KEY, this))
                scheduler->schedule([this](float) { uploadDecoded(); }, this, 0, false, UPLOAD_KEY);
            uploadDecoded();
        });
    }
    // Also after a failed makeCurrent: the platform may keep state for the thread.
    if (_loaderContext)
        _loaderContext->release();
}

void TextureCache::uploadDecoded() {
    const uint64_t frame = Director::getInstance()->getTotalFrames();
    if (frame != _uploadFrame) {
        _uploadFrame = frame;
        _uploadedThisFrame = 0;
    }
    while (!_decoded.empty()) {
        const Image* image = _decoded.front().image.get();
        // A texture the worker made costs the engine thread little more than a small picture.
        const size_t texels = std::max(
            image && !_decoded.front().name ? size_t(image->getWidth()) * size_t(image->getHeight()) : 0,
            UPLOAD_TEXELS_AT_LEAST);
        if (_uploadedThisFrame > 0 && _uploadedThisFrame + texels > UPLOAD_TEXELS_PER_FRAME)
            return; // the rest at the next frames
        _uploadedThisFrame += texels;
        Decoded decoded = std::move(_decoded.front());
        _decoded.pop_front();
        finishDecoded(std::move(decoded));
    }
    Director::getInstance()->getScheduler()->unschedule(UPLOAD_KEY, this);
}

Texture2D* TextureCache::finishDecoded(Decoded decoded) {
    Texture2D* texture = nullptr;
    if (decoded.image) {
        auto it = _textures.find(decoded.key);
        if (it != _textures.end()) {
            texture = it->second.get();
        } else if (decoded.name) {
            RefPtr<Texture2D> made = adopt(new Texture2D());
            made->initWithUploaded(decoded.name, *decoded.image, decoded.facts);
            decoded.name = 0; // the texture's now
            made->setPath(decoded.key);
            _textures[decoded.key] = made;
            texture = made.get();
        } else {
            texture = addImage(decoded.image.get(), decoded.key, &decoded.facts, decoded.placement);
        }
    }
    dropUploaded(decoded);
    if (decoded.image)
        releaseOnWorker(std::move(decoded.image));
    auto node = _pending.extract(decoded.key);
    if (!node.empty())
        for (auto& cb : node.mapped())
            if (cb)
                cb(texture);
    return texture;
}

void TextureCache::releaseOnWorker(RefPtr<Image> image) {
    if (image->getReferenceCount() != 1 || image->getDataLen() == 0)
        return; // held elsewhere too, or nothing left to free
    std::lock_guard<std::mutex> lock(_mutex);
    Request request;
    request.release = std::move(image);
    queueLocked(std::move(request));
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    auto it = _textures.find(key);
    if (it == _textures.end())
        it = _textures.find(const_cast<TextureCache*>(this)->keyFor(key));
    return it != _textures.end() ? it->second.get() : nullptr;
}

void TextureCache::removeTexture(Texture2D* texture) {
    for (auto it = _textures.begin(); it != _textures.end(); ++it)
        if (it->second.get() == texture) {
            _textures.erase(it);
            return;
        }
}

void TextureCache::removeTextureForKey(const std::string& key) {
    if (_textures.erase(key) == 0)
        _textures.erase(keyFor(key));
}

void TextureCache::removeUnusedTextures() {
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (it->second->getReferenceCount() == 1)
            it = _textures.erase(it);
        else
            ++it;
    }
}

void TextureCache::removeAllTextures() {
    _textures.clear();
    _recording = false; // a recording cut off here would note every later load
    _recorded.clear();
    // Pictures decoded for loads still waiting to be uploaded are dropped with the rest: their callers
    // get no texture.
    std::deque<Decoded> dropped = std::move(_decoded);
    _decoded.clear();
    for (Decoded& d : dropped) {
        d.image = nullptr; // finishing it then deletes what the worker made of it
        finishDecoded(std::move(d));
    }
}

Image* TextureCache::getImage(const std::string& path) const {
    return Image::createWithFile(path);
}

size_t TextureCache::getMemoryBytes() const {
    // Pictures on pages count as the pages they are on.
    size_t total = TexturePages::getInstance().getMemoryBytes();
    for (auto& [k, t] : _textures)
        if (!t->isOnPage())
            total += t->getMemoryBytes();
    return total;
}

} // namespace engine
