#pragma once
// A walkthrough: the steps that play one level through the touch screen, as a file
// content/walkthroughs/Level{N}.json.
//
//   {"steps": [
//     {"touch": true},                           tap the screen (starts the attempt)
//     {"move": [x, y, z], "within": 0.3,         steer the baby to a world point (y is
//      "timeout": 15},                            ignored), until it is `within` metres
//     {"wait": 1.5},                             hold the finger still for seconds
//     {"lift": 0.5}                              no finger for seconds (hides; ends a
//   ],                                            time freeze)
//    "timeLimit": 120,                           seconds for the whole attempt
//    "settle": 5}                                seconds after the last step for the end
//
// Seconds are frame time, not game time: a time freeze does not stop a wait. A move holds
// the finger down from one move to the next; a wait keeps it down at the stick's centre.
// `within` defaults to 0.3 m and `timeout` to 20 s.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/math/math.hpp"

namespace playback {

struct WalkthroughStep {
  enum class Kind { Touch, Move, Wait, Lift };
  Kind kind = Kind::Touch;
  engine::Vector3 to{0.0f};  // move
  float within = 0.3f;       // move
  float seconds = 0;         // wait, lift; the time-out of a move
};

struct Walkthrough {
  std::vector<WalkthroughStep> steps;
  float timeLimit = 120;
  float settle = 5;
};

// Throws engine::ContentError naming `file`, the JSON path and what was expected.
Walkthrough ParseWalkthrough(const nlohmann::json& doc, const std::string& file);
Walkthrough LoadWalkthrough(const std::filesystem::path& file);

// "move to (1.0, 0.0, 6.0)", for messages.
std::string Describe(const WalkthroughStep& step);

}  // namespace playback
