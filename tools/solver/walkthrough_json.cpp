/*
 * Builds a walkthrough's JSON by hand, one object a line for each step in order, with the time
 * limit and settle time after the list; N shortens every number on the way.
 */
#include "tools/solver/walkthrough_json.hpp"

#include <fmt/format.h>

#include <cmath>

namespace solver {

namespace {
// Two decimals are a centimetre; seconds keep three (frames are 17 ms).
std::string N(double v, int digits) {
  const double scale = std::pow(10.0, digits);
  double r = std::round(v * scale) / scale;
  // Negative zero equals 0 too, so -0.004 at two digits comes out as "0", not "-0".
  if (r == 0) r = 0;
  std::string s = fmt::format("{:.{}f}", r, digits);
  // Stopping at the dot keeps whole-number zeros: "10.00" ends as "10", not "1".
  while (s.find('.') != std::string::npos && (s.back() == '0' || s.back() == '.')) {
    const bool dot = s.back() == '.';
    s.pop_back();
    if (dot) break;
  }
  return s;
}
}  // namespace

std::string WalkthroughText(const playback::Walkthrough& w) {
  using StepKind = playback::WalkthroughStep::Kind;
  std::string out = "{\"steps\": [\n";
  for (std::size_t i = 0; i < w.steps.size(); ++i) {
    const playback::WalkthroughStep& s = w.steps[i];
    std::string line;
    switch (s.kind) {
      case StepKind::Touch: line = "{\"touch\": true}"; break;
      case StepKind::Move:
        line = fmt::format("{{\"move\": [{}, 0, {}], \"within\": {}, \"timeout\": {}}}", N(s.to.x, 2), N(s.to.z, 2),
                           N(s.within, 2), N(s.seconds, 1));
        break;
      case StepKind::Wait: line = fmt::format("{{\"wait\": {}}}", N(s.seconds, 3)); break;
      case StepKind::Lift: line = fmt::format("{{\"lift\": {}}}", N(s.seconds, 3)); break;
    }
    // JSON allows no comma after the last element.
    out += "  " + line + (i + 1 < w.steps.size() ? ",\n" : "\n");
  }
  out += fmt::format("], \"timeLimit\": {}, \"settle\": {}}}\n", N(w.timeLimit, 1), N(w.settle, 1));
  return out;
}

}  // namespace solver
