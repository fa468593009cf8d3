#include "engine/core/ref.h"

#include <cxxabi.h>

#include <cstdlib>
#include <string_view>

namespace engine {

std::string ReadableTypeName(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : type.name();
  std::free(demangled);
  // Types in an unnamed namespace demangle as "(anonymous namespace)::Probe".
  static constexpr std::string_view kAnonymous = "(anonymous namespace)::";
  for (size_t at = name.find(kAnonymous); at != std::string::npos; at = name.find(kAnonymous)) {
    name.erase(at, kAnonymous.size());
  }
  // Drop namespaces and template arguments' namespaces: "engine::Button" -> "Button".
  std::string result;
  std::string word;
  for (char c : name) {
    if (c == ':') {
      word.clear();
    } else if (c == '<' || c == '>' || c == ',' || c == ' ') {
      result += word;
      result += c;
      word.clear();
    } else {
      word += c;
    }
  }
  return result + word;
}

}  // namespace engine
