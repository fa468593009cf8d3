/*
 * Gives the board its hex text, hashes, signature checks and random ids on top of libsodium, which
 * InitCrypto has to start before the rest is used. Raw bytes travel in strings and views, and
 * digests and random ids pass through Hex on their way out. AddressHasher settles its key once, in
 * the constructor, and Hash only reads it.
 */
#include "board/src/crypto.h"

#include <fcntl.h>
#include <sodium.h>
#include <unistd.h>

#include <stdexcept>

#include "app/board/device_key.h"

namespace board {

void InitCrypto() {
  // sodium_init returns 1 when it has already run, so only a negative result is a failure.
  if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
}

std::string Hex(std::string_view bytes) {
  return fruitbox::HexText(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

std::optional<std::string> FromHex(std::string_view hex, size_t size) {
  // Checking the length first refuses odd or short text and keeps out[i / 2] in range below.
  if (hex.size() != size * 2) return std::nullopt;
  std::string out(size, '\0');
  for (size_t i = 0; i < hex.size(); ++i) {
    char c = hex[i];
    int d;
    if (c >= '0' && c <= '9') {
      d = c - '0';
    } else if (c >= 'a' && c <= 'f') {
      d = c - 'a' + 10;
    } else {
      return std::nullopt;
    }
    // Two digits fill one byte, high half first: "4f" stores 4, then (4 << 4) | 15 = 0x4f.
    out[i / 2] = static_cast<char>((out[i / 2] << 4) | d);
  }
  return out;
}

bool SignatureHolds(std::string_view key, std::string_view signature, std::string_view message) {
  // libsodium takes the key and signature as bare pointers, so a wrong size has to be refused here
  // or it would read past their ends.
  if (key.size() != crypto_sign_PUBLICKEYBYTES || signature.size() != crypto_sign_BYTES)
    return false;
  return crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(signature.data()),
                                     reinterpret_cast<const unsigned char*>(message.data()),
                                     message.size(),
                                     reinterpret_cast<const unsigned char*>(key.data())) == 0;
}

std::string SignedText(std::string_view method, std::string_view path, std::string_view time,
                       std::string_view body) {
  std::string text;
  text.reserve(method.size() + path.size() + time.size() + body.size() + 3);
  text.append(method).append("\n").append(path).append("\n").append(time).append("\n");
  text.append(body);
  return text;
}

std::string Sha256Hex(std::string_view bytes) {
  unsigned char digest[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  return Hex(std::string_view(reinterpret_cast<const char*>(digest), sizeof digest));
}

std::string RandomHex(size_t bytes) {
  std::string raw(bytes, '\0');
  randombytes_buf(raw.data(), raw.size());
  return Hex(raw);
}

AddressHasher::AddressHasher(const std::string& keyFile) {
  if (keyFile.empty()) {
    randombytes_buf(key_.data(), key_.size());
    return;
  }
  int fd = open(keyFile.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd >= 0) {
    ssize_t n = read(fd, key_.data(), key_.size());
    close(fd);
    if (n != static_cast<ssize_t>(key_.size()))
      throw std::runtime_error("address key file " + keyFile + " is not 32 bytes");
    return;
  }
  randombytes_buf(key_.data(), key_.size());
  // Reached when the key file could not be opened for reading. O_EXCL refuses a file that exists
  // after all, so a key already in use is not overwritten.
  fd = open(keyFile.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0 || write(fd, key_.data(), key_.size()) != static_cast<ssize_t>(key_.size())) {
    if (fd >= 0) close(fd);
    throw std::runtime_error("cannot write the address key file " + keyFile);
  }
  close(fd);
}

std::string AddressHasher::Hash(std::string_view day, std::string_view address) const {
  std::string input(day);
  // The separator keeps the end of the day from running into the start of the address.
  input += '|';
  input += address;
  unsigned char out[16];
  crypto_generichash(out, sizeof out, reinterpret_cast<const unsigned char*>(input.data()),
                     input.size(), key_.data(), key_.size());
  return Hex(std::string_view(reinterpret_cast<const char*>(out), sizeof out));
}

}  // namespace board
