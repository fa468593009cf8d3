#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace fruitbox {

// Whether bytes start as a gzip file does.
bool IsGzip(std::string_view bytes);

// text in a gzip wrapper (so that any gzip tool opens it), at level 1 (fastest) to 9
// (smallest); text itself when it cannot be compressed.
std::string Gzip(std::string_view text, int level = 9);

struct Inflated {
  enum class Status {
    Ok,
    Damaged,   // not gzip data, or bytes after its end
    TooLarge,  // more than the most asked for, found before it is all inflated
    CutOff,    // the data ends before its stream does
  };
  Status status = Status::Ok;
  std::string text;  // when Ok
};

// The text of gzip bytes, at most maxBytes of it.
Inflated Gunzip(std::string_view bytes, std::size_t maxBytes);

}  // namespace fruitbox
