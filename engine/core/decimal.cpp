#include "engine/core/decimal.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace engine {

namespace {

// digits[0].digits[1..] x 10^exp.
struct Decimal {
  std::string digits;  // no leading zero
  int exp = 0;
};

double ReadDouble(const std::string& text) {
  return std::strtod(text.c_str(), nullptr);
}

template <class T>
T ReadAs(const std::string& text) {
  if constexpr (std::is_same_v<T, float>) {
    return std::strtof(text.c_str(), nullptr);
  } else {
    return std::strtod(text.c_str(), nullptr);
  }
}

std::string SciText(const Decimal& d) {
  std::string text(1, d.digits[0]);
  if (d.digits.size() > 1) text += "." + d.digits.substr(1);
  char exponent[16];
  std::snprintf(exponent, sizeof exponent, "e%c%02d", d.exp < 0 ? '-' : '+', std::abs(d.exp));
  return text + exponent;
}

// magnitude correctly rounded to `count` significant digits (printf rounds exactly).
Decimal Nearest(double magnitude, int count) {
  char text[40];
  std::snprintf(text, sizeof text, "%.*e", count - 1, magnitude);
  Decimal d;
  const char* p = text;
  for (; *p != 'e'; ++p)
    if (*p != '.') d.digits += *p;
  d.exp = std::atoi(p + 1);
  return d;
}

// The decimal of the same digit count one step below or above d.
Decimal Step(Decimal d, bool up) {
  std::string& s = d.digits;
  if (up) {
    int i = static_cast<int>(s.size()) - 1;
    while (i >= 0 && s[i] == '9')
      s[i--] = '0';
    if (i < 0) {
      s.insert(s.begin(), '1');
      s.pop_back();
      ++d.exp;
    } else {
      ++s[i];
    }
  } else if (s.find_first_not_of('0', 1) == std::string::npos && s[0] == '1') {
    // 1000 steps down to 9999 of the decade below.
    s.assign(s.size(), '9');
    --d.exp;
  } else {
    int i = static_cast<int>(s.size()) - 1;
    while (s[i] == '0')
      s[i--] = '9';
    --s[i];
  }
  return d;
}

// The fewest significant digits that read back to magnitude (finite, above zero), and of those
// the nearest: the correctly rounded decimal, or when it falls just outside the values that read
// back (beside a power of two, where they lie unevenly), its neighbour on the other side.
template <class T>
Decimal ShortestDigits(T magnitude) {
  const double exact = magnitude;
  for (int count = 1;; ++count) {
    Decimal d = Nearest(exact, count);
    if (ReadAs<T>(SciText(d)) == magnitude) return d;
    Decimal other = Step(d, ReadDouble(SciText(d)) < exact);
    if (ReadAs<T>(SciText(other)) == magnitude) return other;
  }
}

template <class T>
std::string Shortest(T value) {
  std::string sign = std::signbit(value) ? "-" : "";
  if (std::isnan(value)) return sign + "nan";
  if (std::isinf(value)) return sign + "inf";
  if (value == 0) return sign + "0";
  T magnitude = std::fabs(value);
  Decimal d = ShortestDigits(magnitude);
  while (d.digits.size() > 1 && d.digits.back() == '0')
    d.digits.pop_back();

  const int n = static_cast<int>(d.digits.size());
  const int e = d.exp;
  const int sciLength = n + (n > 1 ? 1 : 0) + 2 + (std::abs(e) >= 100 ? 3 : 2);
  int fixedLength = e < 0 ? n + 1 - e : (n <= e + 1 ? e + 1 : n + 1);
  if (fixedLength > sciLength) return sign + SciText(d);
  if (e < 0) return sign + "0." + std::string(-e - 1, '0') + d.digits;
  if (n <= e + 1) {
    // A whole number: its exact digits, as printf's fixed form writes it.
    char text[400];
    std::snprintf(text, sizeof text, "%.0f", static_cast<double>(magnitude));
    return sign + text;
  }
  return sign + d.digits.substr(0, e + 1) + "." + d.digits.substr(e + 1);
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool StartsWithWord(std::string_view text, std::string_view word) {
  if (text.size() < word.size()) return false;
  for (size_t i = 0; i < word.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != word[i]) return false;
  return true;
}

// The length of the number at the start of text (0 if none) and whether it is a special
// ("inf", "nan") and whether any of its digits is nonzero.
struct Scan {
  size_t length = 0;
  bool special = false;
  bool nonzero = false;
};

Scan ScanNumber(std::string_view text) {
  Scan scan;
  size_t i = 0;
  if (i < text.size() && text[i] == '-') ++i;
  std::string_view rest = text.substr(i);
  if (StartsWithWord(rest, "infinity")) return {i + 8, true, true};
  if (StartsWithWord(rest, "inf")) return {i + 3, true, true};
  if (StartsWithWord(rest, "nan")) {
    size_t end = i + 3;
    if (end < text.size() && text[end] == '(') {
      size_t close = end + 1;
      while (close < text.size() &&
             (std::isalnum(static_cast<unsigned char>(text[close])) || text[close] == '_'))
        ++close;
      if (close < text.size() && text[close] == ')') end = close + 1;
    }
    return {end, true, true};
  }
  size_t digits = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i, ++digits)
    scan.nonzero |= text[i] != '0';
  if (i < text.size() && text[i] == '.') {
    ++i;
    for (; i < text.size() && IsDigit(text[i]); ++i, ++digits)
      scan.nonzero |= text[i] != '0';
  }
  if (digits == 0) return {};
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    if (j < text.size() && IsDigit(text[j])) {
      while (j < text.size() && IsDigit(text[j]))
        ++j;
      i = j;
    }
  }
  scan.length = i;
  return scan;
}

template <class T>
bool Parse(std::string_view text, T& out) {
  Scan scan = ScanNumber(text);
  if (scan.length == 0 || scan.length != text.size()) return false;
  T value = ReadAs<T>(std::string(text));
  if (!scan.special && (std::isinf(value) || (value == 0 && scan.nonzero))) return false;
  out = value;
  return true;
}

}  // namespace

std::string ShortestText(float value) {
  return Shortest(value);
}

std::string ShortestText(double value) {
  return Shortest(value);
}

bool ParseDecimal(std::string_view text, double& out) {
  return Parse(text, out);
}

bool ParseDecimal(std::string_view text, float& out) {
  return Parse(text, out);
}

}  // namespace engine
