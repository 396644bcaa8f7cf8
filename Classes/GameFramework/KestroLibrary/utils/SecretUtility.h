#pragma once
/// The byte scrambler with which a data file can be stored unreadable and read back. The scramble is its
/// own inverse, so encrypting and decrypting are one operation. Stateless.
#include <cstdint>
#include <string>
#include <vector>

class SecretUtility {
public:
    /// The whole file (through the search paths), scrambled; empty when the file is missing.
    static std::vector<uint8_t> encryptFile(const std::string& path);
    static std::vector<uint8_t> decryptFile(const std::string& path);
    /// Scrambles bytes in place; byte i is combined with key entry i mod 5.
    static void scramble(std::vector<uint8_t>& bytes);
};
