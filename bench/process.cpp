// Whole headless processes of the game, as a player's machine or CI starts them: for each
// shipped level, a fresh `sneakling --headless --walkthrough auto --profile` process (how many
// times faster than real time it plays, start-up and exit included, and its slowest frame in
// which a scene arrives), and a fresh one-frame process (start-up and exit outside its frames).
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/levels.hpp"

extern char** environ;

namespace {

std::filesystem::path Game() { return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "sneakling"; }

struct Run {
  int status = -1;
  double wallMs = 0;
  std::string out;
};

Run Spawn(const std::vector<std::string>& args) {
  Run r;
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return r;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeFds[1]);
  char buffer[4096];
  for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) r.out.append(buffer, static_cast<std::size_t>(n));
  close(pipeFds[0]);
  if (spawned != 0) return r;
  int status = 0;
  waitpid(pid, &status, 0);
  r.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// The number after `label` in the output, or a negative one when it is not there.
double After(const std::string& out, const std::string& label) {
  const std::size_t at = out.find(label);
  if (at == std::string::npos) return -1;
  return std::strtod(out.c_str() + at + label.size(), nullptr);
}

// Milliseconds spent inside frames, from the profile's summary lines.
double FramesMs(const std::string& out) {
  const double steady = After(out, "profile: "), mean = After(out, "steady frames, mean ");
  double ms = steady * mean / 1000;
  const std::size_t at = out.find(" frames with a scene arriving: mean ");
  if (at != std::string::npos) {
    const std::size_t line = out.rfind('\n', at) + 1;
    ms += std::strtod(out.c_str() + line, nullptr) * After(out, " frames with a scene arriving: mean ");
  }
  return ms;
}

void Walkthrough(benchmark::State& state, int level) {
  const std::string game = Game().string();
  double wall = 0, gameTime = 0, loadMax = 0, startMs = 0;
  for (auto _ : state) {
    const Run walk = Spawn({game, "--headless", "--level", std::to_string(level), "--walkthrough", "auto", "--profile"});
    if (walk.status != 0 || walk.out.find("won Level") == std::string::npos) {
      state.SkipWithError(fmt::format("the walkthrough of level {} did not win: {}", level, walk.out.substr(0, 300)).c_str());
      return;
    }
    wall += walk.wallMs;
    gameTime += After(walk.out, " in ");
    loadMax = std::max(loadMax, After(walk.out, "arriving: mean ") >= 0 ? After(walk.out, " ms, max ") : 0.0);
    const Run one = Spawn({game, "--headless", "--level", std::to_string(level), "--frames", "1", "--profile"});
    if (one.status != 0) {
      state.SkipWithError(fmt::format("a one-frame run of level {} failed: {}", level, one.out.substr(0, 300)).c_str());
      return;
    }
    startMs += one.wallMs - FramesMs(one.out);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["x_realtime"] = gameTime * 1000 / wall;
  state.counters["process_ms"] = wall / n;
  state.counters["load_frame_max_ms"] = loadMax;
  state.counters["start_exit_ms"] = startMs / n;
}

}  // namespace

int main(int argc, char** argv) {
  return bench::RunPerLevel(argc, argv, "Process", Walkthrough);
}
