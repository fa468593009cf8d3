#pragma once

#include <string>

namespace fruitbox {

// Checks, without creating or changing anything, that the run can write the file at path:
// an existing file it may write, or a new one in an existing folder it may write in. Returns
// why not, or "" when it can.
std::string CheckWritableFile(const std::string& path);

// Checks, without creating anything, that path is a folder or can be created as one: the
// nearest part of it that exists is a folder, and one the run may create folders in when the
// rest is missing. Returns why not, or "".
std::string CheckDataFolder(const std::string& path);

}  // namespace fruitbox
