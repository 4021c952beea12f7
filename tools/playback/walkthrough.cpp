/*
 * Turns a walkthrough's JSON into typed steps and refuses whatever it does not understand.
 * ParseWalkthrough checks the document's own keys, then hands each element of "steps" to
 * ParseStep, which finds the one kind the object names and reads its numbers through Seconds or
 * Bounded. The file name and a growing JSON path travel along, so that Fail can point at the exact
 * field. The first error throws, so a caller gets a whole walkthrough or none.
 */
#include "tools/playback/walkthrough.hpp"

#include <fmt/format.h>

#include <fstream>

#include "engine/core/field_io.hpp"
#include "engine/core/json_file.hpp"
#include "engine/core/load_context.hpp"

namespace playback {

namespace {

using nlohmann::json;

constexpr float kDefaultMoveTimeout = 20;
constexpr const char* kKinds[] = {"touch", "move", "wait", "lift"};

[[noreturn]] void Fail(const std::string& file, const std::string& path, const std::string& what) {
  throw engine::ContentError::At(file, path, what);
}

// Bounds that keep a walkthrough a walkthrough: an attempt is minutes long, a house is
// tens of metres across. Beyond them a value is a typing slip, and a float would lose it.
constexpr double kMaxStepSeconds = 600;
constexpr double kMaxTimeLimit = 3600;
constexpr double kMaxWithin = 100;
constexpr double kMaxCoordinate = 10000;

// A number in [lo, hi] (or (lo, hi] when `loOpen`); `unit` names it in messages.
float Bounded(const json& j, const std::string& file, const std::string& path, const char* unit, double lo, double hi,
              bool loOpen) {
  if (!j.is_number()) Fail(file, path, fmt::format("expected {} (a number), found {}", unit, engine::DescribeJson(j)));
  const double v = j.get<double>();
  // The comparisons are negated so that a NaN, which compares false with everything, is refused
  // too. With lo 0 and loOpen set, 0 fails and 0.001 passes.
  if (!(loOpen ? v > lo : v >= lo) || !(v <= hi))
    Fail(file, path,
         loOpen ? fmt::format("expected more than {} and at most {} {}, found {}", lo, hi, unit, j.dump())
                : fmt::format("expected {} to {} {}, found {}", lo, hi, unit, j.dump()));
  return static_cast<float>(v);
}

float Seconds(const json& j, const std::string& file, const std::string& path, bool allowZero,
              double hi = kMaxStepSeconds) {
  return Bounded(j, file, path, "seconds", 0, hi, !allowZero);
}

WalkthroughStep ParseStep(const json& j, const std::string& file, const std::string& path) {
  if (!j.is_object()) Fail(file, path, fmt::format("expected a step object, found {}", engine::DescribeJson(j)));
  const char* kind = nullptr;
  // The loop goes on after a hit, so a step with both "touch" and "wait" is an error instead of
  // the first kind winning.
  for (const char* k : kKinds)
    if (j.contains(k)) {
      if (kind) Fail(file, path, fmt::format("a step does one thing; found both \"{}\" and \"{}\"", kind, k));
      kind = k;
    }
  if (!kind) Fail(file, path, "expected one of \"touch\", \"move\", \"wait\" or \"lift\"");
  // This needs the kind settled first: "within" is fine beside "move" but an unknown key beside
  // "wait".
  for (auto& [key, value] : j.items()) {
    const bool moveKey = key == "within" || key == "timeout";
    if (key != kind && !(moveKey && std::string(kind) == "move"))
      Fail(file, path + "/" + key, fmt::format("unknown key \"{}\" of a {} step", key, kind));
  }
  WalkthroughStep step;
  const std::string at = path + "/" + kind;
  const json& v = j[kind];
  if (std::string(kind) == "touch") {
    // Only the JSON value true passes; false and 1 are both refused.
    if (v != true) Fail(file, at, fmt::format("expected true, found {}", engine::DescribeJson(v)));
    step.kind = WalkthroughStep::Kind::Touch;
  } else if (std::string(kind) == "move") {
    if (!v.is_array() || v.size() != 3)
      Fail(file, at, fmt::format("expected a world point [x, y, z], found {}", engine::DescribeJson(v)));
    step.kind = WalkthroughStep::Kind::Move;
    float xyz[3];
    for (std::size_t i = 0; i < 3; ++i)
      xyz[i] = Bounded(v[i], file, fmt::format("{}/{}", at, i), "metres", -kMaxCoordinate, kMaxCoordinate, false);
    step.to = {xyz[0], xyz[1], xyz[2]};
    // For a move, `seconds` is the time-out, which must be above zero. A missing "within" leaves
    // the struct's default in place.
    step.seconds = j.contains("timeout") ? Seconds(j["timeout"], file, path + "/timeout", false) : kDefaultMoveTimeout;
    if (j.contains("within")) step.within = Bounded(j["within"], file, path + "/within", "metres", 0, kMaxWithin, true);
  } else {
    step.kind = std::string(kind) == "wait" ? WalkthroughStep::Kind::Wait : WalkthroughStep::Kind::Lift;
    // Zero is allowed here: such a step is over in the frame it begins.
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
  // The order of the tests matters: operator[] on a const json object must not be asked for a
  // missing key.
  if (!doc.contains("steps") || !doc["steps"].is_array() || doc["steps"].empty())
    Fail(file, "/steps", "expected a non-empty array of steps");
  Walkthrough w;
  const json& steps = doc["steps"];
  for (std::size_t i = 0; i < steps.size(); ++i) w.steps.push_back(ParseStep(steps[i], file, fmt::format("/steps/{}", i)));
  // An absent key keeps the default in Walkthrough. The time limit must be above 0 and may reach
  // 3600 s; settle may be 0 but stops at 600 s.
  if (doc.contains("timeLimit")) w.timeLimit = Seconds(doc["timeLimit"], file, "/timeLimit", false, kMaxTimeLimit);
  if (doc.contains("settle")) w.settle = Seconds(doc["settle"], file, "/settle", true);
  return w;
}

Walkthrough LoadWalkthrough(const std::filesystem::path& file) {
  return ParseWalkthrough(engine::ReadJsonFile(file), file.string());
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

}  // namespace playback
