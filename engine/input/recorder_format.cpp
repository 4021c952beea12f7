/*
 * Turns input recordings into JSON lines and back. Header and Line each build one object, while
 * Read parses a whole file into an InputRecording and throws ContentError at the first line it
 * refuses. Typed fields go through a LineReader, which carries the file name and the current line
 * so that a failure says where it happened. Frames may repeat but not go back, and FrameTime's
 * binary search depends on that order.
 */
#include "engine/input/recorder_format.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <sstream>

#include "engine/core/field_io.hpp"
#include "engine/core/file_write.hpp"
#include "engine/core/json_file.hpp"
#include "engine/core/load_context.hpp"
#include "engine/platform/key_names.hpp"

namespace engine {

namespace {

using nlohmann::json;

constexpr const char* kMagic = "sneakling input";
// The order must match the values of FingerEvent::Phase: Line indexes this table with a phase, and
// PhaseOf casts an index back to one.
constexpr const char* kPhases[] = {"down", "move", "up"};
// Beyond these a value is damage, not a recording: a frame runs from 1/1000 s to 1 s,
// an attempt lasts less than 10^6 frames (over four hours at 60 frames a second), a screen
// has fewer than 10^6 pixels a side, and touch screens report a few dozen fingers.
constexpr double kMinFrameTime = 1e-3;
constexpr double kMaxFrameTime = 1.0;
constexpr std::int64_t kMaxFrame = 1'000'000;
constexpr std::int64_t kMaxFingerId = 1023;
constexpr double kMaxPixel = 1e6;
// A line a frame for the longest attempt, with room: far more is not a recording.
constexpr std::size_t kMaxRecordingBytes = std::size_t{256} << 20;

struct LineReader {
  std::string file;
  int line = 0;
  [[noreturn]] void Fail(const std::string& what) const {
    throw ContentError(fmt::format("{}: line {}: {}", file, line, what));
  }
  // The type test is a pointer to one of json's own is_ methods. contains() must come first,
  // because operator[] on a const json is undefined for a missing key. The reference returned
  // points into j and lasts only as long as j does.
  const json& Need(const json& j, const char* key, bool (json::*is)() const noexcept, const char* expected) const {
    if (!j.contains(key) || !(j[key].*is)())
      Fail(fmt::format("expected \"{}\" to be {}, found {}", key, expected,
                       j.contains(key) ? DescribeJson(j[key]) : std::string("nothing")));
    return j[key];
  }
  // A number in [lo, hi]; NaN and infinities never pass.
  double Number(const json& j, const char* key, double lo, double hi, const char* unit) const {
    const double v = Need(j, key, &json::is_number, "a number").get<double>();
    if (!(v >= lo && v <= hi))
      Fail(fmt::format("expected \"{}\" to be {} from {} to {}, found {}", key, unit, lo, hi, j[key].dump()));
    return v;
  }
  // An integer in [lo, hi], checked before any narrowing.
  std::int64_t Integer(const json& j, const char* key, std::int64_t lo, std::int64_t hi, const char* what) const {
    const json& v = Need(j, key, &json::is_number_integer, what);
    bool fits = false;
    // The parser stores non-negative integers as unsigned, so they are compared as unsigned before
    // the cast: 18446744073709551615 would otherwise become -1 and pass a range that reaches below
    // zero. The hi >= 0 test keeps a negative hi from turning into a huge limit.
    if (v.is_number_unsigned())
      fits = hi >= 0 && v.get<std::uint64_t>() <= static_cast<std::uint64_t>(hi) &&
             static_cast<std::int64_t>(v.get<std::uint64_t>()) >= lo;
    else
      fits = v.get<std::int64_t>() >= lo && v.get<std::int64_t>() <= hi;
    if (!fits)
      Fail(fmt::format("expected \"{}\" to be {} from {} to {}, found {}", key, what, lo, hi, v.dump()));
    return v.get<std::int64_t>();
  }
};

FingerEvent::Phase PhaseOf(const std::string& name, const LineReader& r) {
  for (int i = 0; i < 3; ++i)
    if (name == kPhases[i]) return static_cast<FingerEvent::Phase>(i);
  r.Fail(fmt::format("unknown finger phase \"{}\"; expected \"down\", \"move\" or \"up\"", name));
}

}  // namespace

float InputRecording::FrameTime(std::int64_t frame, float otherwise) const {
  // Finds the first entry not before the frame, then checks that it is that very frame. With the
  // single entry {41, 0.0172}, frame 41 gives 0.0172, while 40 and 42 fall back to frameTime, or
  // to otherwise if that is unset. Of two entries for one frame, the first counts.
  auto it = std::lower_bound(frameTimes.begin(), frameTimes.end(), frame,
                             [](const auto& p, std::int64_t f) { return p.first < f; });
  if (it != frameTimes.end() && it->first == frame) return it->second;
  return frameTime.value_or(otherwise);
}

json recording::Header(std::optional<float> frameTime, const json& meta) {
  // An absent frameTime is written as an explicit null, which Read treats like a missing field.
  return json{{"recording", kMagic}, {"version", 1}, {"frameTime", frameTime ? json(*frameTime) : json(nullptr)},
              {"meta", meta}};
}

json recording::Line(const RecordedInput& input) {
  if (const auto* f = std::get_if<FingerEvent>(&input.event))
    return json{{"frame", input.frame}, {"finger", f->id}, {"phase", kPhases[f->phase]},
                {"x", f->position.x}, {"y", f->position.y}};
  const auto& k = std::get<KeyEvent>(input.event);
  return json{{"frame", input.frame}, {"key", k.key}, {"down", k.down}};
}

InputRecording recording::Read(const std::filesystem::path& file) {
  LineReader r{file.string()};
  const FileRead read = ReadFileBounded(file, kMaxRecordingBytes);
  if (read.status == FileRead::Status::Absent) r.Fail("recording not found");
  if (!read.ok()) throw ContentError(fmt::format("{}: {}; expected a recording file", file.string(), read.why));
  std::istringstream in(read.text);
  InputRecording out;
  out.file = file.string();
  std::string text;
  std::int64_t lastFrame = 0;
  while (std::getline(in, text)) {
    ++r.line;
    // Blank lines are skipped but still counted, so messages keep the line numbers an editor
    // shows. The \r covers blank lines with Windows line ends.
    if (text.find_first_not_of(" \t\r") == std::string::npos) continue;
    const json j = ParseJsonText(text, fmt::format("{}: line {}", r.file, r.line));
    if (!j.is_object()) r.Fail(fmt::format("expected an object, found {}", DescribeJson(j)));
    if (r.line == 1) {
      if (!j.contains("recording") || j["recording"] != kMagic)
        r.Fail("expected the header {\"recording\": \"sneakling input\", ...}");
      if (j.contains("version") && j["version"] != 1)
        r.Fail(fmt::format("expected \"version\" 1, the format this game reads, found {}", j["version"].dump()));
      if (j.contains("frameTime") && !j["frameTime"].is_null())
        out.frameTime = static_cast<float>(r.Number(j, "frameTime", kMinFrameTime, kMaxFrameTime, "seconds"));
      if (j.contains("meta")) out.meta = r.Need(j, "meta", &json::is_object, "an object");
      continue;
    }
    const std::int64_t frame = r.Integer(j, "frame", 1, kMaxFrame, "a frame number");
    // Equal frames pass, since several events can fall in one frame: 12, 12, 40 is accepted, 12,
    // 40, 39 is refused.
    if (frame < lastFrame) r.Fail(fmt::format("frame {} comes after frame {}; expected frames in order", frame, lastFrame));
    lastFrame = frame;
    // The first of these keys found decides the kind of line, in the order finger, key, dt, end.
    if (j.contains("finger")) {
      FingerEvent e;
      e.id = static_cast<int>(r.Integer(j, "finger", 0, kMaxFingerId, "a finger id"));
      e.phase = PhaseOf(r.Need(j, "phase", &json::is_string, "a phase").get<std::string>(), r);
      e.position = {static_cast<float>(r.Number(j, "x", -kMaxPixel, kMaxPixel, "pixels")),
                    static_cast<float>(r.Number(j, "y", -kMaxPixel, kMaxPixel, "pixels"))};
      out.inputs.push_back({frame, e});
    } else if (j.contains("key")) {
      KeyEvent e;
      // The range is exactly that of int, so the cast keeps the value.
      e.key = KeyOfSdlKeycode(static_cast<int>(r.Integer(j, "key", std::numeric_limits<int>::min(),
                                                         std::numeric_limits<int>::max(), "a key code")));
      e.down = r.Need(j, "down", &json::is_boolean, "true or false").get<bool>();
      out.inputs.push_back({frame, e});
    } else if (j.contains("dt")) {
      out.frameTimes.emplace_back(frame, static_cast<float>(r.Number(j, "dt", kMinFrameTime, kMaxFrameTime, "seconds")));
    } else if (j.contains("end")) {
      // Reading goes on after an end line, and a later one replaces it.
      out.endFrame = frame;
      out.end = r.Need(j, "end", &json::is_string, "an outcome").get<std::string>();
    } else {
      r.Fail("expected a \"finger\", \"key\", \"dt\" or \"end\" line");
    }
  }
  // An empty file yields no line, so the loop's header check never runs. A header alone passes and
  // gives a recording without inputs.
  if (r.line == 0) r.Fail("empty recording; expected a header line");
  return out;
}

}  // namespace engine
