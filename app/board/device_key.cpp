/*
 * Makes, stores and uses an Ed25519 key pair through libsodium. LoadOrMake reads the pair from its
 * JSON record or creates and saves one; the rest signs messages with the secret half and turns the
 * public half into hex or a short friend code. SodiumReady has to run before a key is made.
 */
#include "app/board/device_key.h"

#include <sodium.h>
#include <sys/stat.h>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/io/record_file.h"

namespace fruitbox {

namespace {

// sodium_init returns 1 when the library was already set up, so only a negative result is a
// failure. The static keeps the first result.
bool SodiumReady() {
  static const bool ready = sodium_init() >= 0;
  return ready;
}

template <size_t N>
bool FromHex(std::string_view hex, std::array<unsigned char, N>& out) {
  if (hex.size() != N * 2) return false;
  size_t written = 0;
  return sodium_hex2bin(out.data(), N, hex.data(), hex.size(), nullptr, &written, nullptr) == 0 &&
         written == N;
}

}  // namespace

std::string HexText(const unsigned char* bytes, size_t size) {
  // sodium_bin2hex also writes a closing zero: 32 bytes need 65 characters, and pop_back leaves
  // the 64 digits.
  std::string text(size * 2 + 1, '\0');
  sodium_bin2hex(text.data(), text.size(), bytes, size);
  text.pop_back();
  return text;
}

DeviceKey DeviceKey::FromSeed(const std::array<unsigned char, 32>& seed) {
  SodiumReady();
  DeviceKey key;
  crypto_sign_seed_keypair(key.public_.data(), key.secret_.data(), seed.data());
  return key;
}

std::optional<DeviceKey> DeviceKey::LoadOrMake(const std::string& folder) {
  if (!SodiumReady()) {
    engine::Log::Error("Cannot make the board's device key: no random source");
    return std::nullopt;
  }
  const std::string path = engine::PathJoin(folder, kRecordName);
  if (std::optional<engine::Json> record = engine::LoadRecordFile(path)) {
    DeviceKey key;
    const engine::Json& pub = (*record)["public"];
    const engine::Json& secret = (*record)["secret"];
    // The secret key holds the public one: a record whose halves disagree is damaged.
    if (pub.is_string() && secret.is_string() && FromHex(pub.get<std::string>(), key.public_) &&
        FromHex(secret.get<std::string>(), key.secret_) &&
        sodium_memcmp(key.secret_.data() + 32, key.public_.data(), 32) == 0) {
      ::chmod(path.c_str(), 0600);  // a copy made with another mode is closed again
      return key;
    }
    engine::Log::Error("The board's device key " + path + " is damaged; a new one is made");
    std::string why;
    // The damaged record is moved away before a new one is written; when that fails, no key is
    // made and the old file is not overwritten.
    if (engine::SetAside(path, why).empty()) {
      engine::Log::Error("Cannot set " + path + " aside: " + why);
      return std::nullopt;
    }
  }
  DeviceKey key;
  crypto_sign_keypair(key.public_.data(), key.secret_.data());
  std::string secretHex = HexText(key.secret_.data(), key.secret_.size());
  engine::Json record = {{"public", key.PublicHex()}, {"secret", secretHex}};
  std::string text = engine::DumpCompact(record);
  const bool saved = engine::WriteWholeFile(path, text, engine::Durability::Now, 0600);
  sodium_memzero(secretHex.data(), secretHex.size());
  sodium_memzero(text.data(), text.size());
  // A key that could not be saved is not used: the next start would make another, and the board
  // would see a different player.
  if (!saved) return std::nullopt;
  engine::Log::Info("board: made the device key");
  return key;
}

std::string DeviceKey::PublicHex() const {
  return HexText(public_.data(), public_.size());
}

std::string DeviceKey::SignHex(std::string_view message) const {
  std::array<unsigned char, crypto_sign_BYTES> signature{};
  crypto_sign_detached(signature.data(), nullptr,
                       reinterpret_cast<const unsigned char*>(message.data()), message.size(),
                       secret_.data());
  return HexText(signature.data(), signature.size());
}

std::string FriendCode(std::string_view publicHex) {
  std::array<unsigned char, 32> key{};
  if (!FromHex(publicHex, key)) return "";
  std::array<unsigned char, crypto_hash_sha256_BYTES> digest{};
  crypto_hash_sha256(digest.data(), key.data(), key.size());
  // 8 characters are 40 bits: the first five bytes, five bits at a time.
  uint64_t bits = 0;
  for (int i = 0; i < 5; ++i)
    bits = (bits << 8) | digest[static_cast<size_t>(i)];
  std::string code(8, '0');
  // Filled from the right, so the top five bits become the first character. The bytes 08 42 10 84
  // 21 hold 00001 eight times and give "11111111".
  for (int i = 7; i >= 0; --i) {
    code[static_cast<size_t>(i)] = kFriendCodeLetters[bits & 31];
    bits >>= 5;
  }
  return code;
}

bool IsFriendCodeForm(std::string_view code) {
  // Lowercase letters fail, so the caller turns the text to capitals first.
  return code.size() == 8 && code.find_first_not_of(kFriendCodeLetters) == std::string_view::npos;
}

}  // namespace fruitbox
