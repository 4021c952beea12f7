#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Object;

enum class LogLevel { Debug, Info, Warning, Error };

struct LogEntry {
  LogLevel level;
  std::string message;
  std::string context;  // name of the context object, if any
};

// The engine log. The default logger writes to stderr and can be switched off; sinks added
// by tests or tools see every message that passes the switch.
class Log {
 public:
  static void Write(LogLevel level, const std::string& message, const Object* context = nullptr);
  static void Debug(const std::string& m, const Object* c = nullptr) { Write(LogLevel::Debug, m, c); }
  static void Info(const std::string& m, const Object* c = nullptr) { Write(LogLevel::Info, m, c); }
  static void Warning(const std::string& m, const Object* c = nullptr) { Write(LogLevel::Warning, m, c); }
  static void Error(const std::string& m, const Object* c = nullptr) { Write(LogLevel::Error, m, c); }
  // A message the player must not miss (a level that does not load, progress that cannot
  // be saved): it passes the switch and the minimum level, so it always reaches stderr.
  static void Alert(LogLevel level, const std::string& message);

  // The default logger's switch (on at start).
  static void SetEnabled(bool enabled);
  static bool enabled();
  // Forces the log on whatever SetEnabled says (the developers' --log option).
  static void SetForcedOn(bool forced);
  static void SetMinimumLevel(LogLevel level);
  // Also echo to stderr (off in tests, which capture instead).
  static void SetEcho(bool echo);
  // True while every entry is echoed to stderr (the game's --log; off under a quiet log).
  static bool echoing();

  using Sink = std::function<void(const LogEntry&)>;
  static int AddSink(Sink sink);
  static void RemoveSink(int id);

 private:
  static void Emit(const LogEntry& entry);
};

// Captures log entries while alive; for tests.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  const std::vector<LogEntry>& entries() const { return entries_; }
  bool Contains(const std::string& text, LogLevel level) const;
  bool Contains(const std::string& text) const;
  void Clear() { entries_.clear(); }

 private:
  int id_;
  std::vector<LogEntry> entries_;
};

}  // namespace engine
