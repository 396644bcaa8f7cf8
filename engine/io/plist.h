#pragma once
/// Reads XML property lists (the <plist> documents that atlases and particle systems are written in) into
/// Value trees. Elements: dict (key then value, keys unique), array, string, real, integer, true, false,
/// data (base64) and date (ISO 8601 in UTC, "2027-01-15T08:00:00Z"). A document that is not well formed or
/// breaks these rules gives one log line with its name and the reason, and a null Value.
#include "engine/core/value.h"

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

/// Parses property-list text; `origin` names the text in the log line.
Value parsePropertyList(const char* text, size_t size, const std::string& origin);
/// Reads a property-list file through the search paths.
Value readPropertyListFile(const std::string& path);
/// Reads a file whose root is a dict; an empty map (with the one log line) when it is anything else.
ValueMap readPropertyListDictionary(const std::string& path);

/// Decodes base64 text, skipping blanks and line breaks; false when any other character is out of place.
bool decodeBase64(const std::string& text, std::vector<uint8_t>& out);

} // namespace engine
