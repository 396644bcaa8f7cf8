#pragma once
/// A GIF decoded into memory with giflib, played as a Movie: each frame is composed onto the full-size
/// RGBA canvas, honouring transparency and the disposal methods, and timed from the frame delays. The
/// movie owns the decoded file and its canvases; whoever creates a movie owns it.
#include "Component/extend/gif/Movie.h"

#include <cstdint>
#include <memory>

struct GifFileType;

namespace gif {
/// One frame's timing: how long it shows (milliseconds) and its index in the file.
struct FrameData {
    uint32_t duration = UINT32_MAX;
    uint32_t index = UINT32_MAX;
};
} // namespace gif

/// A composed frame: the movie's canvas (borrowed, valid until the movie composes again) and its timing.
struct GifFrame {
    Bitmap* m_bm = nullptr;
    gif::FrameData m_frameData;
};

class GIFMovie : public Movie {
public:
    /// Decodes the file (through the engine's search paths); null with a log line when it cannot be read,
    /// is not a whole GIF, or its screen is larger than 4096 pixels a side.
    static std::unique_ptr<GIFMovie> create(const char* path);
    GIFMovie();
    ~GIFMovie() override;

    /// The number of frames; 0 without a decoded GIF.
    int getGifCount() const;
    int getCurrentIndex() const { return _currentIndex; }
    /// Composes the canvas up to frame `index` (from the last composed frame when it lies before it) and
    /// returns it with the frame's timing; the default GifFrame when there is no such frame.
    GifFrame getGifFrameByIndex(unsigned index);

protected:
    bool onGetInfo(Info* info) override;
    bool onSetTime(uint32_t ms) override;
    bool onGetBitmap(Bitmap* canvas) override;
    virtual bool init(const char* path);

private:
    struct Graphics;
    struct FileCloser {
        void operator()(GifFileType* file) const;
    };

    uint32_t frameDuration(int index) const;
    Graphics frameGraphics(int index) const;
    void disposeFrame(Bitmap* canvas, int previous, int next);
    void drawFrame(Bitmap* canvas, int index) const;

    std::unique_ptr<GifFileType, FileCloser> _gif;
    int _currentIndex = -1;
    int _lastDrawIndex = -1;
    /// The canvas as it was before a frame that restores it (disposal method 3).
    Bitmap _backup;
    /// The colour that clears the canvas and disposed rectangles; each movie keeps its own.
    Rgba _paintingColour;
};
