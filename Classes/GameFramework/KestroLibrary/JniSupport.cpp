/*
 * Converts text between UTF-8 and Java strings and clears Java exceptions for the bridges. Both
 * directions pass through UTF-16 with explicit lengths, not JNI's modified UTF-8, so characters
 * above U+FFFF and embedded NULs survive. Malformed input never fails; it turns into U+FFFD.
 */
#include "GameFramework/KestroLibrary/JniSupport.h"

#include "GameFramework/KestroLibrary/BridgeLog.h"

namespace jni {

namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;

// Six bits go into each continuation byte and the rest into the lead byte: U+20AC becomes E2 82
// AC.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// Expects a valid code point up to 0x10FFFF. U+1F600 less 0x10000 is 0xF600, whose upper bits give
// D83D and whose lower ten bits give DE00.
void appendUtf16(std::u16string& out, char32_t c) {
    if (c < 0x10000) {
        out += char16_t(c);
    } else {
        c -= 0x10000;
        out += char16_t(0xD800 | (c >> 10));
        out += char16_t(0xDC00 | (c & 0x3FF));
    }
}

} // namespace

// Has to follow a JNI call that can throw, because most JNI functions must not be called while an
// exception is pending. A null env counts as no exception.
bool clearException(JNIEnv* env, const char* where) {
    if (!env || !env->ExceptionCheck())
        return false;
    env->ExceptionDescribe(); // prints the stack trace, then clears
    env->ExceptionClear();
    bridgeLog("%s: the Java side threw", where);
    return true;
}

jmethodID findMethod(JNIEnv* env, jclass cls, const char* name, const char* signature) {
    if (!env || !cls)
        return nullptr;
    jmethodID method = env->GetMethodID(cls, name, signature);
    if (env->ExceptionCheck()) {
        env->ExceptionClear(); // NoSuchMethodError: the caller logs its own line
        return nullptr;
    }
    return method;
}

std::u16string utf8ToUtf16(const std::string& utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
    const size_t n = utf8.size();
    size_t i = 0;
    while (i < n) {
        const unsigned char lead = s[i];
        // The lead byte's high bits tell how many continuation bytes follow: E2 has the top four
        // bits 1110, so two. A stray continuation byte or a lead from F8 upwards gives -1.
        int extra = lead < 0x80           ? 0
                    : (lead >> 5) == 0x6  ? 1
                    : (lead >> 4) == 0xE  ? 2
                    : (lead >> 3) == 0x1E ? 3
                                          : -1;
        if (extra < 0) {
            appendUtf16(out, REPLACEMENT);
            ++i;
            continue;
        }
        // Keeps only the payload bits of the lead byte: the mask is 1F, 0F or 07 for one, two or
        // three extra bytes.
        char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            // Also catches a sequence cut off by the end of the text.
            if (i + k >= n || (s[i + k] & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            c = (c << 6) | (s[i + k] & 0x3F);
        }
        static constexpr char32_t SMALLEST[] = {0, 0x80, 0x800, 0x10000};
        // Rejects overlong forms, surrogates and values beyond Unicode. C0 80 decodes to 0, below
        // the 0x80 minimum for two bytes, and as only one byte is skipped, it yields two
        // replacement characters.
        if (!valid || c < SMALLEST[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            appendUtf16(out, REPLACEMENT);
            ++i;
            continue;
        }
        appendUtf16(out, c);
        i += size_t(extra) + 1;
    }
    return out;
}

std::string utf16ToUtf8(const char16_t* text, size_t length) {
    std::string out;
    out.reserve(length);
    for (size_t i = 0; i < length; ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < length && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            // Joins a surrogate pair: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The
            // extra step of i skips the second half.
            c = 0x10000 + ((c - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = REPLACEMENT; // a lone surrogate
        }
        appendUtf8(out, c);
    }
    return out;
}

LocalRef<jstring> newString(JNIEnv* env, const std::string& utf8) {
    if (!env)
        return {};
    const std::u16string units = utf8ToUtf16(utf8);
    // The length counts UTF-16 units, not characters or UTF-8 bytes.
    jstring text = env->NewString(reinterpret_cast<const jchar*>(units.data()), jsize(units.size()));
    if (clearException(env, "jni::newString") || !text)
        return {};
    return LocalRef<jstring>(env, text);
}

// A null string or a failed read gives the same empty result as an empty Java string.
std::string toStdString(JNIEnv* env, jstring text) {
    if (!env || !text)
        return "";
    const jsize length = env->GetStringLength(text);
    const jchar* chars = env->GetStringChars(text, nullptr);
    if (!chars) {
        clearException(env, "jni::toStdString");
        return "";
    }
    std::string out = utf16ToUtf8(reinterpret_cast<const char16_t*>(chars), size_t(length));
    // The characters are not valid after the release, so the conversion has to be finished first.
    env->ReleaseStringChars(text, chars);
    return out;
}

} // namespace jni
