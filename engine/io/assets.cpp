/*
 * Serves asset reads from two places behind one path scheme: packs held whole in memory, and the
 * file system or SDL's file access for all else. OpenAssetRoot parses a pack's index into a
 * process-wide list, and OpenAsset, ReadAsset and ListAssets strip a leading "./" and look in that
 * list first; a path under an open pack never falls through to the file system. WriteAssetPack
 * produces the format that ReadIndex parses, so the two must change together.
 */
#include "engine/io/assets.h"

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string_view>
#include <utility>

#include "engine/io/files.h"

namespace engine {

namespace {

constexpr std::string_view kPackHeader = "FRUITBOX-PACK 1\n";

struct Pack {
  std::string root;                                          // the pack file's path
  std::string bytes;                                         // the whole file
  std::map<std::string, std::pair<size_t, size_t>> entries;  // name: offset, size
};

// Held by pointer so that a Pack stays at one address when the list grows; streams from OpenAsset
// point into its bytes.
std::vector<std::unique_ptr<Pack>>& Packs() {
  static std::vector<std::unique_ptr<Pack>> packs;
  return packs;
}

std::string Normalized(const std::string& path) {
  std::string_view rest = path;
  // Repeated prefixes go too, so "././a.png" becomes "a.png", while a bare "./" stays as it is.
  while (rest.size() > 2 && rest.substr(0, 2) == "./")
    rest.remove_prefix(2);
  return std::string(rest);
}

// The pack that path lies under, and the entry name path has in it.
const Pack* PackOf(const std::string& path, std::string& name) {
  for (const auto& pack : Packs()) {
    const std::string& root = pack->root;
    // The slash check keeps the match to whole path parts: with a pack at "data.pack",
    // "data.pack/a" is the entry "a" but "data.pack2/a" is not in it. The first matching pack in
    // opening order wins.
    if (path.size() > root.size() && path.compare(0, root.size(), root) == 0 &&
        path[root.size()] == '/') {
      name = path.substr(root.size() + 1);
      return pack.get();
    }
    if (path == root) {
      name.clear();
      return pack.get();
    }
  }
  return nullptr;
}

bool Fail(std::string* why, std::string reason) {
  if (why) *why = std::move(reason);
  return false;
}

// Reads the index of a pack's bytes; false when it is not a pack.
bool ReadIndex(Pack& pack, std::string* why) {
  const std::string& bytes = pack.bytes;
  if (bytes.compare(0, kPackHeader.size(), kPackHeader) != 0)
    return Fail(why, "not a folder nor an asset pack");
  size_t at = kPackHeader.size();
  std::vector<std::pair<std::string, size_t>> listed;
  while (true) {
    size_t end = bytes.find('\n', at);
    if (end == std::string::npos) return Fail(why, "the pack's index is cut short");
    std::string_view line(bytes.data() + at, end - at);
    at = end + 1;
    if (line.empty()) break;
    size_t space = line.find(' ');
    size_t size = 0;
    // At most 18 digits are accepted, so the size cannot overflow 64 bits. Only the first space
    // splits the line: "12 a b.png" is 12 bytes named "a b.png".
    bool digits = space != std::string_view::npos && space > 0 && space < 19;
    for (size_t i = 0; digits && i < space; ++i) {
      digits = line[i] >= '0' && line[i] <= '9';
      size = size * 10 + static_cast<size_t>(line[i] - '0');
    }
    if (!digits || space + 1 >= line.size()) return Fail(why, "a bad line in the pack's index");
    listed.emplace_back(std::string(line.substr(space + 1)), size);
  }
  for (const auto& [name, size] : listed) {
    // Offsets come from adding up sizes, so at starts just past the empty line and never exceeds
    // the file's length. Subtracting rather than adding keeps a huge size from wrapping round:
    // with 100 bytes and at = 40, a size of 61 fails.
    if (size > bytes.size() - at) return Fail(why, "the entry " + name + " is cut short");
    pack.entries[name] = {at, size};
    at += size;
  }
  return true;
}

// For a path under an open pack: true, with its entry's bytes or the reason it has none.
bool InPack(const std::string& path, std::optional<std::string_view>& entry, std::string* why) {
  std::string name;
  const Pack* pack = PackOf(path, name);
  if (!pack) return false;
  auto found = pack->entries.find(name);
  if (found == pack->entries.end()) {
    Fail(why, "not in the asset pack " + pack->root);
    entry.reset();
  } else {
    entry = std::string_view(pack->bytes).substr(found->second.first, found->second.second);
  }
  return true;
}

}  // namespace

bool OpenAssetRoot(const std::string& root, std::string* why) {
  std::error_code error;
  if (std::filesystem::is_directory(root, error)) return true;
  auto pack = std::make_unique<Pack>();
  pack->root = Normalized(root);
  // The limit of 1 GiB also keeps each entry's size within the int that SDL_RWFromConstMem takes.
  std::optional<std::string> bytes = ReadWholeFile(root, why, size_t{1} << 30);
  if (!bytes) return false;
  pack->bytes = std::move(*bytes);
  if (!ReadIndex(*pack, why)) return false;
  // Listed only once the index has parsed, so a failed open leaves the packs as they were.
  Packs().push_back(std::move(pack));
  return true;
}

void CloseAssetPacks() {
  Packs().clear();
}

SDL_RWops* OpenAsset(const std::string& path, std::string* why) {
  const std::string normalized = Normalized(path);
  std::optional<std::string_view> entry;
  if (InPack(normalized, entry, why)) {
    if (!entry) return nullptr;
    // The stream reads the pack's memory without a copy, so it must not be used after
    // CloseAssetPacks. SDL refuses a size of zero, hence the separate reason for an empty entry.
    SDL_RWops* ops = SDL_RWFromConstMem(entry->data(), static_cast<int>(entry->size()));
    if (!ops) Fail(why, entry->empty() ? "empty" : SDL_GetError());
    return ops;
  }
#ifndef __ANDROID__
  // A folder or a FIFO opens but cannot be read whole (a FIFO would block).
  std::error_code error;
  auto status = std::filesystem::status(normalized, error);
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
    Fail(why, "not a regular file");
    return nullptr;
  }
#endif
  SDL_RWops* ops = SDL_RWFromFile(normalized.c_str(), "rb");
  if (!ops) Fail(why, SDL_GetError());
  return ops;
}

std::optional<std::string> ReadAsset(const std::string& path, std::string* why, size_t maxBytes) {
  std::optional<std::string_view> entry;
  if (InPack(Normalized(path), entry, why)) {
    if (!entry) return std::nullopt;
    if (entry->size() > maxBytes) {
      Fail(why, "larger than " + std::to_string(maxBytes) + " bytes");
      return std::nullopt;
    }
    return std::string(*entry);
  }
  SDL_RWops* ops = OpenAsset(path, why);
  if (!ops) return std::nullopt;
  std::string bytes;
  const Sint64 size = SDL_RWsize(ops);
  // A negative size means SDL cannot tell it; the limit is then enforced in the loop below as
  // bytes arrive.
  if (size >= 0 && static_cast<Uint64>(size) > maxBytes) {
    SDL_RWclose(ops);
    Fail(why, "larger than " + std::to_string(maxBytes) + " bytes");
    return std::nullopt;
  }
  char buffer[16384];
  size_t got = 0;
  while ((got = SDL_RWread(ops, buffer, 1, sizeof buffer)) > 0) {
    bytes.append(buffer, got);
    if (bytes.size() > maxBytes) {
      SDL_RWclose(ops);
      Fail(why, "larger than " + std::to_string(maxBytes) + " bytes");
      return std::nullopt;
    }
  }
  SDL_RWclose(ops);
  // SDL_RWread returns 0 both at the end and on an error, so the count is compared with the known
  // size to tell them apart.
  if (size > 0 && bytes.size() != static_cast<size_t>(size)) {
    Fail(why, "the read stopped short");
    return std::nullopt;
  }
  return bytes;
}

std::vector<std::string> ListAssets(const std::string& folder) {
  const std::string normalized = Normalized(folder);
  std::vector<std::string> names;
  std::string prefix;
  if (const Pack* pack = PackOf(normalized, prefix)) {
    // The added slash keeps "img" from matching "img2/a.png". The map holds its entries in name
    // order, so the result needs no sort.
    if (!prefix.empty()) prefix += '/';
    for (const auto& [name, place] : pack->entries) {
      if (name.compare(0, prefix.size(), prefix) != 0) continue;
      std::string rest = name.substr(prefix.size());
      if (!rest.empty() && rest.find('/') == std::string::npos) names.push_back(rest);
    }
    return names;
  }
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(normalized, error)) {
    if (entry.is_regular_file(error)) names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

bool WriteAssetPack(const std::vector<std::pair<std::string, std::string>>& folders,
                    const std::string& pack, std::string* why) {
  std::vector<std::pair<std::string, std::string>> files;  // name in the pack, path
  for (const auto& [folder, prefix] : folders) {
    std::error_code error;
    std::filesystem::recursive_directory_iterator it(folder, error), end;
    if (error) return Fail(why, "cannot list " + folder + ": " + error.message());
    for (; it != end; it.increment(error)) {
      if (error) return Fail(why, "cannot list " + folder + ": " + error.message());
      if (!it->is_regular_file(error)) continue;
      std::string name = std::filesystem::relative(it->path(), folder, error).generic_string();
      files.emplace_back(prefix.empty() ? name : prefix + "/" + name, it->path().string());
    }
  }
  // Sorting makes the pack independent of the order in which the file system lists files.
  std::sort(files.begin(), files.end());
  std::string index(kPackHeader);
  std::string data;
  for (const auto& [name, path] : files) {
    std::optional<std::string> bytes = ReadWholeFile(path, why);
    if (!bytes) return Fail(why, "cannot read " + path + (why ? ": " + *why : ""));
    // Index lines and data grow in the same order, because ReadIndex finds each entry by summing
    // the sizes before it.
    index += std::to_string(bytes->size()) + " " + name + "\n";
    data += *bytes;
  }
  if (!WriteWholeFile(pack, index + "\n" + data)) return Fail(why, "cannot write " + pack);
  return true;
}

}  // namespace engine
