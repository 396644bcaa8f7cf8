#include "engine/layout/layout_document.h"

#include "engine/io/file_utils.h"

#include <cctype>

namespace engine::layout_document {

namespace {

/// The first character after a byte order mark and white space; -1 when there is none.
int firstCharacter(const std::string& text) {
    size_t i = 0;
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) // a UTF-8 byte order mark
        i = 3;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    return i < text.size() ? static_cast<unsigned char>(text[i]) : -1;
}

} // namespace

bool read(const std::string& path, const char* expectedFormat, nlohmann::json& out, std::string& reason) {
    FileUtils& files = FileUtils::getInstance();
    if (path.empty()) {
        reason = "empty file name";
        return false;
    }
    // Looked up first so that a missing file costs the caller's one line, not a second from the reader.
    if (!files.isFileExist(path)) {
        reason = "no such file";
        return false;
    }
    std::string text = files.getStringFromFile(path);
    // A binary file of another tool does not start like a JSON object.
    int first = firstCharacter(text);
    if (first != '{') {
        reason = first < 0 ? "the file is empty" : "not JSON text (a file of another format?)";
        return false;
    }
    try {
        out = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        reason = std::string("malformed JSON (") + e.what() + ")";
        return false;
    }
    auto format = out.find("format");
    if (format == out.end() || !format->is_string() || format->get<std::string>() != expectedFormat) {
        reason =
            std::string("not a ") + expectedFormat + " file (\"format\" is not \"" + expectedFormat + "\")";
        return false;
    }
    auto version = out.find("version");
    if (version == out.end() || !version->is_number_integer()) {
        reason = "\"version\" is missing or not a whole number";
        return false;
    }
    if (version->get<int>() < 1 || version->get<int>() > CURRENT_VERSION) {
        reason = "version " + std::to_string(version->get<int>()) + " is not supported (newest " +
                 std::to_string(CURRENT_VERSION) + ")";
        return false;
    }
    return true;
}

} // namespace engine::layout_document
