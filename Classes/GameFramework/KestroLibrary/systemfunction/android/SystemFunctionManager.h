#pragma once
/// The system-function bridge: holds the Java system-function object (alerts, toasts, store page and
/// rating, privacy page, web site, more games, mail, network and tablet tests, density, gallery, asset
/// listing, multi-touch, app version, storage path), the ids of its methods and the rating callback, and
/// makes every call into Java. Owns its two global references.
///
/// Java may destroy the manager (nativeDestroy) on its own thread: every use of the instance, including
/// the queued rating result, holds instanceMutex() and looks the instance up afresh.
#include <jni.h>

#include <functional>
#include <mutex>
#include <string>

class SystemFunctionManager {
public:
    /// Creates the instance on first use (again after destroy). Hold instanceMutex() while using it.
    static SystemFunctionManager* getInstance();
    /// Releases the references and the callback and deletes the instance.
    static void destroy();
    static std::recursive_mutex& instanceMutex();

    bool init(JNIEnv* env, jobject object);
    /// Called on a Java thread: the stored rating callback runs on the engine thread.
    static void OnRatingResult();

    void sendEmail(const char* subject, const char* body);
    void popAlertDialog(const char* title, const char* message);
    void makeToast(const char* text);
    void showMoreGame();
    void showPrivacy();
    void showOfficalWebsite();
    /// A non-empty callback replaces the stored rating callback, which runs when the rating result comes.
    void go2MarketDetail(std::function<void()> onRatingResult);
    void rating();
    void rateUs();
    void contactUs();
    void sendEmailAndAssetPic(std::string subject, std::string body, std::string assetPath);
    void sendEmailAndFilePic(std::string subject, std::string body, std::string filePath);
    /// "" when unknown.
    std::string getSdCardPath();
    /// True also when the bridge cannot answer.
    bool checkNetworkAvailable();
    bool isTabletAvailable();
    float densityScale();
    void doNewsBlast();
    void refreshDCIM(std::string path);
    int listAssetFiles(std::string folder);
    void setMultipleTouchEnabled(bool enabled);
    bool isMultipleTouchEnabled();
    std::string getAppVersionString();

private:
    SystemFunctionManager() = default;
    ~SystemFunctionManager();
    /// The environment for a call, or null after logging failLine (not initialised, or no environment).
    JNIEnv* callEnv(const char* failLine) const;
    void callVoidWithStrings(jmethodID method, const char* where, const char* failLine,
                             std::initializer_list<std::string> texts);

    static SystemFunctionManager* s_instance;

    jclass _javaClass = nullptr;
    /// Stored last by init, so a partly failed init leaves the bridge uninitialised.
    jobject _javaObject = nullptr;
    jmethodID _sendMailByIntent = nullptr;
    jmethodID _popAlertDialog = nullptr;
    jmethodID _makeToast = nullptr;
    jmethodID _showMoreGame = nullptr;
    jmethodID _showPrivacy = nullptr;
    jmethodID _rating = nullptr;
    jmethodID _go2MarketDetail = nullptr;
    jmethodID _contactUs = nullptr;
    jmethodID _sendEmailAndAssetPic = nullptr;
    jmethodID _sendEmailAndFilePic = nullptr;
    jmethodID _getSdCardPath = nullptr;
    jmethodID _checkNetworkAvailable = nullptr;
    jmethodID _isTabletAvailable = nullptr;
    jmethodID _densityScale = nullptr;
    jmethodID _rateUs = nullptr;
    jmethodID _newsBlast = nullptr;
    jmethodID _refreshDCIM = nullptr;
    jmethodID _listAssetFiles = nullptr;
    jmethodID _setMultipleTouchEnabled = nullptr;
    jmethodID _isMultipleTouchEnabled = nullptr;
    jmethodID _getAppVersionString = nullptr;
    std::function<void()> _ratingCallback;
    jmethodID _showOfficalWebsite = nullptr;
};
