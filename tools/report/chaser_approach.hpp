#pragma once
// A thumb that starts a few metres from one chaser's hands, on a bearing from the chaser's
// facing, and crawls straight at them, stopping as soon as any cone sees the baby. Whatever
// the bearing, a catch must come after a sighting and after the freeze that follows it: a
// catch without one is a blind spot (furniture between an eye and the floor round its
// hands, say) that no player could have seen coming.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/math.hpp"

namespace report {

struct Bearing {
  const char* name;
  float degrees;  // from the chaser's facing, clockwise seen from above
};
inline constexpr Bearing kBearings[] = {{"front", 0},    {"front right", 45}, {"right", 90}, {"back right", 135},
                                        {"behind", 180}, {"back left", -135}, {"left", -90}, {"front left", -45}};

enum class ApproachThumb {
  StopsWhenSeen,  // stops the moment a cone turns red, finger down; over at the freeze
  LiftsAtFreeze,  // stops when seen and lifts to end the freeze, then stands where it is
};

struct ChaserApproach {
  int chasers = 0;       // chasers in the level
  bool placed = false;   // the start spot was free floor
  bool stole = false;    // the path ran over the object: basic chasers wake, the approach is over
  bool hid = false;      // a hiding level: the lifted finger hid the baby
  bool crawled = false;  // under a table, where a crawling baby is below every chaser's hands
  bool ownCone = false;  // the approached chaser's own cone saw the baby
  std::optional<std::int64_t> seen, frozen, lost;  // frames of the first sighting, the freeze, the catch
  engine::Vector3 baby{0};
};

// One approach at chaser `chaser` (in the order the scene finds them) of `level`. Throws
// engine::ContentError when the level cannot be opened.
ChaserApproach ApproachChaser(const std::filesystem::path& contentDir, int level, int chaser, float degrees,
                              ApproachThumb thumb);

// "frame N" or "never".
std::string FrameText(const std::optional<std::int64_t>& frame);

struct BearingSweep {
  int placed = 0;                     // approaches that started on free floor
  int unsighted = 0;                  // of those, caught without any sighting
  std::vector<std::string> unwarned;  // one line per catch without a sighting or before the freeze
};

// Every chaser of `level` from the eight bearings.
BearingSweep SweepBearings(const std::filesystem::path& contentDir, int level);

}  // namespace report
