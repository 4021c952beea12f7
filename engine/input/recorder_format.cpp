#include "engine/input/recorder_format.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>

#include "engine/core/field_io.hpp"
#include "engine/core/load_context.hpp"

namespace engine {

namespace {

using nlohmann::json;

constexpr const char* kMagic = "sneakling input";
constexpr const char* kPhases[] = {"down", "move", "up"};

struct LineReader {
  std::string file;
  int line = 0;
  [[noreturn]] void Fail(const std::string& what) const {
    throw ContentError(fmt::format("{}: line {}: {}", file, line, what));
  }
  const json& Need(const json& j, const char* key, bool (json::*is)() const noexcept, const char* expected) const {
    if (!j.contains(key) || !(j[key].*is)())
      Fail(fmt::format("expected \"{}\" to be {}, found {}", key, expected,
                       j.contains(key) ? DescribeJson(j[key]) : std::string("nothing")));
    return j[key];
  }
};

FingerEvent::Phase PhaseOf(const std::string& name, const LineReader& r) {
  for (int i = 0; i < 3; ++i)
    if (name == kPhases[i]) return static_cast<FingerEvent::Phase>(i);
  r.Fail(fmt::format("unknown finger phase \"{}\"; expected \"down\", \"move\" or \"up\"", name));
}

}  // namespace

float InputRecording::FrameTime(std::int64_t frame, float otherwise) const {
  auto it = std::lower_bound(frameTimes.begin(), frameTimes.end(), frame,
                             [](const auto& p, std::int64_t f) { return p.first < f; });
  if (it != frameTimes.end() && it->first == frame) return it->second;
  return frameTime.value_or(otherwise);
}

json recording::Header(std::optional<float> frameTime, const json& meta) {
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
  std::ifstream in(file);
  if (!in) r.Fail("recording not found or not readable");
  InputRecording out;
  std::string text;
  std::int64_t lastFrame = 0;
  while (std::getline(in, text)) {
    ++r.line;
    if (text.find_first_not_of(" \t\r") == std::string::npos) continue;
    json j;
    try {
      j = json::parse(text);
    } catch (const json::parse_error& e) {
      r.Fail(fmt::format("not valid JSON: {}", e.what()));
    }
    if (!j.is_object()) r.Fail(fmt::format("expected an object, found {}", DescribeJson(j)));
    if (r.line == 1) {
      if (j.value("recording", "") != kMagic) r.Fail("expected the header {\"recording\": \"sneakling input\", ...}");
      if (j.contains("frameTime") && !j["frameTime"].is_null())
        out.frameTime = r.Need(j, "frameTime", &json::is_number, "a number or null").get<float>();
      if (j.contains("meta")) out.meta = r.Need(j, "meta", &json::is_object, "an object");
      continue;
    }
    const std::int64_t frame = r.Need(j, "frame", &json::is_number_integer, "a frame number").get<std::int64_t>();
    if (frame < lastFrame) r.Fail(fmt::format("frame {} comes after frame {}; expected frames in order", frame, lastFrame));
    lastFrame = frame;
    if (j.contains("finger")) {
      FingerEvent e;
      e.id = r.Need(j, "finger", &json::is_number_integer, "a finger id").get<int>();
      e.phase = PhaseOf(r.Need(j, "phase", &json::is_string, "a phase").get<std::string>(), r);
      e.position = {r.Need(j, "x", &json::is_number, "a number").get<float>(),
                    r.Need(j, "y", &json::is_number, "a number").get<float>()};
      out.inputs.push_back({frame, e});
    } else if (j.contains("key")) {
      KeyEvent e;
      e.key = r.Need(j, "key", &json::is_number_integer, "a key code").get<int>();
      e.down = r.Need(j, "down", &json::is_boolean, "true or false").get<bool>();
      out.inputs.push_back({frame, e});
    } else if (j.contains("dt")) {
      out.frameTimes.emplace_back(frame, r.Need(j, "dt", &json::is_number, "seconds").get<float>());
    } else if (j.contains("end")) {
      out.endFrame = frame;
      out.end = r.Need(j, "end", &json::is_string, "an outcome").get<std::string>();
    } else {
      r.Fail("expected a \"finger\", \"key\", \"dt\" or \"end\" line");
    }
  }
  if (r.line == 0) r.Fail("empty recording; expected a header line");
  return out;
}

}  // namespace engine
