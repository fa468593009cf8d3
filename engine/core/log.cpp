/*
 * Hands each line to the registered sinks within the logging call itself. The sinks are plain
 * pointers in one shared list, so each must be removed before it is destroyed: MemorySink does
 * this itself, while ConsoleSink and FileSink leave it to their user. Console and file output
 * share FormatLogLine; MemorySink keeps the text unformatted.
 */
#include "engine/core/log.h"

#include <algorithm>

namespace engine {

namespace {

std::vector<LogSink*>& Sinks() {
  // Built on first use, so a sink added while another source file's statics are being set up finds
  // the list ready.
  static std::vector<LogSink*> sinks;
  return sinks;
}

}  // namespace

void Log::Info(std::string_view text) {
  Write(LogLevel::Info, text);
}
void Log::Error(std::string_view text) {
  Write(LogLevel::Error, text);
}

void Log::Write(LogLevel level, std::string_view text) {
  // A copy, so that a sink may remove itself while writing.
  std::vector<LogSink*> sinks = Sinks();
  for (LogSink* sink : sinks)
    sink->Write(level, text);
}

void Log::AddSink(LogSink* sink) {
  auto& sinks = Sinks();
  // A sink added twice is kept once, so it does not get lines twice.
  if (std::find(sinks.begin(), sinks.end(), sink) == sinks.end()) sinks.push_back(sink);
}

void Log::RemoveSink(LogSink* sink) {
  auto& sinks = Sinks();
  sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

std::string FormatLogLine(LogLevel level, std::string_view text) {
  std::string line = level == LogLevel::Error ? "E " : "I ";
  line.reserve(text.size() + 3);
  // An error text of a, carriage return, line feed, b becomes "E a\nb": the carriage return is
  // dropped and the line feed turns into two visible characters.
  for (char c : text) {
    if (c == '\n') {
      line += "\\n";
    } else if (c != '\r') {
      line += c;
    }
  }
  line += '\n';
  return line;
}

void ConsoleSink::Write(LogLevel level, std::string_view text) {
  std::string line = FormatLogLine(level, text);
  std::fwrite(line.data(), 1, line.size(), stderr);
}

// "wb" empties an existing file and keeps line feeds untranslated. When opening fails, file_ stays
// null and Write does nothing.
FileSink::FileSink(const std::string& path) : file_(std::fopen(path.c_str(), "wb")) {}

FileSink::~FileSink() {
  if (file_) std::fclose(file_);
}

void FileSink::Write(LogLevel level, std::string_view text) {
  if (!file_) return;
  std::string line = FormatLogLine(level, text);
  std::fwrite(line.data(), 1, line.size(), file_);
  std::fflush(file_);
}

MemorySink::MemorySink() {
  Log::AddSink(this);
}
MemorySink::~MemorySink() {
  Log::RemoveSink(this);
}

void MemorySink::Write(LogLevel level, std::string_view text) {
  lines_.push_back({level, std::string(text)});
}

int MemorySink::CountErrors() const {
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                        [](const Line& l) { return l.level == LogLevel::Error; }));
}

bool MemorySink::Contains(std::string_view text) const {
  return std::any_of(lines_.begin(), lines_.end(), [&](const Line& l) { return l.text == text; });
}

bool MemorySink::HasSubstring(std::string_view part) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const Line& l) { return l.text.find(part) != std::string::npos; });
}

}  // namespace engine
