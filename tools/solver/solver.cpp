#include "tools/solver/solver.hpp"

#include <fmt/format.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "engine/core/load_context.hpp"
#include "game/chasers/basic_chaser.hpp"
#include "tools/playback/walkthrough_attempt.hpp"
#include "tools/solver/planner.hpp"

namespace solver {

namespace {

using engine::Vector2;
using Kind = game::WalkthroughStep::Kind;

// The baby reaches its top speed after a short run-up and slows at corners: plans count
// on a little less.
constexpr float kSpeedShare = 0.85f;
constexpr double kSettleSeconds = 4;

game::WalkthroughStep Move(Vector2 to, float within = 0.3f) {
  game::WalkthroughStep s;
  s.kind = Kind::Move;
  s.to = {to.x, 0, to.y};
  s.within = within;
  s.seconds = 20;
  return s;
}

game::WalkthroughStep Pause(Kind kind, double seconds) {
  game::WalkthroughStep s;
  s.kind = kind;
  s.seconds = static_cast<float>(seconds);
  return s;
}

// A walkthrough step with the time the plan wants it over (pauses), or -1.
struct Planned {
  game::WalkthroughStep step;
  double endsAt = -1;
};

// Straight runs of moves become one move each; a phase's last move goes to the exact goal.
void AddLeg(const PlanGrid& g, const std::vector<PlanStep>& steps, Vector2 goal, std::vector<Planned>& out,
            std::vector<Vector2>& path) {
  int lastDir = -1000;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const PlanStep& s = steps[i];
    path.push_back(g.Center(s.cell));
    if (s.how == PlanStep::How::Move) {
      const int from = i == 0 ? -1 : steps[i - 1].cell;
      const int dir = from < 0 ? -999 : (s.cell - from);
      if (!out.empty() && out.back().step.kind == Kind::Move && dir == lastDir) out.back().step = Move(g.Center(s.cell));
      else out.push_back({Move(g.Center(s.cell)), -1});
      lastDir = dir;
      continue;
    }
    lastDir = -1000;
    const Kind kind = s.how == PlanStep::How::Hide ? Kind::Lift : Kind::Wait;
    if (!out.empty() && out.back().step.kind == kind) out.back().endsAt = s.t;
    else out.push_back({Pause(kind, kTick), s.t});
  }
  out.push_back({Move(goal), -1});
}

game::Walkthrough Assemble(const std::vector<Planned>& planned) {
  game::Walkthrough w;
  w.steps.push_back(game::WalkthroughStep{});
  for (const Planned& p : planned) w.steps.push_back(p.step);
  w.steps.push_back(Pause(Kind::Wait, kSettleSeconds));
  w.timeLimit = 60;
  w.settle = 5;
  return w;
}

// Each pause is set to end when the plan wants it over, measured in simulation: a pause
// only moves the steps after it, so a few rounds settle every one.
game::Walkthrough TuneWaits(std::vector<Planned> planned, const std::filesystem::path& content, int level,
                            int& simulations, RunLog& log) {
  game::Walkthrough w = Assemble(planned);
  for (int round = 0; round < 6; ++round) {
    log = PlayAndLog(content, level, w, 60);
    ++simulations;
    bool changed = false;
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
    if (!changed) break;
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
  const Vector2 lo = pic.grid.min + Vector2(1.2f), hi = pic.grid.min +
      Vector2(static_cast<float>(pic.grid.w) * pic.grid.cell, static_cast<float>(pic.grid.h) * pic.grid.cell) - Vector2(1.2f);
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

}  // namespace

SolveResult Solve(const LevelPicture& pic, const std::filesystem::path& content) {
  const std::clock_t began = std::clock();
  SolveResult r;
  const PlanGrid& g = pic.grid;
  const int start = g.NearestWalkable(pic.babyStart);
  const int object = g.NearestWalkable(pic.object);
  const int finish = g.NearestWalkable(pic.finish);
  const auto done = [&] {
    r.cpuSeconds = static_cast<double>(std::clock() - began) / CLOCKS_PER_SEC;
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
  const Margins margins[] = {{1, 3, 0.6}, {2, 5, 1.0}, {1, 6, 0.8}, {0, 3, 0.4}, {0, 1, 0.2}};
  for (const Margins& m : margins) {
    const Danger danger(pic, m);
    PlanQuery first;
    first.start = start;
    first.goal = object;
    first.speed = pic.walkSpeed * kSpeedShare;
    first.hiding = pic.hiding;
    first.horizon = kProbeSeconds;
    const PlanResult toObject = Plan(g, danger, first);
    ++r.plans;
    r.states += toObject.expanded;
    if (!toObject.found) {
      tried.push_back(fmt::format("margins {} cell(s) {} tick(s): no unseen way to the object", m.cells, m.ticks));
      continue;
    }
    const double stealAt = toObject.steps.empty() ? 0 : toObject.steps.back().t;
    const std::vector<Candidate> candidates = Candidates(pic);
    const std::vector<double> runners =
        RunnerTimes(g, pic.runners, stealAt + BasicChaser::kLookSeconds, pic.chaserRunSpeed);
    for (const Candidate& c : candidates) {
      PlanQuery q = first;
      q.speed = pic.runSpeed * kSpeedShare;
      q.hiding = pic.hiding && pic.runners.empty();
      q.runnerSeconds = m.runnerSeconds;
      q.start = object;
      q.t0 = stealAt;
      std::vector<Planned> planned;
      std::vector<Vector2> path;
      AddLeg(g, toObject.steps, pic.object, planned, path);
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
        AddLeg(g, leg.steps, legs[k], planned, path);
        q.start = q.goal;
        if (!leg.steps.empty()) q.t0 = leg.steps.back().t;
      }
      if (!ok) {
        tried.push_back(fmt::format("margins {}/{}: {}: no unseen way to the finish", m.cells, m.ticks, c.name));
        continue;
      }
      RunLog log;
      game::Walkthrough w = TuneWaits(planned, content, pic.level, r.simulations, log);
      game::AttemptOptions o;
      o.contentDir = content;
      o.level = pic.level;
      const game::AttemptResult verdict = game::PlayWalkthrough(o, w);
      ++r.simulations;
      if (verdict.outcome == game::AttemptResult::Outcome::Won) {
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
      tried.push_back(fmt::format("margins {}/{}: {}: {}{}", m.cells, m.ticks, c.name, game::DescribeResult(verdict), where));
    }
  }
  r.why = "no way won";
  for (const std::string& t : tried) r.why += "\n  " + t;
  return done();
}

SolveResult Solve(const std::filesystem::path& contentDir, int level) {
  try {
    const LevelPicture pic = Probe(contentDir, level, kProbeSeconds);
    return Solve(pic, contentDir);
  } catch (const engine::ContentError& e) {
    SolveResult r;
    r.why = e.what();
    return r;
  }
}

}  // namespace solver
