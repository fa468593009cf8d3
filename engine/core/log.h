#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Error };

// Receives every debug line. Sinks are registered by pointer and not owned by the log.
class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Write(LogLevel level, std::string_view text) = 0;
};

// The debug log: plain and error lines, fanned out to the registered sinks in order.
class Log {
 public:
  static void Info(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  static void AddSink(LogSink* sink);
  static void RemoveSink(LogSink* sink);
};

// Writes lines to stderr: "I text" or "E text".
class ConsoleSink : public LogSink {
 public:
  void Write(LogLevel level, std::string_view text) override;
};

// Writes the log file: one line per debug line, "I " or "E " then the text, with a line
// break inside the text written as the two characters \n. Flushed after every line so that
// a crash keeps everything written before it.
class FileSink : public LogSink {
 public:
  explicit FileSink(const std::string& path);
  ~FileSink() override;
  FileSink(const FileSink&) = delete;
  FileSink& operator=(const FileSink&) = delete;

  bool IsOpen() const { return file_ != nullptr; }
  void Write(LogLevel level, std::string_view text) override;

 private:
  std::FILE* file_ = nullptr;
};

// Keeps every line in memory; registers itself for its lifetime. For tests.
class MemorySink : public LogSink {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };

  MemorySink();
  ~MemorySink() override;
  MemorySink(const MemorySink&) = delete;
  MemorySink& operator=(const MemorySink&) = delete;

  void Write(LogLevel level, std::string_view text) override;

  const std::vector<Line>& Lines() const { return lines_; }
  int CountErrors() const;
  bool Contains(std::string_view text) const;      // any line equal to text
  bool HasSubstring(std::string_view part) const;  // any line containing part
  void Clear() { lines_.clear(); }

 private:
  std::vector<Line> lines_;
};

// The log file's form of one line: the prefix and the text with line breaks escaped.
std::string FormatLogLine(LogLevel level, std::string_view text);

}  // namespace engine
