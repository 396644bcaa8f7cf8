#include "GameFramework/KestroLibrary/utils/SecretUtility.h"

#include "engine/io/file_utils.h"

namespace {

// The scramble key; only the low byte of each entry is used. Files written with it must be read with it.
constexpr uint32_t SCRAMBLE_KEY[5] = {0x5A3C96E1u, 0x0F1E2D3Cu, 0x7B8C9DAEu, 0x13579BDFu, 0x2468ACE0u};

} // namespace

void SecretUtility::scramble(std::vector<uint8_t>& bytes) {
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] ^= uint8_t(SCRAMBLE_KEY[i % 5] & 0xFF);
}

std::vector<uint8_t> SecretUtility::encryptFile(const std::string& path) {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    const std::string fullPath = files.fullPathForFilename(path);
    std::vector<uint8_t> bytes;
    if (fullPath.empty() || !files.getContents(fullPath, bytes))
        return {};
    scramble(bytes);
    return bytes;
}

std::vector<uint8_t> SecretUtility::decryptFile(const std::string& path) {
    return encryptFile(path);
}
