#include "tools/playback/walkthrough.hpp"

#include <fmt/format.h>

#include <fstream>

#include "engine/core/field_io.hpp"
#include "engine/core/load_context.hpp"

namespace game {

namespace {

using nlohmann::json;

constexpr float kDefaultMoveTimeout = 20;
constexpr const char* kKinds[] = {"touch", "move", "wait", "lift"};

[[noreturn]] void Fail(const std::string& file, const std::string& path, const std::string& what) {
  throw engine::ContentError(fmt::format("{}: at {}: {}", file, path, what));
}

float Seconds(const json& j, const std::string& file, const std::string& path, bool allowZero) {
  if (!j.is_number()) Fail(file, path, fmt::format("expected seconds (a number), found {}", engine::DescribeJson(j)));
  const float s = j.get<float>();
  if (s < 0 || (!allowZero && s == 0))
    Fail(file, path, fmt::format("expected {} seconds, found {}", allowZero ? "zero or more" : "more than zero", s));
  return s;
}

WalkthroughStep ParseStep(const json& j, const std::string& file, const std::string& path) {
  if (!j.is_object()) Fail(file, path, fmt::format("expected a step object, found {}", engine::DescribeJson(j)));
  const char* kind = nullptr;
  for (const char* k : kKinds)
    if (j.contains(k)) {
      if (kind) Fail(file, path, fmt::format("a step does one thing; found both \"{}\" and \"{}\"", kind, k));
      kind = k;
    }
  if (!kind) Fail(file, path, "expected one of \"touch\", \"move\", \"wait\" or \"lift\"");
  for (auto& [key, value] : j.items()) {
    const bool moveKey = key == "within" || key == "timeout";
    if (key != kind && !(moveKey && std::string(kind) == "move"))
      Fail(file, path + "/" + key, fmt::format("unknown key \"{}\" of a {} step", key, kind));
  }
  WalkthroughStep step;
  const std::string at = path + "/" + kind;
  const json& v = j[kind];
  if (std::string(kind) == "touch") {
    if (v != true) Fail(file, at, fmt::format("expected true, found {}", engine::DescribeJson(v)));
    step.kind = WalkthroughStep::Kind::Touch;
  } else if (std::string(kind) == "move") {
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
      Fail(file, at, fmt::format("expected a world point [x, y, z], found {}", engine::DescribeJson(v)));
    step.kind = WalkthroughStep::Kind::Move;
    step.to = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
    step.seconds = j.contains("timeout") ? Seconds(j["timeout"], file, path + "/timeout", false) : kDefaultMoveTimeout;
    if (j.contains("within")) step.within = Seconds(j["within"], file, path + "/within", false);
  } else {
    step.kind = std::string(kind) == "wait" ? WalkthroughStep::Kind::Wait : WalkthroughStep::Kind::Lift;
    step.seconds = Seconds(v, file, at, true);
  }
  return step;
}

}  // namespace

Walkthrough ParseWalkthrough(const json& doc, const std::string& file) {
  if (!doc.is_object()) Fail(file, "/", fmt::format("expected an object {{\"steps\": [...]}}, found {}", engine::DescribeJson(doc)));
  for (auto& [key, value] : doc.items())
    if (key != "steps" && key != "timeLimit" && key != "settle")
      Fail(file, "/" + key, fmt::format("unknown key \"{}\"; expected \"steps\", \"timeLimit\" or \"settle\"", key));
  if (!doc.contains("steps") || !doc["steps"].is_array() || doc["steps"].empty())
    Fail(file, "/steps", "expected a non-empty array of steps");
  Walkthrough w;
  const json& steps = doc["steps"];
  for (std::size_t i = 0; i < steps.size(); ++i) w.steps.push_back(ParseStep(steps[i], file, fmt::format("/steps/{}", i)));
  if (doc.contains("timeLimit")) w.timeLimit = Seconds(doc["timeLimit"], file, "/timeLimit", false);
  if (doc.contains("settle")) w.settle = Seconds(doc["settle"], file, "/settle", true);
  return w;
}

Walkthrough LoadWalkthrough(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) Fail(file.string(), "/", "walkthrough file not found or not readable");
  json doc;
  try {
    doc = json::parse(in);
  } catch (const json::parse_error& e) {
    Fail(file.string(), "/", fmt::format("not valid JSON: {}", e.what()));
  }
  return ParseWalkthrough(doc, file.string());
}

std::string Describe(const WalkthroughStep& step) {
  switch (step.kind) {
    case WalkthroughStep::Kind::Touch: return "touch";
    case WalkthroughStep::Kind::Move: return fmt::format("move to ({:.2f}, {:.2f}, {:.2f})", step.to.x, step.to.y, step.to.z);
    case WalkthroughStep::Kind::Wait: return fmt::format("wait {} s", step.seconds);
    case WalkthroughStep::Kind::Lift: return fmt::format("lift {} s", step.seconds);
  }
  return "?";
}

}  // namespace game
