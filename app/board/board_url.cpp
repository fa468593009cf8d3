/*
 * Splits a base URL into origin and path prefix, and gives back an empty BoardUrl when the text
 * does not fit.
 */
#include "app/board/board_http.h"

namespace fruitbox {

BoardUrl ParseBoardUrl(const std::string& text) {
  std::string_view rest = text;
  size_t schemeEnd = rest.find("://");
  if (schemeEnd == std::string_view::npos) return {};
  const std::string_view scheme = rest.substr(0, schemeEnd);
  if (scheme != "http" && scheme != "https") return {};
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7F || c == '?' || c == '#' || c == '@' || c == '\\') return {};
  }
  rest.remove_prefix(schemeEnd + 3);
  const size_t slash = rest.find('/');
  const std::string_view host = rest.substr(0, slash);
  if (host.empty() || host.front() == ':') return {};
  // A host with ']' is an IPv6 literal whose own colons would look like a port, so no port is
  // checked there.
  if (const size_t colon = host.rfind(':');
      colon != std::string_view::npos && host.find(']') == std::string_view::npos) {
    const std::string_view port = host.substr(colon + 1);
    if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != port.npos)
      return {};
  }
  BoardUrl url;
  url.origin = std::string(scheme) + "://" + std::string(host);
  if (slash != std::string_view::npos) url.prefix = std::string(rest.substr(slash));
  // Request paths begin with a slash, so "/board/" becomes "/board" and joins as "/board/v1/runs".
  while (!url.prefix.empty() && url.prefix.back() == '/')
    url.prefix.pop_back();
  return url;
}

}  // namespace fruitbox
