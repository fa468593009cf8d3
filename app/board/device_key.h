#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace fruitbox {

// The device's key for the daily board: an Ed25519 pair made on first use and kept in its own
// record, "board-key.json" in the data folder (mode 0600, never in settings.json, a log, a
// dump or a screenshot). A private key at rest in the application's own storage is how a
// device key is kept; the record holds nothing else.
class DeviceKey {
 public:
  static constexpr const char* kRecordName = "board-key.json";

  // The folder's key, or a new one saved there. A record that cannot be read is set aside
  // (board-key.json.bad) and a new key made. nullopt, with an error line, when no key can be
  // kept (the board is then not asked).
  static std::optional<DeviceKey> LoadOrMake(const std::string& folder);
  // A key of the given 32-byte seed, for tests.
  static DeviceKey FromSeed(const std::array<unsigned char, 32>& seed);

  // The public key as 64 lowercase hex digits.
  std::string PublicHex() const;
  // The 64-byte detached signature of message as 128 lowercase hex digits.
  std::string SignHex(std::string_view message) const;

 private:
  std::array<unsigned char, 32> public_{};
  std::array<unsigned char, 64> secret_{};
};

std::string HexText(const unsigned char* bytes, size_t size);

// The letters of a friend code: Crockford's base32.
inline constexpr std::string_view kFriendCodeLetters = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";

// The friend code of a public key (hex): the first 8 characters of the Crockford base32 of
// SHA-256 of its 32 bytes; "" when hex is not a key. The board's server makes the same.
std::string FriendCode(std::string_view publicHex);

// Whether code has a friend code's form: 8 of its letters.
bool IsFriendCodeForm(std::string_view code);

}  // namespace fruitbox
