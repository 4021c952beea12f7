#pragma once
// A walkthrough as its file is written, one step a line, so that a generated walkthrough
// reads like a hand-made one and parses back to the same steps.
#include <string>

#include "tools/playback/walkthrough.hpp"

namespace solver {

std::string WalkthroughText(const playback::Walkthrough& walkthrough);

}  // namespace solver
