#include "tools/solver/solver.hpp"

#include <fmt/format.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <unistd.h>

#include "engine/core/load_context.hpp"
#include "game/chasers/basic_chaser.hpp"
#include "tools/playback/walkthrough_attempt.hpp"
#include "tools/solver/planner.hpp"

namespace solver {

namespace {

using engine::Vector2;
using Kind = playback::WalkthroughStep::Kind;

// The baby reaches its top speed after a short run-up and slows at corners: plans count
// on a little less.
constexpr float kSpeedShare = 0.85f;
constexpr double kSettleSeconds = 4;

playback::WalkthroughStep Move(Vector2 to, float within = 0.3f) {
  playback::WalkthroughStep s;
  s.kind = Kind::Move;
  s.to = {to.x, 0, to.y};
  s.within = within;
  s.seconds = 20;
  return s;
}

playback::WalkthroughStep Pause(Kind kind, double seconds) {
  playback::WalkthroughStep s;
  s.kind = kind;
  s.seconds = static_cast<float>(seconds);
  return s;
}

// A walkthrough step with the time the plan wants it over (pauses), or -1.
struct Planned {
  playback::WalkthroughStep step;
  double endsAt = -1;
};

// True when the baby can go straight from `a` (at time ta) to `b` (at tb) over walkable
// cells that no cone sees at the times it passes them.
bool Straight(const PlanGrid& g, const Danger& danger, Vector2 a, double ta, Vector2 b, double tb) {
  const float length = glm::distance(a, b);
  const int samples = std::max(1, static_cast<int>(std::ceil(length / (g.cell * 0.25f))));
  for (int k = 0; k <= samples; ++k) {
    const float f = static_cast<float>(k) / static_cast<float>(samples);
    const int cell = g.CellOf(a + (b - a) * f);
    if (!g.walkable[cell]) return false;
    const double t = ta + (tb - ta) * f;
    if (danger.At(static_cast<int>(std::lround(t / kTick)), cell)) return false;
  }
  return true;
}

// A leg's moves become as few straight moves as the walls and the cones allow (each one
// checked cell by cell against the cones at the planned times), or one move a cell without
// `straighten`; pauses stay as planned; the leg's last move goes to the exact goal.
void AddLeg(const PlanGrid& g, const Danger& danger, int fromCell, double fromT, const std::vector<PlanStep>& steps,
            Vector2 goal, bool straighten, std::vector<Planned>& out, std::vector<Vector2>& path) {
  Vector2 anchor = g.Center(fromCell);
  double anchorT = fromT;
  Vector2 last = anchor;
  double lastT = fromT;
  bool pending = false;  // a move to `last` not yet written
  Vector2 heading{0};
  for (const PlanStep& s : steps) {
    const Vector2 at = g.Center(s.cell);
    path.push_back(at);
    if (s.how == PlanStep::How::Move) {
      // Without straightening, only moves on in the same direction join the one before.
      const Vector2 step = at - last;
      const bool onward = glm::length(step) > 1e-4f && glm::distance(glm::normalize(step), heading) < 1e-3f;
      heading = glm::length(step) > 1e-4f ? glm::normalize(step) : heading;
      if (pending && !(straighten ? Straight(g, danger, anchor, anchorT, at, s.t) : onward)) {
        out.push_back({Move(last), -1});
        anchor = last;
        anchorT = lastT;
      }
      last = at;
      lastT = s.t;
      pending = true;
      continue;
    }
    if (pending) out.push_back({Move(last), -1});
    pending = false;
    heading = Vector2(0);
    anchor = last = at;
    anchorT = lastT = s.t;
    const Kind kind = s.how == PlanStep::How::Hide ? Kind::Lift : Kind::Wait;
    if (!out.empty() && out.back().step.kind == kind) out.back().endsAt = s.t;
    else out.push_back({Pause(kind, kTick), s.t});
  }
  if (pending && glm::distance(last, goal) > 0.3f) out.push_back({Move(last), -1});
  out.push_back({Move(goal), -1});
}

playback::Walkthrough Assemble(const std::vector<Planned>& planned) {
  playback::Walkthrough w;
  w.steps.push_back(playback::WalkthroughStep{});
  for (const Planned& p : planned) w.steps.push_back(p.step);
  w.steps.push_back(Pause(Kind::Wait, kSettleSeconds));
  w.timeLimit = 60;
  w.settle = 5;
  return w;
}

// Each pause is set to end when the plan wants it over, measured in simulation: a pause
// only moves the steps after it, so a few rounds settle every one.
playback::Walkthrough TuneWaits(std::vector<Planned> planned, const std::filesystem::path& content, int level,
                            int& simulations, RunLog& log) {
  playback::Walkthrough w = Assemble(planned);
  bool changed = true;
  for (int round = 0; round < 6 && changed; ++round) {
    log = PlayAndLog(content, level, w, 60);
    ++simulations;
    changed = false;
    for (std::size_t i = 0; i < planned.size(); ++i) {
      if (planned[i].endsAt < 0) continue;
      const double started = log.stepStarts[i + 1];
      if (started < 0) break;  // never got there: later pauses cannot be measured yet
      const double want = std::max(0.0, planned[i].endsAt - started);
      if (std::abs(want - planned[i].step.seconds) > 0.5 / 60) {
        planned[i].step.seconds = static_cast<float>(want);
        changed = true;
      }
    }
    w = Assemble(planned);
  }
  // Still settling after the last round: the log must be of the walkthrough returned, whose
  // play time and trace are reported.
  if (changed) {
    log = PlayAndLog(content, level, w, 60);
    ++simulations;
  }
  return w;
}

// A way from the object to the finish: the points it passes on the way, in order.
struct Candidate {
  std::string name;
  std::vector<Vector2> via;
  bool race = false;  // keep ahead of where the runners could be
};

// Without runners the quickest way will do. With them: first a way that outruns them;
// then ways through a table (in on one side, out on the other, towards the finish) so
// that a runner on the baby's heels trips, led there past none, one or two of the room's
// corners; shortest first.
std::vector<Candidate> Candidates(const LevelPicture& pic) {
  std::vector<Candidate> out;
  if (pic.runners.empty() || pic.chain) {
    out.push_back({"direct", {}, false});
    return out;
  }
  out.push_back({"direct, ahead of the runners", {}, true});
  const Vector2 lo = pic.grid.min + Vector2(1.2f), hi = pic.grid.min + pic.grid.extent() - Vector2(1.2f);
  const Vector2 corners[4] = {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
  const char* cornerNames[4] = {"south-west", "south-east", "north-east", "north-west"};
  std::vector<std::pair<std::string, std::vector<Vector2>>> leads{{"", {}}};
  for (int a = 0; a < 4; ++a) {
    leads.push_back({fmt::format(" by the {} corner", cornerNames[a]), {corners[a]}});
    for (int b = 0; b < 4; ++b)
      if (b != a)
        leads.push_back({fmt::format(" by the {} and {} corners", cornerNames[a], cornerNames[b]), {corners[a], corners[b]}});
  }
  std::vector<Candidate> through;
  for (const Vector2& t : pic.tables) {
    const Vector2 d = glm::length(pic.finish - t) > 1e-3f ? glm::normalize(pic.finish - t) : Vector2(0, -1);
    for (const auto& [name, points] : leads) {
      Candidate c{fmt::format("under the table at ({:.1f}, {:.1f}){}", t.x, t.y, name), points, false};
      c.via.push_back(t - d * 1.8f);
      c.via.push_back(t + d * 1.8f);
      through.push_back(c);
    }
  }
  for (const auto& [name, points] : leads)
    if (!points.empty()) through.push_back({fmt::format("away{}", name), points, false});
  const auto length = [&](const Candidate& c) {
    float sum = 0;
    Vector2 at = pic.object;
    for (const Vector2& p : c.via) sum += glm::distance(at, p), at = p;
    return sum + glm::distance(at, pic.finish);
  };
  std::stable_sort(through.begin(), through.end(), [&](const Candidate& a, const Candidate& b) { return length(a) < length(b); });
  out.insert(out.end(), through.begin(), through.end());
  return out;
}

double spentSince(std::clock_t began) { return static_cast<double>(std::clock() - began) / CLOCKS_PER_SEC; }

// The process's resident memory, 0 where the system does not say (the browser).
std::size_t ResidentBytes() {
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return 0;
  unsigned long size = 0, resident = 0;
  const bool read = std::fscanf(f, "%lu %lu", &size, &resident) == 2;
  std::fclose(f);
  const long page = ::sysconf(_SC_PAGESIZE);
  return read && page > 0 ? static_cast<std::size_t>(resident) * static_cast<std::size_t>(page) : 0;
}

}  // namespace

SolveResult Solve(const LevelPicture& pic, const std::filesystem::path& content, const SolveBudget& budget) {
  const std::clock_t began = std::clock();
  SolveResult r;
  const PlanGrid& g = pic.grid;
  const int start = g.NearestWalkable(pic.babyStart);
  const int object = g.NearestWalkable(pic.object);
  const int finish = g.NearestWalkable(pic.finish);
  const auto done = [&] {
    r.cpuSeconds = spentSince(began);
    return r;
  };
  if (start < 0 || object < 0 || finish < 0) {
    r.why = "the navigation grid has no walkable cell for the baby, the object or the finish";
    return done();
  }
  if (pic.seen.empty()) {
    r.why = "the level never started";
    return done();
  }
  if (pic.startSeen) {
    r.why = "a baby that stays where it starts is seen (or the attempt ends by itself): no way can start unseen";
    return done();
  }
  std::vector<std::string> tried;
  const auto gaveUp = [&](const std::string& why) {
    r.why = why;
    for (const std::string& t : tried) r.why += "\n  " + t;
    return done();
  };
  const auto overBudget = [&]() -> std::string {
    const double cpu = spentSince(began);
    if (cpu > budget.cpuSeconds)
      return fmt::format("gave up after {:.1f} s of CPU (the budget is {} s), {} plans and {} simulations in", cpu,
                         budget.cpuSeconds, r.plans, r.simulations);
    if (const std::size_t rss = ResidentBytes(); rss > budget.residentBytes)
      return fmt::format("gave up after {:.1f} s of CPU at {} MB in memory (the budget is {} MB)", cpu, rss >> 20,
                         budget.residentBytes >> 20);
    return {};
  };
  const Margins margins[] = {{1, 3, 0.6}, {2, 5, 1.0}, {1, 6, 0.8}, {0, 3, 0.4}, {0, 1, 0.2}};
  for (const Margins& m : margins) {
    if (std::string why = overBudget(); !why.empty()) return gaveUp(why);
    const Danger danger(pic, m);
    PlanQuery first;
    first.start = start;
    first.goal = object;
    first.speed = pic.walkSpeed * kSpeedShare;
    first.hiding = pic.hiding;
    first.horizon = kProbeSeconds;
    first.startIsSafe = !pic.probedHidden;
    const PlanResult toObject = Plan(g, danger, first);
    ++r.plans;
    r.states += toObject.expanded;
    if (!toObject.found) {
      tried.push_back(fmt::format("margins {} cell(s) {} tick(s): no unseen way to the object ({} states searched)", m.cells,
                                  m.ticks, toObject.expanded));
      continue;
    }
    const double stealAt = toObject.steps.empty() ? 0 : toObject.steps.back().t;
    const std::vector<Candidate> candidates = Candidates(pic);
    const std::vector<double> runners =
        RunnerTimes(g, pic.runners, stealAt + BasicChaser::kLookSeconds, pic.chaserRunSpeed);
    for (const Candidate& c : candidates) {
      if (std::string why = overBudget(); !why.empty()) return gaveUp(why);
      PlanQuery q = first;
      q.startIsSafe = false;
      q.speed = pic.runSpeed * kSpeedShare;
      q.hiding = pic.hiding && pic.runners.empty();
      q.runnerSeconds = m.runnerSeconds;
      q.start = object;
      q.t0 = stealAt;
      // Each leg with where and when it starts and the point it ends at.
      struct PlannedLeg {
        int from;
        double t0;
        std::vector<PlanStep> steps;
        Vector2 goal;
      };
      std::vector<PlannedLeg> plannedLegs{{start, 0, toObject.steps, pic.object}};
      std::vector<Vector2> legs = c.via;
      legs.push_back(pic.finish);
      bool ok = true;
      for (std::size_t k = 0; k < legs.size() && ok; ++k) {
        q.goal = g.NearestWalkable(legs[k]);
        if (c.race) q.runnerTime = runners;
        const PlanResult leg = Plan(g, danger, q);
        ++r.plans;
        r.states += leg.expanded;
        ok = leg.found && q.goal >= 0;
        if (!ok) break;
        plannedLegs.push_back({q.start, q.t0, leg.steps, legs[k]});
        q.start = q.goal;
        if (!leg.steps.empty()) q.t0 = leg.steps.back().t;
      }
      if (!ok) {
        tried.push_back(fmt::format("margins {}/{}: {}: no unseen way to the finish", m.cells, m.ticks, c.name));
        continue;
      }
      // Straightened moves first (a walkthrough a person would write); cell by cell when
      // the straight lines stray into view.
      for (const bool straighten : {true, false}) {
        if (std::string why = overBudget(); !why.empty()) return gaveUp(why);
        std::vector<Planned> planned;
        std::vector<Vector2> path;
        for (const PlannedLeg& leg : plannedLegs)
          AddLeg(g, danger, leg.from, leg.t0, leg.steps, leg.goal, straighten, planned, path);
        RunLog log;
        playback::Walkthrough w = TuneWaits(planned, content, pic.level, r.simulations, log);
        playback::AttemptOptions o;
        o.contentDir = content;
        o.level = pic.level;
        const playback::AttemptResult verdict = playback::PlayWalkthrough(o, w);
        ++r.simulations;
        if (verdict.outcome == playback::AttemptResult::Outcome::Won) {
          r.solved = true;
          r.walkthrough = w;
          r.log = log;
          r.path = path;
          r.route = c.name;
          return done();
        }
        if (std::getenv("SNEAKLING_SOLVER_TRACE")) {
          // Where the run left the plan: the run's place and the cones' view of it, tick by tick.
          for (const TracePoint& p : log.trace) {
            const int tick = static_cast<int>(std::lround(p.t / kTick));
            std::fprintf(stderr, "t=%.1f baby (%.2f, %.2f)%s%s%s raw %d danger %d\n", p.t, p.at.x, p.at.y,
                         p.seen ? " SEEN" : "", p.hidden ? " hidden" : "", p.carrying ? " carrying" : "",
                         pic.Seen(tick, g.CellOf(p.at)) ? 1 : 0, danger.At(tick, g.CellOf(p.at)) ? 1 : 0);
            if (p.seen && !std::getenv("SNEAKLING_SOLVER_TRACE_ALL")) break;
          }
        }
        std::string where;
        if (!log.seenAt.empty()) where = fmt::format(", seen first at ({:.1f}, {:.1f})", log.seenAt[0].x, log.seenAt[0].y);
        tried.push_back(fmt::format("margins {}/{}: {}{}: {}{}", m.cells, m.ticks, c.name, straighten ? ", straightened" : "",
                                    playback::DescribeResult(verdict), where));
      }
    }
  }
  return gaveUp("no way won");
}

SolveResult Solve(const std::filesystem::path& contentDir, int level, const SolveBudget& budget) {
  try {
    const std::clock_t began = std::clock();
    const LevelPicture pic = Probe(contentDir, level, kProbeSeconds);
    const double probed = static_cast<double>(std::clock() - began) / CLOCKS_PER_SEC;
    SolveResult r = Solve(pic, contentDir, budget);
    r.cpuSeconds += probed;
    return r;
  } catch (const engine::ContentError& e) {
    SolveResult r;
    r.why = e.what();
    return r;
  }
}

}  // namespace solver
