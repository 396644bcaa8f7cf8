#include "GameFramework/KestroLibrary/utils/StringHelper.h"

void StringHelper::split(const std::string& text, const std::string& separator,
                         std::vector<std::string>* out) {
    if (!out)
        return;
    if (separator.empty()) {
        // Nothing to cut at: searching for an empty delimiter would never advance.
        out->push_back(text);
        return;
    }
    size_t start = 0;
    while (true) {
        const size_t found = text.find(separator, start);
        if (found == std::string::npos) {
            out->push_back(text.substr(start));
            return;
        }
        out->push_back(text.substr(start, found - start));
        start = found + separator.size();
    }
}

bool StringHelper::splitWithForm(const std::string& text, std::vector<std::string>* out) {
    return splitWithForm(text, "{", "}", out);
}

bool StringHelper::splitWithForm(const std::string& text, const std::string& open, const std::string& close,
                                 std::vector<std::string>* out) {
    if (text.empty() || open.empty() || close.empty())
        return false;
    const size_t openAt = text.find(open);
    const size_t closeAt = text.find(close);
    if (openAt == std::string::npos || closeAt == std::string::npos || openAt > closeAt)
        return false;
    if (closeAt <= openAt + 1)
        return false;
    const std::string inner = text.substr(openAt + 1, closeAt - openAt - 1);
    if (inner.find(open) != std::string::npos || inner.find(close) != std::string::npos)
        return false;
    split(inner, ",", out);
    return true;
}
