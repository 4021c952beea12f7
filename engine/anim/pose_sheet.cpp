#include "engine/anim/pose_sheet.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <map>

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
  int block;
};

const Character kCharacters[] = {
    {"prefabs/Mother", 0}, {"prefabs/Father", 1},    {"prefabs/Dog", 2},
    {"prefabs/Baby", 3},   {"prefabs/OtherBaby", 4}, {"prefabs/PosedFigure", 4},
};

constexpr float kColumn = 1.3f;  // metres between cells
constexpr float kBlock = 0.8f;   // extra gap between blocks
constexpr float kRow = 2.3f;     // metres between rows
constexpr int kMoments = 4;
// Every character is shown at most this tall and this wide in its first pose (seen from
// the camera), whatever its size in the game: small ones grow, so every row reads alike.
constexpr float kFigureHeight = 1.75f;
constexpr float kFigureWidth = 1.2f;
constexpr float kYaw = 215.0f;  // three-quarter view from the camera

void HoldState(Animator& a, const std::string& state);

// The part of a character the sheet shows: its "Model" child when it has one (the rest is
// gameplay: a disguise, a held object), else everything.
GameObject& ModelOf(GameObject& go) {
  for (Transform* c : go.transform().children())
    if (c->gameObject().name() == "Model") return c->gameObject();
  return go;
}

void HideAllBut(GameObject& go, const GameObject& keep) {
  if (&keep == &go) return;
  for (Transform* c : go.transform().children())
    if (&c->gameObject() != &keep) c->gameObject().SetActive(false);
}

Bounds FigureBounds(GameObject& model) {
  Bounds out{Vector3(1e30f), Vector3(-1e30f)};
  std::vector<MeshRenderer*> renderers = model.GetComponentsInChildren<MeshRenderer>();
  for (const MeshRenderer* r : renderers) {
    if (!r->mesh() || !r->enabled()) continue;
    const Bounds b = r->worldBounds();
    out.min = glm::min(out.min, b.min);
    out.max = glm::max(out.max, b.max);
  }
  return out;
}

void Pose(GameObject& go, const std::string& state, float time) {
  Animator* a = go.GetComponent<Animator>();
  HoldState(*a, state);
  a->Play(state, time);
  a->Sample();
  a->set_enabled(false);
}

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
    const auto& prefab = *engine.assets().Load<Prefab>(c.prefab);
    std::string controllerId;
    for (const auto& comp : prefab.root.value("components", nlohmann::json::array()))
      if (comp.value("type", std::string()) == "Animator") controllerId = comp.value("controller", std::string());
    if (controllerId.empty()) continue;  // a character without a controller has nothing to show
    const auto* controller = engine.assets().Load<AnimatorController>(controllerId);
    PoseSheetRow still{c.prefab, c.block, {}};
    for (const AnimatorState& s : controller->states.items) {
      if ((std::string(c.prefab) + "/" + s.name).find(only) == std::string::npos) continue;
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
        // Loops start a sixteenth in, so a clip with a beat of a quarter (four claps) does not
        // show the same moment four times.
        row.cells.emplace_back(s.name, s.clip->loop ? (static_cast<float>(k) + 0.25f) / kMoments
                                                    : static_cast<float>(k) / (kMoments - 1));
      rows.push_back(row);
    }
    if (!still.cells.empty()) rows.push_back(still);
  }
  return rows;
}

bool PoseSheetCell::Fits() const {
  // Depth is free: cells neighbour each other across and down only.
  return figure.min.x >= cell.min.x && figure.max.x <= cell.max.x && figure.min.y >= cell.min.y &&
         figure.max.y <= cell.max.y;
}

namespace {

// The scale that fits every pose of a character's rows to the sheet's figure size, seen
// from the camera; one per character, so its rows compare.
float SheetScale(Engine& engine, const std::vector<PoseSheetRow>& rows, const std::string& character) {
  float scale = 1e30f;
  for (const PoseSheetRow& row : rows) {
    if (row.character != character) continue;
    for (const auto& [state, time] : row.cells) {
      GameObject* probe = Instantiate(*engine.assets().Load<Prefab>(character));
      GameObject& model = ModelOf(*probe);
      HideAllBut(*probe, model);
      probe->transform().set_rotation(math::Euler(0, kYaw, 0));
      Pose(*probe, state, time);
      const Vector3 size = FigureBounds(model).size();
      probe->SetActive(false);
      Destroy(probe);
      if (size.y > 0) scale = std::min(scale, kFigureHeight / size.y);
      if (size.x > 0) scale = std::min(scale, kFigureWidth / size.x);
    }
  }
  return scale < 1e29f ? scale : 1.0f;
}

}  // namespace

PoseSheet BuildPoseSheet(Engine& engine, const std::string& only, float screenAspect) {
  PoseSheet sheet;
  auto* floorMat = static_cast<Material*>(engine.assets().Add("anim/PoseSheetFloor", std::make_unique<Material>()));
  floorMat->set_color({0.55f, 0.58f, 0.6f, 1.0f});
  const std::vector<PoseSheetRow> rows = PoseSheetLayout(engine, only);
  // Blocks side by side, kMoments cells wide; rows stacked downwards within a block.
  std::vector<int> blocks;  // block index -> column position
  for (const PoseSheetRow& r : rows)
    if (std::find(blocks.begin(), blocks.end(), r.block) == blocks.end()) blocks.push_back(r.block);
  std::vector<int> rowsIn(blocks.size(), 0);
  std::map<std::string, float> scales;
  int maxRows = 0;
  for (const PoseSheetRow& r : rows) {
    const auto b = static_cast<std::size_t>(std::find(blocks.begin(), blocks.end(), r.block) - blocks.begin());
    const float x0 = static_cast<float>(b) * (kMoments * kColumn + kBlock);
    const float y = -static_cast<float>(rowsIn[b]++) * kRow;
    maxRows = std::max(maxRows, rowsIn[b]);
    if (!scales.count(r.character)) scales[r.character] = SheetScale(engine, rows, r.character);
    const float scale = scales[r.character];
    GameObject* floor = GameObject::Create(fmt::format("Floor {} {}", r.character, r.cells.front().first));
    floor->transform().set_position({x0 + (kMoments - 1) * kColumn * 0.5f, y - 0.05f, 0});
    floor->transform().set_localScale({kMoments * kColumn, 0.1f, 1.2f});
    floor->AddComponent<MeshRenderer>()->material = floorMat;
    for (std::size_t k = 0; k < r.cells.size(); ++k) {
      GameObject* go = Instantiate(*engine.assets().Load<Prefab>(r.character));
      GameObject& model = ModelOf(*go);
      HideAllBut(*go, model);
      const float x = x0 + static_cast<float>(k) * kColumn;
      go->transform().set_position({x, y, 0});
      go->transform().set_rotation(math::Euler(0, kYaw, 0));
      // Multiplies the prefab's own scale, which the game's layout depends on.
      go->transform().set_localScale(go->transform().localScale() * scale);
      Pose(*go, r.cells[k].first, r.cells[k].second);
      // Centred across its cell: a lying pose reaches to one side of the feet.
      const Bounds seen = FigureBounds(model);
      go->transform().set_position({x + x - seen.center().x, y, 0});
      // The row's share of the height: from a little under its floor (a sitting pose may
      // dip into it) to as far under the floor of the row above.
      const Bounds cell{{x - kColumn * 0.5f, y - 0.25f, -kColumn * 0.5f}, {x + kColumn * 0.5f, y + kRow - 0.25f, kColumn * 0.5f}};
      sheet.cells.push_back(PoseSheetCell{r.character, r.cells[k].first, cell, FigureBounds(model)});
    }
  }
  const float width = static_cast<float>(blocks.size()) * (kMoments * kColumn + kBlock) - kBlock;
  // From the bottom floor to the top of a figure with raised arms on the first row.
  const float top = kRow * 0.95f;
  const float bottom = -static_cast<float>(maxRows - 1) * kRow - 0.2f;
  const float height = top - bottom;
  const Vector3 centre{width * 0.5f - kColumn * 0.5f, (top + bottom) * 0.5f, 0};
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
  sheet.aspect = aspect;
  return sheet;
}

}  // namespace engine
