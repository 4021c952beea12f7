/*
 * Sends log messages to stderr and to registered sinks, all through Emit. Write applies the
 * enabled, forced and minimum settings first; Alert goes around them, so its messages are
 * delivered even with logging off. LogCapture is a sink tied to an object's lifetime: it collects
 * entries between construction and destruction.
 */
#include "engine/core/log.hpp"

#include <cstdio>
#include <utility>

#include "engine/core/object.hpp"

namespace engine {

namespace {
struct LogState {
  bool enabled = true;
  bool forced = false;
  bool echo = true;
  LogLevel minimum = LogLevel::Debug;
  int nextId = 1;
  std::vector<std::pair<int, Log::Sink>> sinks;
};
LogState& S() {
  // Built on first use, so code that logs during static initialisation finds it ready.
  static LogState s;
  return s;
}
const char* LevelName(LogLevel l) {
  switch (l) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}
}  // namespace

void Log::Write(LogLevel level, const std::string& message, const Object* context) {
  LogState& s = S();
  // Forcing overrides the switch, not the level: with enabled off, forced on and a minimum of
  // Warning, Info is still dropped.
  if ((!s.enabled && !s.forced) || level < s.minimum) return;
  Emit(LogEntry{level, message, context ? context->name() : std::string()});
}

void Log::Alert(LogLevel level, const std::string& message) { Emit(LogEntry{level, message, std::string()}); }

void Log::Emit(const LogEntry& e) {
  LogState& s = S();
  const LogLevel level = e.level;
  const std::string& message = e.message;
  if (s.echo) {
    if (e.context.empty())
      std::fprintf(stderr, "[%s] %s\n", LevelName(level), message.c_str());
    else
      std::fprintf(stderr, "[%s] %s (%s)\n", LevelName(level), message.c_str(), e.context.c_str());
  }
  // A sink must not add or remove sinks from here, as that would invalidate this loop's iterators.
  for (auto& [id, sink] : s.sinks) sink(e);
}

void Log::SetEnabled(bool enabled) { S().enabled = enabled; }
bool Log::enabled() { return S().enabled || S().forced; }
void Log::SetForcedOn(bool forced) { S().forced = forced; }
void Log::SetMinimumLevel(LogLevel level) { S().minimum = level; }
void Log::SetEcho(bool echo) { S().echo = echo; }
bool Log::echoing() { return S().echo; }

int Log::AddSink(Sink sink) {
  const int id = S().nextId++;
  S().sinks.emplace_back(id, std::move(sink));
  return id;
}

void Log::RemoveSink(int id) {
  auto& v = S().sinks;
  for (auto it = v.begin(); it != v.end(); ++it)
    if (it->first == id) {
      v.erase(it);
      return;
    }
}

// The sink captures `this`, so the object has to stay at one address until the destructor removes
// it.
LogCapture::LogCapture() : id_(Log::AddSink([this](const LogEntry& e) { entries_.push_back(e); })) {}
LogCapture::~LogCapture() { Log::RemoveSink(id_); }

// Matches the level exactly: asking for Warning does not find an Error.
bool LogCapture::Contains(const std::string& text, LogLevel level) const {
  for (auto& e : entries_)
    if (e.level == level && e.message.find(text) != std::string::npos) return true;
  return false;
}

bool LogCapture::Contains(const std::string& text) const {
  for (auto& e : entries_)
    if (e.message.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace engine
