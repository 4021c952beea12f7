#include "engine/anim/pose_sheet.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "engine/anim/animator.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/prefab.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"

namespace engine {

namespace {

struct Character {
  const char* prefab;
  float scale;  // shown larger when small, so every row reads at the same size
  int block;
};

const Character kCharacters[] = {
    {"prefabs/Mother", 1.0f, 0}, {"prefabs/Father", 1.0f, 1},    {"prefabs/Dog", 2.2f, 2},
    {"prefabs/Baby", 4.0f, 3},   {"prefabs/OtherBaby", 4.0f, 4}, {"prefabs/PosedFigure", 1.0f, 4},
};

constexpr float kColumn = 1.3f;  // metres between cells
constexpr float kBlock = 0.8f;   // extra gap between blocks
constexpr float kRow = 2.3f;     // metres between rows
constexpr int kMoments = 4;

// Bools under which a locomotion state holds (it would blend away under others).
void HoldState(Animator& a, const std::string& state) {
  const auto& params = a.controller->parameters.items;
  std::vector<std::string> bools;
  for (const AnimatorParameter& p : params)
    if (p.type == AnimatorParameterType::Bool) bools.push_back(p.name);
  for (unsigned bits = 0; bits < (1u << bools.size()); ++bits) {
    for (std::size_t i = 0; i < bools.size(); ++i) a.SetBool(bools[i], (bits >> i) & 1u);
    a.Play(state, 0);
    a.Advance(1e-4f);
    if (a.currentState() == state) return;
  }
}

}  // namespace

std::vector<PoseSheetRow> PoseSheetLayout(Engine& engine, const std::string& only) {
  std::vector<PoseSheetRow> rows;
  for (const Character& c : kCharacters) {
    if (std::string(c.prefab).find(only) == std::string::npos) continue;
    const auto& prefab = *engine.assets().Load<Prefab>(c.prefab);
    const std::string controllerId = prefab.root.at("components").at(0).at("controller").get<std::string>();
    const auto* controller = engine.assets().Load<AnimatorController>(controllerId);
    PoseSheetRow still{c.prefab, c.block, {}};
    for (const AnimatorState& s : controller->states.items) {
      if (s.clip->length <= 0) {
        still.cells.emplace_back(s.name, 0.0f);
        if (static_cast<int>(still.cells.size()) == kMoments) {
          rows.push_back(still);
          still.cells.clear();
        }
        continue;
      }
      PoseSheetRow row{c.prefab, c.block, {}};
      for (int k = 0; k < kMoments; ++k)
        row.cells.emplace_back(s.name, s.clip->loop ? static_cast<float>(k) / kMoments
                                                    : static_cast<float>(k) / (kMoments - 1));
      rows.push_back(row);
    }
    if (!still.cells.empty()) rows.push_back(still);
  }
  return rows;
}

float BuildPoseSheet(Engine& engine, const std::string& only, float screenAspect) {
  auto* floorMat = static_cast<Material*>(engine.assets().Add("anim/PoseSheetFloor", std::make_unique<Material>()));
  floorMat->set_color({0.55f, 0.58f, 0.6f, 1.0f});
  const std::vector<PoseSheetRow> rows = PoseSheetLayout(engine, only);
  // Blocks side by side, kMoments cells wide; rows stacked downwards within a block.
  std::vector<int> blocks;  // block index -> column position
  for (const PoseSheetRow& r : rows)
    if (std::find(blocks.begin(), blocks.end(), r.block) == blocks.end()) blocks.push_back(r.block);
  std::vector<int> rowsIn(blocks.size(), 0);
  int maxRows = 0;
  for (const PoseSheetRow& r : rows) {
    const auto b = static_cast<std::size_t>(std::find(blocks.begin(), blocks.end(), r.block) - blocks.begin());
    const float x0 = static_cast<float>(b) * (kMoments * kColumn + kBlock);
    const float y = -static_cast<float>(rowsIn[b]++) * kRow;
    maxRows = std::max(maxRows, rowsIn[b]);
    float scale = 1;
    for (const Character& c : kCharacters)
      if (r.character == c.prefab) scale = c.scale;
    GameObject* floor = GameObject::Create(fmt::format("Floor {} {}", r.character, r.cells.front().first));
    floor->transform().set_position({x0 + (kMoments - 1) * kColumn * 0.5f, y - 0.05f, 0});
    floor->transform().set_localScale({kMoments * kColumn, 0.1f, 1.2f});
    floor->AddComponent<MeshRenderer>()->material = floorMat;
    for (std::size_t k = 0; k < r.cells.size(); ++k) {
      GameObject* go = Instantiate(*engine.assets().Load<Prefab>(r.character));
      go->transform().set_position({x0 + static_cast<float>(k) * kColumn, y, 0});
      go->transform().set_rotation(math::Euler(0, 215, 0));  // three-quarter view from the camera
      go->transform().set_localScale(Vector3(scale));
      Animator* a = go->GetComponent<Animator>();
      HoldState(*a, r.cells[k].first);
      a->Play(r.cells[k].first, r.cells[k].second);
      a->Sample();
      a->set_enabled(false);
    }
  }
  const float width = static_cast<float>(blocks.size()) * (kMoments * kColumn + kBlock) - kBlock;
  const float height = static_cast<float>(maxRows) * kRow;
  const Vector3 centre{width * 0.5f - kColumn * 0.5f, -height * 0.5f + kRow * 0.55f, 0};
  const float aspect = width / height;
  GameObject* cam = GameObject::Create("PoseSheetCamera");
  auto* camera = cam->AddComponent<Camera>();
  camera->fieldOfView = 16.0f;
  camera->farClipPlane = 600.0f;
  camera->nearClipPlane = 1.0f;
  camera->backgroundColor = {0.93f, 0.93f, 0.9f, 1.0f};
  const float distance = std::max(height, width / screenAspect) * 0.54f / std::tan(8.0f * math::kDeg2Rad);
  cam->transform().set_position(centre + Vector3(0, distance * 0.16f, -distance));
  cam->transform().LookAt(centre);
  GameObject* sun = GameObject::Create("PoseSheetLight");
  auto* light = sun->AddComponent<Light>();
  light->shadowDistance = std::max(width, height);
  sun->transform().set_rotation(math::Euler(50, 30, 0));
  Log::Info(fmt::format("pose sheet: {} rows; characters left to right, states top to bottom in controller order",
                        rows.size()));
  return aspect;
}

}  // namespace engine
