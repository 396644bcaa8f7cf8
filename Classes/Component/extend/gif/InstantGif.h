#pragma once
/// A GIF sprite that keeps its decoder and redraws one texture whenever the shown frame changes: little
/// memory, one upload per changed frame. It owns its movie and its texture cache entry.
#include "Component/extend/gif/GifBase.h"

#include <cstdint>
#include <string>

class InstantGif : public GifBase {
public:
    /// A new autoreleased sprite playing the file `repeat` times; null when the file is not a usable GIF.
    static InstantGif* create(const std::string& path, int repeat);
    InstantGif();
    ~InstantGif() override;

    virtual bool init(const std::string& path, int repeat);
    /// One key per sprite: the index is not used.
    std::string getGifFrameName(int index) override;
    void updateGif(uint32_t ms) override;

private:
    uint32_t _instanceNumber;
};
