/*
 * Keeps an animation's clock and redraws lazily: setTime asks the subclass whether the frame
 * changes and marks the canvas dirty, and bitmap() draws only while it is dirty.
 */
#include "Component/extend/gif/Movie.h"

void Movie::ensureInfo() {
    if (_infoFetched)
        return;
    // Set before the fetch, so a failure is not retried and the length stays 0.
    _infoFetched = true;
    if (!onGetInfo(&_info))
        _info = Info{0, 0, 0, false};
}

uint32_t Movie::duration() {
    ensureInfo();
    return _info.duration;
}

uint32_t Movie::width() {
    ensureInfo();
    return _info.width;
}

uint32_t Movie::height() {
    ensureInfo();
    return _info.height;
}

bool Movie::isOpaque() {
    ensureInfo();
    return _info.opaque;
}

bool Movie::setTime(uint32_t ms) {
    uint32_t total = duration();
    // With a length of 200, time 250 becomes 50, while 200 itself is kept as the end.
    if (ms > total)
        ms = total == 0 ? 0 : ms % total; // a movie without length has only the time 0
    if (ms == _currentTime)
        return false;
    _currentTime = ms;
    bool changed = onSetTime(ms);
    if (changed)
        _dirty = true;
    return changed;
}

Bitmap* Movie::bitmap() {
    if (_currentTime == TIME_NOT_SET)
        setTime(0);
    if (_dirty) {
        if (!onGetBitmap(&_bitmap))
            return nullptr;
        _dirty = false;
    }
    return &_bitmap;
}
