/*
 * Turns C++ calls into calls on one cached Java object, with a fixed answer where no environment
 * is available. nativeInit resolves the method ids and stores the object; the calling methods then
 * ask callEnv for an environment and hand their id to a jni helper. The rating result travels the
 * other way, from a Java thread to the engine thread. Since nativeDestroy can delete the instance
 * at any moment, a user holds the recursive mutex from the lookup to the last use of the pointer.
 */
#include "GameFramework/KestroLibrary/systemfunction/android/SystemFunctionManager.h"

#include "GameFramework/KestroLibrary/BridgeLog.h"
#include "GameFramework/KestroLibrary/EngineThread.h"
#include "GameFramework/KestroLibrary/JNIHelper.h"
#include "GameFramework/KestroLibrary/JniSupport.h"

#include <vector>

SystemFunctionManager* SystemFunctionManager::s_instance = nullptr;

namespace {

constexpr const char* SOURCE_FILE = "SystemFunctionManager.cpp";
// JNI signatures of void methods that take two and three strings; the number in the name is the
// count of strings.
constexpr const char* STRING_2 = "(Ljava/lang/String;Ljava/lang/String;)V";
constexpr const char* STRING_3 = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";

} // namespace

std::recursive_mutex& SystemFunctionManager::instanceMutex() {
    // Recursive because nativeInit holds the mutex while getInstance locks it again on the same
    // thread; a plain mutex would deadlock there.
    static std::recursive_mutex mutex;
    return mutex;
}

SystemFunctionManager* SystemFunctionManager::getInstance() {
    std::lock_guard lock(instanceMutex());
    // After destroy this builds an empty instance: it has no Java object and no rating callback
    // until init and go2MarketDetail supply them again.
    if (!s_instance)
        s_instance = new SystemFunctionManager();
    return s_instance;
}

void SystemFunctionManager::destroy() {
    std::lock_guard lock(instanceMutex());
    // The destructor runs under the lock, so it waits for a thread that is using the instance with
    // the mutex held. Deleting null does nothing, so a second destroy has no effect.
    delete s_instance;
    s_instance = nullptr;
}

SystemFunctionManager::~SystemFunctionManager() {
    // Either reference alone calls for the cleanup, because init can cache the class and then fail
    // before it stores the object.
    if (!_javaObject && !_javaClass)
        return;
    JNIHelper* helper = JNIHelper::getInstance();
    JNIEnv* env = helper->getJNIEnv();
    helper->deleteGlobalRef(env, _javaObject);
    helper->deleteGlobalRef(env, _javaClass);
}

bool SystemFunctionManager::init(JNIEnv* env, jobject object) {
    bridgeLog("%s", "bool SystemFunctionManager::init(JNIEnv*, jobject)");
    // The arguments are tested before any cached value changes, so a call with null leaves an
    // earlier initialisation working.
    if (!env || !object) {
        bridgeLog("get JVSystemFunction class Failed!");
        return false;
    }
    JNIHelper* helper = JNIHelper::getInstance();
    // A second initialisation replaces what the first cached.
    _javaClass = helper->rebindClass(env, object, _javaObject, _javaClass);
    if (!_javaClass) {
        bridgeLog("get JVSystemFunction class Failed!");
        return false;
    }

    static constexpr jni::MethodSpec<SystemFunctionManager> METHODS[] = {
        {&SystemFunctionManager::_sendMailByIntent, "sendMailByIntent", STRING_2,
         "get Method SendEmail id Failed!"},
        {&SystemFunctionManager::_popAlertDialog, "popAlertDialog", STRING_2,
         "get Method popAlertDialog id Failed!"},
        {&SystemFunctionManager::_makeToast, "makeToast", "(Ljava/lang/String;)V",
         "get Method makeToast id Failed!"},
        {&SystemFunctionManager::_showMoreGame, "showMoreGame", "()V", "get Method ShowMoreGame id Failed!"},
        {&SystemFunctionManager::_showPrivacy, "showPrivacy", "()V", "get Method showPrivacy id Failed!"},
        {&SystemFunctionManager::_showOfficalWebsite, "showOfficalWebsite", "()V",
         "get Method showOfficalWebsite id Failed!"},
        {&SystemFunctionManager::_go2MarketDetail, "go2MarketDetail", "()V",
         "get MethodGo2MarketDetail id Failed!"},
        {&SystemFunctionManager::_rating, "rating", "()V", "get MethodRating id Failed!"},
        {&SystemFunctionManager::_contactUs, "contactUs", "()V", "get MethodContactUs id Failed!"},
        {&SystemFunctionManager::_sendEmailAndAssetPic, "sendEmailAndAssetPic", STRING_3,
         "get MethodSendEmailAndAssetPic id Failed!"},
        {&SystemFunctionManager::_sendEmailAndFilePic, "sendEmailAndFilePic", STRING_3,
         "get MethodSendEmailAndFilePic id Failed!"},
        {&SystemFunctionManager::_getSdCardPath, "getSdCardPath", "()Ljava/lang/String;",
         "get MethodGetSdCardPath id Failed!"},
        {&SystemFunctionManager::_checkNetworkAvailable, "checkNetworkAvailable", "()Z",
         "get MethodCheckNetworkAvailable id Failed!"},
        {&SystemFunctionManager::_isTabletAvailable, "isTabletAvailable", "()Z",
         "get MethodIsTableAvailable id Failed!"},
        {&SystemFunctionManager::_densityScale, "densityScale", "()F", "get MethodDensityScale id Failed!"},
        {&SystemFunctionManager::_rateUs, "rating", "()V", "get MethodRateUs id Failed!"},
        {&SystemFunctionManager::_newsBlast, "newsBlast", "()V", "get MethodNewsBlast id Failed!"},
        {&SystemFunctionManager::_refreshDCIM, "refreshDCIM", "(Ljava/lang/String;)V",
         "get MethodRefreshDCIM id Failed!"},
        {&SystemFunctionManager::_listAssetFiles, "listAssetFiles", "(Ljava/lang/String;)I",
         "get MethodListAsset id Failed!"},
        {&SystemFunctionManager::_setMultipleTouchEnabled, "setMultipleTouchEnabled", "(Z)V",
         "get MethodSetMultipleTouchEnabled id Failed!"},
        {&SystemFunctionManager::_isMultipleTouchEnabled, "isMultipleTouchEnabled", "()Z",
         "get MethodIsMultipleTouchEnabled id Failed!"},
        {&SystemFunctionManager::_getAppVersionString, "getAppVersionString", "()Ljava/lang/String;",
         "get MethodGetAppVersionString id Failed!"},
    };
    // The object is cached only after the ids are resolved, which is why most callers pass their
    // id on without testing it. A new Java method needs a row above and a member to hold its id.
    if (!jni::resolveMethods(env, _javaClass, *this, METHODS))
        return false;
    _javaObject = helper->makeGlobalRef(env, object);
    if (!_javaObject) {
        bridgeLog("Cache stSFJava Failed!");
        return false;
    }
    return true;
}

JNIEnv* SystemFunctionManager::callEnv(const char* failLine) const {
    // The whole state is reduced to one flag: a non-null object means init reached its end, so
    // callers need to test only the returned environment.
    return JNIHelper::getInstance()->envForCall(_javaObject != nullptr, failLine);
}

// Makes a void call with one to three string arguments. The method behind the id must take as many
// strings as there are texts, in the same order. The Java strings stay in the vector until the
// call has returned, because the call receives only the raw references from get().
void SystemFunctionManager::callVoidWithStrings(jmethodID method, const char* where, const char* failLine,
                                                std::initializer_list<std::string> texts) {
    JNIEnv* env = callEnv(failLine);
    if (!env)
        return;
    std::vector<jni::LocalRef<jstring>> strings;
    for (const std::string& text : texts)
        strings.push_back(jni::newString(env, text));
    // The number of arguments in a call is fixed at compile time, hence one case for each count.
    // sendEmail passes two texts, so size is 2 and the second case runs. Any other count makes no
    // call and logs nothing; a method with four strings needs its own case.
    switch (strings.size()) {
    case 1:
        jni::callVoid(env, _javaObject, method, where, strings[0].get());
        break;
    case 2:
        jni::callVoid(env, _javaObject, method, where, strings[0].get(), strings[1].get());
        break;
    case 3:
        jni::callVoid(env, _javaObject, method, where, strings[0].get(), strings[1].get(), strings[2].get());
        break;
    default:
        break;
    }
}

// The stored callback is not used up: each further rating result runs it again, until
// go2MarketDetail replaces it or the manager is destroyed.
void SystemFunctionManager::OnRatingResult() {
    performInEngineThread([] {
        std::function<void()> callback;
        {
            std::lock_guard lock(instanceMutex());
            // Reads s_instance directly, since getInstance would create a new manager only to find
            // an empty callback in it.
            if (s_instance)
                callback = s_instance->_ratingCallback;
        }
        // The copy runs after the lock is released, so a slow callback does not hold up a Java
        // thread in nativeDestroy. The copy also stays valid when the callback itself stores
        // another callback or destroys the manager.
        if (callback)
            callback();
    });
}

void SystemFunctionManager::sendEmail(const char* subject, const char* body) {
    // A null text becomes an empty string, because constructing a std::string from a null pointer
    // is undefined behaviour.
    callVoidWithStrings(_sendMailByIntent, "SystemFunctionManager::sendEmail",
                        "SystemFunctionManager::sendEmail() failed!",
                        {subject ? subject : "", body ? body : ""});
}

void SystemFunctionManager::popAlertDialog(const char* title, const char* message) {
    JNIEnv* env = callEnv("SystemFunctionManager::popAlertDialog() failed!");
    if (!env)
        return;
    jni::LocalRef<jstring> titleText = jni::newString(env, title ? title : "");
    jni::LocalRef<jstring> messageText = jni::newString(env, message ? message : "");
    // Besides the check in callEnv, this method tests the id and the object separately, so that
    // the log says which of them is null.
    if (!_popAlertDialog) {
        bridgeLog("pop error!MethodPopAlertDialog is null");
        return;
    }
    if (!_javaObject) {
        bridgeLog("pop error!stSFJava is null");
        return;
    }
    jni::callVoid(env, _javaObject, _popAlertDialog, "SystemFunctionManager::popAlertDialog", titleText.get(),
                  messageText.get());
}

void SystemFunctionManager::makeToast(const char* text) {
    callVoidWithStrings(_makeToast, "SystemFunctionManager::makeToast",
                        "SystemFunctionManager::makeToast() failed!", {text ? text : ""});
}

void SystemFunctionManager::showMoreGame() {
    if (JNIEnv* env = callEnv("SystemFunctionManager::showMoreGame() failed!"))
        jni::callVoid(env, _javaObject, _showMoreGame, "SystemFunctionManager::showMoreGame");
}

void SystemFunctionManager::showPrivacy() {
    if (JNIEnv* env = callEnv("SystemFunctionManager::showPrivacy() failed!"))
        jni::callVoid(env, _javaObject, _showPrivacy, "SystemFunctionManager::showPrivacy");
}

void SystemFunctionManager::showOfficalWebsite() {
    if (JNIEnv* env = callEnv("SystemFunctionManager::showOfficalWebsite() failed!"))
        jni::callVoid(env, _javaObject, _showOfficalWebsite, "SystemFunctionManager::showOfficalWebsite");
}

void SystemFunctionManager::go2MarketDetail(std::function<void()> onRatingResult) {
    JNIEnv* env = callEnv("SystemFunctionManager::Go2MarketDetail() failed!");
    if (!env)
        return;
    // Stored before the Java call, so that a result arriving at once already finds it. An empty
    // function keeps the earlier callback, and without an environment the method has returned
    // above, leaving the earlier one in place as well.
    if (onRatingResult)
        _ratingCallback = std::move(onRatingResult);
    jni::callVoid(env, _javaObject, _go2MarketDetail, "SystemFunctionManager::go2MarketDetail");
}

void SystemFunctionManager::rating() {
    if (JNIEnv* env = callEnv("SystemFunctionManager::rating() failed!"))
        jni::callVoid(env, _javaObject, _rating, "SystemFunctionManager::rating");
}

// Reaches the same Java method as rating(), since both ids are looked up under that name; only the
// log texts differ.
void SystemFunctionManager::rateUs() {
    if (JNIEnv* env = callEnv("SystemFunctionManager::rateUs() failed!"))
        jni::callVoid(env, _javaObject, _rateUs, "SystemFunctionManager::rateUs");
}

void SystemFunctionManager::contactUs() {
    if (JNIEnv* env = callEnv("SystemFunctionManager::ContactUs() failed!"))
        jni::callVoid(env, _javaObject, _contactUs, "SystemFunctionManager::contactUs");
}

void SystemFunctionManager::sendEmailAndAssetPic(std::string subject, std::string body,
                                                 std::string assetPath) {
    callVoidWithStrings(_sendEmailAndAssetPic, "SystemFunctionManager::sendEmailAndAssetPic",
                        "SystemFunctionManager::sendEmailAndAssetPic() failed!", {subject, body, assetPath});
}

void SystemFunctionManager::sendEmailAndFilePic(std::string subject, std::string body, std::string filePath) {
    callVoidWithStrings(_sendEmailAndFilePic, "SystemFunctionManager::sendEmailAndFilePic",
                        "SystemFunctionManager::sendEmailAndFilePic() failed!", {subject, body, filePath});
}

std::string SystemFunctionManager::getSdCardPath() {
    JNIEnv* env = callEnv("SystemFunctionManager::getSdCardPath() failed!");
    return env ? jni::callString(env, _javaObject, _getSdCardPath, "SystemFunctionManager::getSdCardPath")
               : "";
}

bool SystemFunctionManager::checkNetworkAvailable() {
    JNIEnv* env = callEnv("SystemFunctionManager::checkNetworkAvailable() failed!");
    // Without an environment, !env is already true and the Java call is skipped; the last argument
    // gives the call itself the same fallback. A true result is therefore no proof of a
    // connection.
    return !env || jni::callBool(env, _javaObject, _checkNetworkAvailable,
                                 "SystemFunctionManager::checkNetworkAvailable", true);
}

bool SystemFunctionManager::isTabletAvailable() {
    JNIEnv* env = callEnv("SystemFunctionManager::isTabletAvailable() failed!");
    // Falls back to true like the network test, so before init this reports a tablet on any
    // device.
    return !env || jni::callBool(env, _javaObject, _isTabletAvailable,
                                 "SystemFunctionManager::isTabletAvailable", true);
}

float SystemFunctionManager::densityScale() {
    JNIEnv* env = callEnv("SystemFunctionManager::densityScale() failed!");
    // A scale of 0 stands for unknown, so a caller that divides by it has to test for 0 first.
    return env ? jni::callFloat(env, _javaObject, _densityScale, "SystemFunctionManager::densityScale", 0.0f)
               : 0.0f;
}

void SystemFunctionManager::doNewsBlast() {
    bridgeLog("%s %s", SOURCE_FILE, "doNewsBlast");
    if (JNIEnv* env = callEnv("SystemFunctionManager::doNewsBlast() failed!"))
        jni::callVoid(env, _javaObject, _newsBlast, "SystemFunctionManager::doNewsBlast");
}

void SystemFunctionManager::refreshDCIM(std::string path) {
    bridgeLog("%s %s", SOURCE_FILE, "refreshDCIM");
    callVoidWithStrings(_refreshDCIM, "SystemFunctionManager::refreshDCIM",
                        "SystemFunctionManager::refreshDCIM() failed!", {path});
}

int SystemFunctionManager::listAssetFiles(std::string folder) {
    bridgeLog("%s %s", SOURCE_FILE, "listAssetFiles");
    JNIEnv* env = callEnv("SystemFunctionManager::listAssetFiles() failed!");
    // A 0 can be this fallback or Java's own answer; the return value does not tell them apart.
    if (!env)
        return 0;
    jni::LocalRef<jstring> text = jni::newString(env, folder);
    return jni::callInt(env, _javaObject, _listAssetFiles, "SystemFunctionManager::listAssetFiles", 0,
                        text.get());
}

void SystemFunctionManager::setMultipleTouchEnabled(bool enabled) {
    bridgeLog("%s %s", SOURCE_FILE, "setMultipleTouchEnabled");
    // The explicit jboolean matches the Z in the method's signature, so the argument has the JNI
    // type and not the C++ bool.
    if (JNIEnv* env = callEnv("SystemFunctionManager::setMultipleTouchEnabled() failed!"))
        jni::callVoid(env, _javaObject, _setMultipleTouchEnabled,
                      "SystemFunctionManager::setMultipleTouchEnabled",
                      jboolean(enabled ? JNI_TRUE : JNI_FALSE));
}

bool SystemFunctionManager::isMultipleTouchEnabled() {
    JNIEnv* env = callEnv("SystemFunctionManager::isMultipleTouchEnabled() failed!");
    // Falls back to false, unlike the network and tablet tests: a null environment ends the
    // expression before the call, and the call's own fallback is false too.
    return env && jni::callBool(env, _javaObject, _isMultipleTouchEnabled,
                                "SystemFunctionManager::isMultipleTouchEnabled", false);
}

std::string SystemFunctionManager::getAppVersionString() {
    JNIEnv* env = callEnv("SystemFunctionManager::getAppVersionString() failed!");
    // A caller that compares versions must expect the empty string, which it gets before init.
    return env ? jni::callString(env, _javaObject, _getAppVersionString,
                                 "SystemFunctionManager::getAppVersionString")
               : "";
}

// ---- natives of com.common.android.systemfunction.ZQSystemFunction --------------------------------------

extern "C" JNIEXPORT void JNICALL
Java_com_common_android_systemfunction_ZQSystemFunction_nativeInit(JNIEnv* env, jobject thiz) {
    bridgeLog("%s", "Java_com_common_android_systemfunction_ZQSystemFunction_nativeInit");
    // The helper comes first, because the manager's init works through it and callEnv later asks
    // it for an environment.
    JNIHelper::getInstance()->init(env);
    // Held across the lookup and init, so that nativeDestroy on another thread cannot delete the
    // instance between the two.
    std::lock_guard lock(SystemFunctionManager::instanceMutex());
    SystemFunctionManager::getInstance()->init(env, thiz);
}

extern "C" JNIEXPORT void JNICALL
Java_com_common_android_systemfunction_ZQSystemFunction_nativeDestroy(JNIEnv*, jobject) {
    // destroy locks the mutex itself, so Java waits here while another thread holds it for a call
    // in progress.
    SystemFunctionManager::destroy();
}

extern "C" JNIEXPORT void JNICALL
Java_com_common_android_systemfunction_ZQSystemFunction_nativeOnRatingResult(JNIEnv*, jobject) {
    // Takes no lock on the Java thread; the task locks the mutex once it runs on the engine
    // thread.
    SystemFunctionManager::OnRatingResult();
}
