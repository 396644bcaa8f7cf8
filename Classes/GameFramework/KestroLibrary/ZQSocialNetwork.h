#pragma once
/// Sharing a picture for the screens: the picture is saved into the album's "share" folder and its path
/// handed to the Java share centre, whose result reaches the one result callback that a screen has set,
/// on the engine thread. The single instance lives until the process ends.
#include <functional>

namespace engine {
class Image;
}

class ZQSocialNetwork {
public:
    static ZQSocialNetwork* getInstance();
    virtual ~ZQSocialNetwork() = default;

    virtual std::function<void(int)> getOnSocialNeworkResult() const { return _onResult; }
    virtual void setOnSocialNeworkResult(std::function<void(int)> onResult) {
        _onResult = std::move(onResult);
    }

    /// Saves the picture and, when that worked, shares it. Engine thread.
    void shareWithImage(engine::Image* image);

    static ZQSocialNetwork* m_pInstance;

private:
    ZQSocialNetwork() = default;
    std::function<void(int)> _onResult;
};
