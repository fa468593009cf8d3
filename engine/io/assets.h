#pragma once

#include <SDL_rwops.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The one reader of the application's assets (sprites, SVGs, data, fonts, sounds), through
// SDL's RWops on every platform. A path is read as SDL_RWFromFile reads it (a file on the
// desktop and in a browser's packed file system; inside the APK's assets/ for a relative path
// on Android), unless it lies under an open asset pack: a pack file P serves its entries as
// P/NAME, the way an APK serves its assets, and nothing under P is read from anywhere else.
//
// A pack is one file: the line "FRUITBOX-PACK 1", one line "SIZE NAME" per entry (NAME
// relative, '/'-separated), an empty line, then the entries' bytes in the same order.

// Makes root the place assets are read from: a folder is used as it is; a pack file is opened
// (read whole, kept until CloseAssetPacks) so that root/NAME reads its entry NAME. False, with
// the reason in *why, when root is neither or the pack is malformed.
bool OpenAssetRoot(const std::string& root, std::string* why = nullptr);

// Forgets every open pack.
void CloseAssetPacks();

// The asset at path for SDL to read (the caller closes it), or nullptr with the reason.
// A leading "./" is dropped (Android's assets take no such prefix).
SDL_RWops* OpenAsset(const std::string& path, std::string* why = nullptr);

// The whole asset at path, or nullopt with the reason (missing, not a regular file, larger than
// maxBytes, a failed read). Writes no log line: the caller names the asset in its own.
std::optional<std::string> ReadAsset(const std::string& path, std::string* why = nullptr,
                                     size_t maxBytes = size_t{64} << 20);

// The names of the files directly in folder, sorted; empty when it cannot be listed (an APK's
// folders cannot: a caller that must find a file there asks for it by name).
std::vector<std::string> ListAssets(const std::string& folder);

// Writes a new pack at pack of every file under each (folder, prefix) pair, named prefix/ and
// its path relative to folder (no prefix: the relative path alone), in sorted order. False,
// with the reason, when a file cannot be read or the pack written.
bool WriteAssetPack(const std::vector<std::pair<std::string, std::string>>& folders,
                    const std::string& pack, std::string* why = nullptr);

}  // namespace engine
