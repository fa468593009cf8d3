#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace board {

// Call once before any other function here.
void InitCrypto();

std::string Hex(std::string_view bytes);
// The bytes of lower-case hex text of exactly `size` bytes, or nullopt.
std::optional<std::string> FromHex(std::string_view hex, size_t size);

// Whether signature (64 bytes) over message is the device key's (32 bytes).
bool SignatureHolds(std::string_view key, std::string_view signature, std::string_view message);

// The bytes a write request's signature covers.
std::string SignedText(std::string_view method, std::string_view path, std::string_view time,
                       std::string_view body);

std::string Sha256Hex(std::string_view bytes);

// Random lower-case hex of `bytes` bytes (run ids, worker names).
std::string RandomHex(size_t bytes);

// A keyed hash, so that the board can count a client address's requests without keeping the
// address: the day goes into the hash too, so two days' hashes of one address do not link.
class AddressHasher {
 public:
  // A key of 32 bytes kept in the file, made when missing (mode 0600); an empty path: a key of
  // this process alone (rate limits per address then hold per server process).
  explicit AddressHasher(const std::string& keyFile);
  std::string Hash(std::string_view day, std::string_view address) const;

 private:
  std::array<unsigned char, 32> key_{};
};

}  // namespace board
