#pragma once
/// The facade of the phone's own services for game code: a caller makes a temporary instance for one call.
/// Everything but saveToAlbum forwards to SystemFunctionManager. Engine thread.
#include <functional>
#include <string>

namespace engine {
class Image;
}

enum NewsBlastMode {
    kNewsBlastModeDaily = 0,
    kNewsBlastModeLaunch = 1,
};

class ZQSystemFunction {
public:
    ZQSystemFunction() = default;
    ~ZQSystemFunction() = default;

    virtual void sendEmail(const char* subject, const char* body);
    virtual void sendEmailAndFilePic(const char* subject, const char* body, const char* filePath);
    virtual void popAlertDialog(const char* title, const char* message);
    /// True when the bridge cannot answer.
    virtual bool checkNetworkAvailable();
    virtual bool isTablet();
    /// Saves the picture as a PNG named after the wall-clock milliseconds in the folder under the storage
    /// path, stores its path under "ShareAndroid", calls done with the result, then asks the gallery to pick
    /// the file up. Without a storage path, or when the file cannot be written, nothing is stored or shown to
    /// the gallery and done(false) is called.
    virtual void saveToAlbum(engine::Image* image, std::function<void(bool)> done, std::string folder);
    virtual int listAssetFiles(const std::string& folder);
    virtual void showMoreGame();
    virtual void showPrivacy();
    virtual void showOfficalWebsite();
    virtual void showNewsBlast(NewsBlastMode mode);
    /// Does nothing; the manager's makeToast shows a text.
    virtual void makeToast(const char* text);
    virtual void refreshDCIM(const std::string& path);
    virtual void rateUs();
    virtual void goToStoreAndRateUs();
    virtual void rating();
    virtual void go2MarketDetail(std::function<void()> onRatingResult);
    virtual void contactUs();
    virtual float densityScale();
    virtual void setMultipleTouchEnabled(bool enabled);
    virtual bool isMultipleTouchEnabled();
    virtual std::string getAppVersionString();
    std::string getSDCardPath();
};
