#pragma once
/// An animation on a clock: a subclass decodes the frames, this class keeps the time in milliseconds,
/// asks which frame that time shows and redraws the canvas only when the frame changed. The movie owns
/// its canvas.
#include "Component/extend/gif/Bitmap.h"

#include <cstdint>

class Movie {
public:
    struct Info {
        uint32_t duration = UINT32_MAX; // milliseconds; UINT32_MAX until fetched
        uint32_t width = 0;
        uint32_t height = 0;
        bool opaque = false;
    };

    Movie() = default;
    Movie(const Movie&) = delete;
    Movie& operator=(const Movie&) = delete;
    virtual ~Movie() = default;

    uint32_t duration();
    uint32_t width();
    uint32_t height();
    bool isOpaque();

    /// Moves the clock to `ms` (wrapped into the duration); true when the shown frame changes.
    bool setTime(uint32_t ms);
    bool appendTime(uint32_t ms) { return setTime(_currentTime + ms); }
    /// The canvas, redrawn when the frame changed; null when drawing fails.
    Bitmap* bitmap();

protected:
    virtual bool onGetInfo(Info* info) = 0;
    /// Whether the frame shown at `ms` differs from the one last drawn.
    virtual bool onSetTime(uint32_t ms) = 0;
    virtual bool onGetBitmap(Bitmap* canvas) = 0;

    Bitmap _bitmap;

private:
    void ensureInfo();

    static constexpr uint32_t TIME_NOT_SET = UINT32_MAX;
    Info _info;
    bool _infoFetched = false;
    uint32_t _currentTime = TIME_NOT_SET;
    bool _dirty = true;
};
