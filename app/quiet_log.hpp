#pragma once
// While alive, the log echoes only warnings and errors to stderr: a player's and a tool's
// output shows what they asked for, and what went wrong. --log keeps the full echo.
#include <cstdio>

#include "engine/core/log.hpp"

namespace app {

class QuietLog {
 public:
  QuietLog() {
    engine::Log::SetEcho(false);
    sink_ = engine::Log::AddSink([](const engine::LogEntry& e) {
      if (e.level < engine::LogLevel::Warning) return;
      const char* level = e.level == engine::LogLevel::Warning ? "warning" : "error";
      if (e.context.empty())
        std::fprintf(stderr, "[%s] %s\n", level, e.message.c_str());
      else
        std::fprintf(stderr, "[%s] %s (%s)\n", level, e.message.c_str(), e.context.c_str());
    });
  }
  ~QuietLog() {
    engine::Log::RemoveSink(sink_);
    engine::Log::SetEcho(true);
  }
  QuietLog(const QuietLog&) = delete;
  QuietLog& operator=(const QuietLog&) = delete;

 private:
  int sink_ = 0;
};

}  // namespace app
