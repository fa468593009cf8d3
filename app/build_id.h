#pragma once

namespace fruitbox {

// The exact build: the version, "+" and 12 hex digits naming the source it was built from
// ("0.1.0+3f2a9c1e4b7d"). --version prints it and a daily replay records it; every build of
// the same source (release, sanitizer, browser) has the same id.
const char* BuildId();

}  // namespace fruitbox
