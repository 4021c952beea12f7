/*
 * Draws one level from a seed and writes it as a JSON document. A single Plan holds the half-built
 * room, and its steps run in a fixed order because later ones read what earlier ones left: walls
 * and furniture become blocked boxes, the ends and doorways become points to keep free, and counts
 * of placed chasers decide the hiding and the table. One random stream feeds the steps, so adding,
 * removing or moving a draw changes what comes after it for the same seed. A thing that finds no
 * room within its tries is left out, and the checks in Generate judge the result.
 */
#include "tools/generator/layout.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace generator {

// Keys in the order a designer writes them: zone first, then the room, then what is in it.
using ojson = nlohmann::ordered_json;  // level files keep their keys in writing order

namespace {

// splitmix64: the same numbers on every compiler, which the standard distributions are not.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : s_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (s_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  }
  // The top 53 bits, as many as a double holds exactly, divided by 2^53: the result runs from 0 up
  // to but not including 1.
  double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
  double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }
  // Both ends can come up: Int(0, 3) gives 0, 1, 2 or 3. hi must not be below lo, or the modulus
  // breaks down.
  int Int(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<std::uint64_t>(hi - lo + 1)); }
  bool Chance(double p) { return Unit() < p; }

 private:
  std::uint64_t s_;
};

// Adding 0.0 turns a negative zero into a plain one, so -0.04 is written as 0 and not as -0.
double R1(double v) { return std::round(v * 10.0) / 10.0 + 0.0; }
// Whole numbers are written without a fraction, as a designer would.
ojson N(double v) {
  v = R1(v);
  if (v == std::floor(v)) return static_cast<long>(v);
  return v;
}
ojson P(double x, double z) { return ojson::array({N(x), N(z)}); }

struct Box {  // an axis-aligned footprint on the floor
  double x0, z0, x1, z1;
  // True when the boxes come closer than margin on both axes. Boxes exactly margin apart do not
  // overlap.
  bool Overlaps(const Box& o, double margin) const {
    return x0 - margin < o.x1 && o.x0 - margin < x1 && z0 - margin < o.z1 && o.z0 - margin < z1;
  }
  // Zero inside the box. For a box from 0 to 2 on both axes, the point (5, 6) has dx 3 and dz 4
  // and lies 5 away.
  double Distance(double x, double z) const {
    const double dx = std::max({x0 - x, 0.0, x - x1}), dz = std::max({z0 - z, 0.0, z - z1});
    return std::sqrt(dx * dx + dz * dz);
  }
};

struct Spot {
  double x, z;
};

class Plan {
 public:
  Plan(const ZoneKit& kit, int difficulty, std::uint64_t seed) : kit_(kit), d_(difficulty), rng_(seed) {}

  // Good for one call on a Plan, since the steps append to its members and a second call would
  // build on the first level. Keys are written in the order they are set here, and empty walls,
  // set pieces and wiring are left out.
  Proposal Make() {
    Room();
    Walls();
    Ends();
    Furniture();
    Chasers();
    SetPieces();
    Proposal p;
    p.shape = shape_;
    p.asks = Asks();
    ojson& l = p.level;
    l["zone"] = kit_.zone;
    l["room"] = {{"min", P(-hw_, zmin_)}, {"max", P(hw_, zmax_)}};
    if (!walls_.empty()) l["walls"] = walls_;
    if (rng_.Chance(0.6)) l["rugs"] = ojson::array({{{"at", P(rng_.Range(-2, 2), (zmin_ + zmax_) / 2)}, {"size", P(5, 4)}}});
    l["furniture"] = furniture_;
    l["baby"] = P(baby_.x, baby_.z);
    l["object"] = P(object_.x, object_.z);
    l["finish"] = {{"at", P(finish_.x, finish_.z)}, {"facing", 180}};
    l["chasers"] = chasers_;
    if (!setPieces_.empty()) l["setPieces"] = setPieces_;
    if (!wiring_.empty()) l["wiring"] = wiring_;
    if (hiding_) l["hiding"] = true;
    if (d_ == kMinDifficulty) l["breather"] = true;  // the one kind of level a straight run may win
    return p;
  }

 private:
  void Room() {
    // Half the width: the room runs from -hw_ to hw_, so it is 14 or 16 wide. North is the zmax_
    // side.
    hw_ = rng_.Chance(0.5) ? 7 : 8;
    zmin_ = -8;
    zmax_ = d_ >= 4 && rng_.Chance(0.6) ? 12 : 10;
    static const char* kShapes[] = {"open", "split", "corner", "zigzag"};
    // The gentlest levels keep the room open; walls come in as the difficulty rises.
    shape_ = kShapes[d_ <= 2 ? rng_.Int(0, 1) : rng_.Int(0, 3)];
  }

  void Wall(double x0, double z0, double x1, double z1, std::vector<Spot> doors, double width) {
    ojson w = {{"from", P(x0, z0)}, {"to", P(x1, z1)}};
    for (const Spot& s : doors) {
      // The key comes into being with the first push, so a wall without doors has no "doorways" at
      // all.
      w["doorways"].push_back({{"at", P(s.x, s.z)}, {"width", N(width)}});
      doorways_.push_back(s);
    }
    walls_.push_back(w);
    const double t = 0.2;
    // The box covers the whole wall, doorways included, with 0.2 on either side. Nothing tested
    // against blocked_ can then stand in a doorway, and no patrol line can run through one.
    blocked_.push_back({std::min(x0, x1) - t, std::min(z0, z1) - t, std::max(x0, x1) + t, std::max(z0, z1) + t});
  }

  void Walls() {
    // Doors narrow from 3.05 at difficulty 1 to the floor of 1.8 at 10, where the formula alone
    // would give 1.7.
    const double door = std::max(1.8, 3.2 - 0.15 * d_);
    if (shape_ == "split") {
      wallZ_ = R1(rng_.Range(zmax_ - 7, zmax_ - 5));
      std::vector<Spot> doors{{R1(rng_.Range(-hw_ + 2, -1)), wallZ_}};
      // The first door lies in the west half, this one in the east. From difficulty 7 on, half the
      // split rooms have the west door alone.
      if (d_ < 7 || rng_.Chance(0.5)) doors.push_back({R1(rng_.Range(1, hw_ - 2)), wallZ_});
      Wall(-hw_, wallZ_, hw_, wallZ_, doors, door);
    } else if (shape_ == "corner") {
      wallZ_ = R1(rng_.Range(zmax_ - 8, zmax_ - 6));
      cornerX_ = R1(rng_.Chance(0.5) ? rng_.Range(0.5, 2.5) : -rng_.Range(0.5, 2.5));
      // The first wall starts at the side wall across the middle from cornerX_, so the closed part
      // is the wider one. With cornerX_ 2 and hw_ 7 it spans x from -7 to 2, with a door at -2.5
      // and another in the wall running north.
      const double side = cornerX_ > 0 ? -hw_ : hw_;
      Wall(side, wallZ_, cornerX_, wallZ_, {{R1((side + cornerX_) / 2), wallZ_}}, door);
      Wall(cornerX_, wallZ_, cornerX_, zmax_, {{cornerX_, R1(rng_.Range(wallZ_ + 2, zmax_ - 2))}}, door);
    } else if (shape_ == "zigzag") {
      // Two walls from opposite sides, each leaving a gap at its far end: the way winds.
      const double gap = std::max(2.4, 3.6 - 0.1 * d_);
      // z2 is drawn from z1 + 4 upwards, which leaves a corridor between the walls for the way to
      // wind through.
      const double z1 = R1(rng_.Range(-2.5, -1)), z2 = R1(rng_.Range(z1 + 4, zmax_ - 4));
      const bool westFirst = rng_.Chance(0.5);
      const double a = westFirst ? -hw_ : hw_, b = westFirst ? hw_ - gap : -hw_ + gap;
      Wall(a, z1, b, z1, {}, door);
      Wall(-a, z2, -b, z2, {}, door);
      wallZ_ = z2;
    }
  }

  // Tells whether a circle of radius r fits inside the room without touching a blocked box. It
  // does not look at keep_.
  bool Clear(double x, double z, double r) const {
    if (x < -hw_ + r || x > hw_ - r || z < zmin_ + r || z > zmax_ - r) return false;
    for (const Box& b : blocked_)
      if (b.Distance(x, z) < r) return false;
    return true;
  }

  void Ends() {
    const double side = rng_.Chance(0.5) ? 1 : -1;
    baby_ = {R1(side * rng_.Range(0, hw_ - 2.5)), zmin_ + 1.5};
    finish_ = {R1(-side * rng_.Range(hw_ - 3, hw_ - 1.5)), zmin_ + 1.5};
    for (int i = 0; i < 40; ++i) {
      // The two draws stand in braces, which are evaluated left to right. As arguments of a
      // function they could run in either order, and a seed would give different levels on
      // different compilers.
      Spot o{R1(rng_.Range(-hw_ + 1.5, hw_ - 1.5)), R1(rng_.Range(zmax_ - 3, zmax_ - 1.5))};
      // In a corner room the toy sits in the closed corner half the time.
      if (shape_ == "corner" && i < 20 && ((o.x - cornerX_) * cornerX_ < 0) == rng_.Chance(0.5)) continue;
      if (Clear(o.x, o.z, 0.8)) {
        object_ = o;
        break;
      }
    }
    for (const Spot& s : {baby_, object_, finish_}) keep_.push_back(s);
    for (const Spot& s : doorways_) keep_.push_back(s);
  }

  // Asks for a 0.5 gap to walls and other furniture, and 1.4 from the baby, toy, finish and
  // doorways, so that a piece cannot close off the places the way must pass.
  bool Free(const Box& b) const {
    if (b.x0 < -hw_ || b.x1 > hw_ || b.z0 < zmin_ || b.z1 > zmax_) return false;
    for (const Box& o : blocked_)
      if (b.Overlaps(o, 0.5)) return false;
    for (const Spot& s : keep_)
      if (b.Distance(s.x, s.z) < 1.4) return false;
    return true;
  }

  void Furniture() {
    // Four pieces up to difficulty 3, five up to 7, six from 8. A small kit caps this at two more
    // than it has, so a single piece appears at most three times.
    const int count = std::min<int>(4 + d_ / 4, static_cast<int>(kit_.pieces.size()) + 2);
    for (int n = 0; n < count; ++n) {
      // Drawn without repeats until the kit is used up, so a room has the zone's variety.
      if (bag_.empty())
        for (std::size_t i = 0; i < kit_.pieces.size(); ++i) bag_.push_back(i);
      // Needs a kit with at least one piece, or this divides by zero; ReadZoneKit refuses a zone
      // without furniture.
      const std::size_t pick = rng_.Next() % bag_.size();
      const KitPiece& k = kit_.pieces[bag_[pick]];
      // Taken out before a place is looked for, so a piece that fits nowhere is used up as well
      // and the room has one fewer.
      bag_.erase(bag_.begin() + static_cast<long>(pick));
      for (int attempt = 0; attempt < 30; ++attempt) {
        // Against the north, west or east wall, its back to the wall; now and then one stands free.
        const int where = n == count - 1 && rng_.Chance(0.5) ? 3 : rng_.Int(0, 2);
        double x = 0, z = 0, facing = 0, w = k.width, dz = k.depth;
        if (where == 0) {
          facing = 180, x = rng_.Range(-hw_ + w / 2, hw_ - w / 2), z = zmax_ - dz / 2 - 0.1;
        } else if (where == 1 || where == 2) {
          // Turned a quarter, the piece's depth lies along x. A piece 2 wide and 1 deep on the
          // west wall of a room with hw_ 7 gets x = -(7 - 0.5 - 0.1) = -6.4 and faces 90, into the
          // room.
          std::swap(w, dz);
          const double s = where == 1 ? -1 : 1;
          facing = -90 * s, x = s * (hw_ - w / 2 - 0.1), z = rng_.Range(zmin_ + 3, zmax_ - dz / 2);
        } else {
          // The commas make one statement of the swap and the facing, so both hang on the same
          // chance.
          if (rng_.Chance(0.5)) std::swap(w, dz), facing = 90;
          x = rng_.Range(-hw_ + 2, hw_ - 2), z = rng_.Range(zmin_ + 4, zmax_ - 3);
        }
        // Rounded before the box is made, so the spacing is tested on the coordinates the file
        // will hold.
        x = R1(x), z = R1(z);
        const Box b{x - w / 2, z - dz / 2, x + w / 2, z + dz / 2};
        if (!Free(b)) continue;
        blocked_.push_back(b);
        ojson f = {{"prefab", k.prefab}, {"at", P(x, z)}};
        if (facing != 0) f["facing"] = N(facing);
        furniture_.push_back(f);
        tops_.push_back({x, z, k.height, where == 0});
        break;
      }
    }
  }

  // Looks up to 40 times for a point in the rectangle that is clear by r and at least 4.5 from the
  // baby and the finish. The rectangle may reach outside the room, as Clear turns such points
  // down. s is overwritten on failure too, so use it only after true.
  bool Place(Spot& s, double x0, double z0, double x1, double z1, double r) {
    for (int i = 0; i < 40; ++i) {
      s = {R1(rng_.Range(x0, x1)), R1(rng_.Range(z0, z1))};
      bool nearEnd = false;
      for (const Spot& k : {baby_, finish_}) nearEnd = nearEnd || std::hypot(s.x - k.x, s.z - k.z) < 4.5;
      if (!nearEnd && Clear(s.x, s.z, r)) return true;
    }
    return false;
  }

  // Degrees from +z towards +x, hence atan2 with x first: a target due east gives 90, one due
  // south 180.
  static double Facing(const Spot& from, const Spot& to) {
    return R1(std::atan2(to.x - from.x, to.z - from.z) * 180.0 / 3.14159265358979);
  }

  void Chasers() {
    // Who watches grows with the difficulty; the kinds are drawn so that neighbouring seeds
    // ask for different things: waiting out a patrol, slipping past a sweep, outrunning a runner.
    std::vector<std::string> kinds{"post"};
    if (d_ >= 2) kinds.push_back(rng_.Chance(0.5) ? "patrol" : "dog");
    // kinds[1] exists because difficulty 4 also passed the test for 2. When no chaser is drawn,
    // the pick is whichever of patrol and dog is not there yet.
    if (d_ >= 4) kinds.push_back(rng_.Chance(0.5) ? "chaser" : (kinds[1] == "patrol" ? "dog" : "patrol"));
    if (d_ >= 7) kinds.push_back(rng_.Chance(0.5) ? "post" : "patrol");
    if (d_ >= 9) kinds.push_back("dog");
    // At most five kinds are drawn, so the ids stay unique. A sixth person would wrap round to
    // "mother" again, and wiring finds its targets by id.
    static const char* kIds[] = {"mother", "father", "grandma", "grandpa", "uncle"};
    int person = 0;
    // Grows from 5.35 at difficulty 1 to 8.5 at 10. A patrol sees 1 less than a post.
    const double vision = std::min(9.0, 5.0 + 0.35 * d_);
    const Spot middle{0, (zmin_ + zmax_) / 2};
    for (const std::string& kind : kinds) {
      // The empty id holds the key's place, so it is written right after the kind once it is
      // filled in.
      ojson c = {{"kind", kind}, {"id", ""}};
      Spot s{};
      if (kind == "dog") {
        if (!Place(s, object_.x - 3, object_.z - 3, object_.x + 3, object_.z + 1, 0.6)) continue;
        c["id"] = dogs_ == 0 ? std::string("dog") : fmt::format("dog{}", dogs_ + 1);
        c["at"] = P(s.x, s.z);
        c["facing"] = N(Facing(s, baby_));
        ++dogs_, ++runners_;
      } else if (kind == "patrol") {
        double z = 0;
        bool found = false;
        for (int i = 0; i < 20 && !found; ++i) {
          z = R1(rng_.Range(zmin_ + 5, zmax_ - 3));
          found = true;
          // Walks the line in steps of 0.5 and needs each point clear by 0.5. The span reaches 0.3
          // past both ends of the route, and the first blocked point ends the walk.
          for (double x = -hw_ + 1.2; x <= hw_ - 1.2 && found; x += 0.5) found = Clear(x, z, 0.5);
        }
        if (!found) continue;
        const double x0 = R1(-hw_ + 1.5), x1 = R1(hw_ - 1.5);
        c["id"] = kIds[person++ % 5];
        c["at"] = P(x1, z);
        // Starts at the east end facing west, towards the first point of the route.
        c["facing"] = -90;
        c["route"] = ojson::array({P(x0, z), P(x1, z)});
        c["vision"] = N(vision - 1);
        ++patrols_;
      } else if (kind == "chaser") {
        if (!Place(s, -hw_ + 1.5, middle.z, hw_ - 1.5, zmax_ - 1.5, 0.7)) continue;
        c["id"] = kIds[person++ % 5];
        c["at"] = P(s.x, s.z);
        c["facing"] = N(rng_.Range(90, 270));
        ++runners_;
      } else {
        if (!Place(s, -hw_ + 1.5, zmin_ + 4, hw_ - 1.5, zmax_ - 2, 0.7)) continue;
        c["id"] = kIds[person++ % 5];
        c["at"] = P(s.x, s.z);
        // A post looks across the way between the toy and the finish.
        const Spot across{s.x > 0 ? -hw_ : hw_, rng_.Range(zmin_ + 2, zmax_ - 2)};
        c["facing"] = N(Facing(s, across));
        if (d_ >= 6 && rng_.Chance(0.4)) c["turns"] = "around";
        c["vision"] = N(vision);
        ++posts_;
      }
      keep_.push_back(s);
      chasers_.push_back(c);
    }
    // Counts runners that were placed, not drawn: a dog that found no spot does not rule out
    // hiding.
    hiding_ = runners_ == 0 && d_ >= 3;
  }

  void Wire(const char* on, ojson response) { wiring_.push_back({{"on", on}, {"do", std::move(response)}}); }

  void SetPieces() {
    Spot t{};
    // A runner always has a table to trip over: the way round it is the way to beat him.
    if (runners_ > 0 && Place(t, -hw_ + 2, zmin_ + 3, hw_ - 2, zmax_ - 4, 1.0)) {
      setPieces_.push_back({{"kind", "table"}, {"id", "table"}, {"at", P(t.x, t.z)}, {"facing", 90}});
      keep_.push_back(t);
    }
    // Points into tops_, which must not grow while it is in use. The last fitting piece on the
    // north wall wins, and its height becomes the vase's y so that the vase stands on top.
    const Top* shelf = nullptr;
    for (const Top& top : tops_)
      if (top.againstNorth && top.height > 0.6 && top.height < 2.2) shelf = &top;
    if (shelf && d_ >= 3 && rng_.Chance(0.5)) {
      // A vase on the furniture by the toy: taking the toy knocks it, and the band of its
      // noise switches on.
      const ojson at = ojson::array({N(shelf->x), N(shelf->height), N(shelf->z)});
      setPieces_.push_back({{"kind", "vase"}, {"id", "vase"}, {"at", at}});
      setPieces_.push_back({{"kind", "band"}, {"id", "band"}, {"at", at}, {"active", false}});
      // The target must match the id given to the set piece above. The band starts inactive, so
      // this wire is what turns it on.
      Wire("Steal", ojson::array({{{"target", "band"}, {"method", "SetActive"}, {"arg", true}}}));
      vase_ = true;
    }
    if (rng_.Chance(0.3)) {
      setPieces_.push_back({{"kind", "pool"}, {"id", "pool"}, {"at", P(finish_.x, finish_.z)}});
      pool_ = true;
    }
    Spot s{};
    // The chance is drawn first, so Place uses up random numbers only when a sibling is wanted.
    if (rng_.Chance(0.3) && Place(s, -hw_ + 1.5, zmax_ - 4, hw_ - 1.5, zmax_ - 1.5, 0.6)) {
      setPieces_.push_back({{"kind", "otherBaby"}, {"id", "sibling"}, {"at", P(s.x, s.z)}, {"facing", 180}});
      Wire("Steal", ojson::array({{{"target", "sibling"}, {"component", "OtherBaby"}, {"method", "PlaySecondAnimation"}}}));
      keep_.push_back(s);
      sibling_ = true;
    }
    if (rng_.Chance(0.35)) {
      setPieces_.push_back({{"kind", "explosion"}, {"id", "boom"}, {"at", ojson::array({N(object_.x), 0.3, N(object_.z)})}});
      Wire("ReachedFinish", ojson::array({{{"target", "boom"}, {"component", "ExplosionForcer"}, {"method", "Force"}}}));
    }
  }

  // Must come after the other steps, as it reads their counts and flags. A difficulty 1 open room
  // with its post placed gives "crossing an open room, slipping past a look".
  std::string Asks() const {
    std::vector<std::string> parts;
    if (shape_ == "split") parts.push_back("choosing a doorway");
    if (shape_ == "corner") parts.push_back("a way round a corner room");
    if (shape_ == "zigzag") parts.push_back("a winding way between two walls");
    if (shape_ == "open") parts.push_back("crossing an open room");
    if (patrols_) parts.push_back("waiting out a patrol");
    if (posts_) parts.push_back(hiding_ ? "hiding from the looks" : "slipping past a look");
    if (runners_) parts.push_back("leading a runner round the table");
    if (vase_) parts.push_back("a noisy grab");
    if (sibling_) parts.push_back("a sibling who cries at the grab");
    if (pool_) parts.push_back("a splash at the finish");
    std::string out;
    for (const std::string& p : parts) out += out.empty() ? p : ", " + p;
    return out;
  }

  struct Top {
    double x, z, height;
    bool againstNorth;
  };

  // Held by reference, so the kit must outlive the Plan. Propose builds and uses the Plan within
  // one expression.
  const ZoneKit& kit_;
  int d_;
  Rng rng_;
  double hw_ = 7, zmin_ = -8, zmax_ = 10, wallZ_ = 0, cornerX_ = 0;
  std::string shape_;
  Spot baby_{}, object_{}, finish_{};
  std::vector<Spot> doorways_, keep_;
  std::vector<Box> blocked_;
  std::vector<Top> tops_;
  std::vector<std::size_t> bag_;
  ojson walls_ = ojson::array(), furniture_ = ojson::array(), chasers_ = ojson::array(), setPieces_ = ojson::array(),
       wiring_ = ojson::array();
  int posts_ = 0, patrols_ = 0, runners_ = 0, dogs_ = 0;
  bool hiding_ = false, vase_ = false, pool_ = false, sibling_ = false;
};

}  // namespace

Proposal Propose(const ZoneKit& kit, int difficulty, std::uint64_t seed) { return Plan(kit, difficulty, seed).Make(); }

}  // namespace generator
