#pragma once
/// Reads a layout or widget file into a checked JSON document: the file exists, is JSON text, is an object
/// whose "format" names the expected kind, and has a version this engine reads. The caller logs the reason.
#include <nlohmann/json.hpp>

#include <string>

namespace engine::layout_document {

/// The "format" values of the two file kinds and the newest "version" read.
inline constexpr const char* LAYOUT_FORMAT = "layout";
inline constexpr const char* WIDGETS_FORMAT = "widgets";
inline constexpr int CURRENT_VERSION = 1;

/// False with a reason ("no such file", "not JSON text", "malformed JSON: ...", "not a layout file: ...").
bool read(const std::string& path, const char* expectedFormat, nlohmann::json& out, std::string& reason);

} // namespace engine::layout_document
