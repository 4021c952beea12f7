/*
 * Ties the frame profiler to the program's life: parsing sets the flag, Start acts on it, and the
 * destructor prints the table.
 */
#include "app/profile_flag.hpp"

#include <cstdio>

#include "app/command_line.hpp"
#include "engine/core/profiler.hpp"
#include "engine/ui/profiler_overlay.hpp"

namespace app {

ProfileFlag::ProfileFlag(CLI::App& app) {
  // CLI11 writes on_ through a reference while parsing, so this object must stay where it is until
  // then.
  app.add_flag(opt::kProfile, on_, "Print the time per frame phase and per component type after the run");
}

// The report is taken before Disable, while the profiler is still active.
ProfileFlag::~ProfileFlag() {
  if (const engine::Profiler* p = engine::Profiler::Active(); p && on_) std::printf("%s", p->Report().c_str());
  engine::Profiler::Disable();
}

void ProfileFlag::Start() {
  if (on_) engine::Profiler::Enable();
}

void ProfileFlag::InstallOverlay(engine::Engine& engine) const {
  engine.GetService<engine::ProfilerOverlay>().set_shown(on_);
}

}  // namespace app
