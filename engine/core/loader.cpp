/*
 * Turns scene JSON into game objects in two phases. BuildObject walks the tree depth first, swaps
 * a prefab instance for its merged JSON through ExpandPrefab, and lets BuildExpanded create the
 * object, its components and its children. Until Commit the new objects belong to a Built, so a
 * throw before it leaves the scene without them. RunDeferred has to sit between the two, once all
 * ids are defined and before any object is activated. The free Instantiate functions use the same
 * path for prefabs and for copies of existing objects.
 */
#include "engine/core/loader.hpp"

#include <fmt/format.h>

#include "engine/core/engine.hpp"
#include "engine/core/field_io.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/prefab.hpp"
#include "engine/core/scene.hpp"

namespace engine {

using nlohmann::json;

namespace {

const std::vector<std::string> kObjectKeys = {"id", "name", "tag", "layer", "active", "position",
                                              "rotation", "scale", "components", "children"};
// Keys the root merge must not copy. Holding back "id" lets the prefab's root keep its own, so
// that BuildExpanded can define both.
const std::vector<std::string> kInstanceKeys = {"prefab", "overrides", "id"};
const std::vector<std::string> kComponentKeys = {"type", "id", "enabled"};

// Objects nest at most this deep in one load, prefab contents included; prefab instances
// inside prefab instances at most kMaxPrefabNesting deep.
constexpr int kMaxObjectDepth = 256;
constexpr std::size_t kMaxPrefabNesting = 32;

// A string member of an object node, or `otherwise` when absent or of another kind (the
// key's own reader reports the kind).
std::string StringOr(const json& node, const char* key, const std::string& otherwise) {
  if (!node.is_object()) return otherwise;
  auto it = node.find(key);
  return it != node.end() && it->is_string() ? it->get<std::string>() : otherwise;
}

bool IsOneOf(const std::string& k, const std::vector<std::string>& keys) {
  for (auto& x : keys)
    if (x == k) return true;
  return false;
}

// The object node at a child-name path inside an object tree (JSON), or null.
json* FindChildNode(json& root, const std::string& path) {
  json* cur = &root;
  std::size_t start = 0;
  // For "Child/Grandchild" the first pass takes "Child" and sets start to 6; the second finds no
  // slash, takes "Grandchild" and stops. An empty path skips the loop and yields the root. Where
  // siblings share a name, the first one wins.
  while (!path.empty() && start <= path.size()) {
    const std::size_t slash = path.find('/', start);
    const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    json* next = nullptr;
    if (cur->contains("children") && (*cur)["children"].is_array())
      for (auto& c : (*cur)["children"])
        if (StringOr(c, "name", std::string()) == part) {
          next = &c;
          break;
        }
    if (!next) return nullptr;
    cur = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return cur;
}

// The one merge rule of a prefab override, at the instance's root and under a path alike:
// `components` and `children` add to the prefab's (nothing the prefab holds is lost), any
// other key replaces the prefab's value.
void MergeOverride(json& node, const json& keys, const std::vector<std::string>& skip, const std::string& prefab,
                   LoadContext& ctx) {
  for (auto& [k, v] : keys.items()) {
    if (IsOneOf(k, skip)) continue;
    if (k != "components" && k != "children") {
      node[k] = v;
      continue;
    }
    LoadContext::Step s(ctx, k);
    if (!v.is_array()) ctx.Fail(fmt::format("expected an array to add to the prefab's {}, found {}", k, DescribeJson(v)));
    // Indexing creates a null member when the prefab has no such key, which the next line turns
    // into an empty array.
    json& list = node[k];
    if (list.is_null()) list = json::array();
    if (!list.is_array()) ctx.Fail(fmt::format("prefab \"{}\" has {} that are not an array", prefab, k));
    for (auto& item : v) list.push_back(item);
  }
}

}  // namespace

// Returns the prefab's JSON with the instance's changes merged in. The caller must have checked
// that "prefab" is present, since indexing a const json with a missing key is undefined. Root keys
// and added children go in first, so the entries of "overrides" can reach those children, and
// where two entries set the same field the later one wins. Nested instances are not expanded here,
// so a path cannot enter what their own prefab brings.
json ContentLoader::ExpandPrefab(const json& instance, LoadContext& ctx) {
  const json& ref = instance["prefab"];
  if (!ref.is_string()) {
    LoadContext::Step s(ctx, "prefab");
    ctx.Fail(fmt::format("expected the id of a prefab (\"prefabs/Name\"), found {}", DescribeJson(ref)));
  }
  const std::string& id = ref.get_ref<const std::string&>();
  // The chain holds only the outer prefabs, as BuildObject pushes this one after expansion. If A
  // holds B and B holds A, the second A meets the chain A, B and the message reads "A.json ->
  // B.json -> A.json".
  for (const std::string& outer : ctx.prefabChain)
    if (outer == id) {
      std::string chain;
      for (const std::string& p : ctx.prefabChain) chain += p + ".json -> ";
      LoadContext::Step s(ctx, "prefab");
      ctx.Fail(fmt::format("prefab cycle: {}{}.json; a prefab may not contain itself", chain, id));
    }
  if (ctx.prefabChain.size() >= kMaxPrefabNesting) {
    LoadContext::Step s(ctx, "prefab");
    ctx.Fail(fmt::format("prefab instances nest deeper than {} levels; expected at most {}", kMaxPrefabNesting,
                         kMaxPrefabNesting));
  }
  Prefab* prefab = nullptr;
  {
    LoadContext::Step s(ctx, "prefab");
    prefab = static_cast<Prefab*>(ReadAssetRef(ref, TypeOf<Prefab>(), ctx));
  }
  // A copy, because the merges below write into it and the Prefab's own root must stay unchanged
  // for other instances.
  json node = prefab->root;
  if (!node.is_object()) ctx.Fail(fmt::format("prefab \"{}\" has no root object", ref.get<std::string>()));
  MergeOverride(node, instance, kInstanceKeys, id, ctx);
  if (instance.contains("overrides")) {
    LoadContext::Step s(ctx, "overrides");
    const json& overrides = instance["overrides"];
    if (!overrides.is_array()) ctx.Fail("expected an array of overrides");
    for (std::size_t i = 0; i < overrides.size(); ++i) {
      LoadContext::Step si(ctx, i);
      const json& o = overrides[i];
      if (!o.is_object()) ctx.Fail("expected an override object {\"path\", \"component\", \"fields\"}");
      if (o.contains("path") && !o["path"].is_string()) {
        LoadContext::Step sp(ctx, "path");
        ctx.Fail(fmt::format("expected a child path \"Child/Grandchild\", found {}", DescribeJson(o["path"])));
      }
      const std::string path = StringOr(o, "path", std::string());
      json* target = FindChildNode(node, path);
      if (!target) ctx.Fail(fmt::format("prefab \"{}\" has no child at path \"{}\"", ref.get<std::string>(), path));
      if (o.contains("component")) {
        const std::string type = StringOr(o, "component", "");
        json* comp = nullptr;
        if (target->contains("components") && (*target)["components"].is_array())
          for (auto& c : (*target)["components"])
            if (StringOr(c, "type", std::string()) == type) {
              comp = &c;
              break;
            }
        if (!comp)
          ctx.Fail(fmt::format("object at path \"{}\" of prefab \"{}\" has no {} component", path,
                               ref.get<std::string>(), type));
        if (o.contains("fields")) {
          LoadContext::Step sf(ctx, "fields");
          if (!o["fields"].is_object())
            ctx.Fail(fmt::format("expected an object of fields, found {}", DescribeJson(o["fields"])));
          // update() replaces whole members: a field given here overwrites the prefab's value,
          // even a nested object, and fields not named stay.
          comp->update(o["fields"]);
        }
      } else {
        MergeOverride(*target, o, {"path"}, id, ctx);
      }
    }
  }
  return node;
}

void ContentLoader::ApplyObjectKeys(const json& j, GameObject& go, LoadContext& ctx) {
  Project& project = engine_.project();
  for (auto& [k, v] : j.items()) {
    LoadContext::Step s(ctx, k);
    if (k == "name") {
      std::string n;
      ReadField(v, n, ctx);
      go.set_name(n);
    } else if (k == "tag") {
      std::string t;
      ReadField(v, t, ctx);
      if (!project.HasTag(t)) ctx.Fail(fmt::format("unknown tag \"{}\"; expected one of the tags of content/project.json", t));
      go.set_tag(t);
    } else if (k == "layer") {
      int layer = -1;
      if (v.is_string()) {
        layer = project.NameToLayer(v.get<std::string>());
        if (layer < 0) ctx.Fail(fmt::format("unknown layer \"{}\"; expected a layer named in content/project.json", v.get<std::string>()));
      } else {
        ReadField(v, layer, ctx);
        // Matches the 32 bits of a LayerMask, whose Contains answers false for a layer outside
        // 0..31.
        if (layer < 0 || layer > 31) ctx.Fail(fmt::format("layer {} is out of range; expected 0..31", layer));
      }
      go.set_layer(layer);
    } else if (k == "active") {
      bool a = true;
      ReadField(v, a, ctx);
      go.set_activeSelf_raw(a);
    } else if (k == "position") {
      Vector3 p;
      ReadField(v, p, ctx);
      go.transform().set_localPosition(p);
    } else if (k == "rotation") {
      Quaternion q;
      ReadField(v, q, ctx);
      go.transform().set_localRotation(q);
    } else if (k == "scale") {
      Vector3 sc;
      ReadField(v, sc, ctx);
      go.transform().set_localScale(sc);
    } else if (k == "id" || k == "components" || k == "children") {
      // handled by BuildObject
    } else {
      ctx.Fail(fmt::format("unknown key \"{}\" of a scene object; expected one of id, name, tag, layer, active, "
                           "position, rotation, scale, components, children, prefab, overrides",
                           k));
    }
  }
}

// Creates each component, attaches it and then fills it. Component ids go into the same table as
// object ids, so within one scope a component and an object cannot share an id.
void ContentLoader::BuildComponents(const json& list, GameObject& go, LoadContext& ctx) {
  LoadContext::Step s(ctx, "components");
  if (!list.is_array()) ctx.Fail(fmt::format("expected an array of components, found {}", DescribeJson(list)));
  for (std::size_t i = 0; i < list.size(); ++i) {
    LoadContext::Step si(ctx, i);
    const json& c = list[i];
    if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
      ctx.Fail("expected a component object with a \"type\" string");
    const std::string typeName = c["type"].get<std::string>();
    const TypeInfo* type = TypeRegistry::Get().Find(typeName);
    static const TypeInfo* componentType = TypeOf<Component>();
    if (!type) {
      LoadContext::Step st(ctx, "type");
      ctx.Fail(fmt::format("unknown component type \"{}\"", typeName));
    }
    // Both tests guard the code below: create gets called, and the static_cast to Component is
    // valid only for a type derived from it.
    if (!type->IsA(componentType) || !type->create) {
      LoadContext::Step st(ctx, "type");
      ctx.Fail(fmt::format("\"{}\" is not a component type that content can create", typeName));
    }
    std::unique_ptr<Object> obj = type->create();
    std::unique_ptr<Component> comp(static_cast<Component*>(obj.release()));
    Component* raw = go.Attach(std::move(comp), false);
    if (c.contains("id")) {
      LoadContext::Step st(ctx, "id");
      std::string id;
      ReadField(c["id"], id, ctx);
      ctx.DefineId(id, raw);
    }
    if (c.contains("enabled")) {
      LoadContext::Step st(ctx, "enabled");
      bool en = true;
      ReadField(c["enabled"], en, ctx);
      raw->set_enabled(en);
    }
    ReadFields(c, *type, static_cast<Object*>(raw), ctx, kComponentKeys);
  }
}

// Guards the recursion and picks the JSON to build from. The outermost object sees depth 0 and the
// 256th level sees 255, so the 257th fails.
GameObject* ContentLoader::BuildObject(const std::shared_ptr<const json>& inputNode, LoadContext& ctx, Built& built,
                                       GameObject* parent) {
  const json& input = *inputNode;
  if (!input.is_object()) ctx.Fail(fmt::format("expected a scene object, found {}", DescribeJson(input)));
  if (ctx.objectDepth >= kMaxObjectDepth)
    ctx.Fail(fmt::format("scene objects nest deeper than {} levels; expected at most {}", kMaxObjectDepth,
                         kMaxObjectDepth));
  struct Nesting {
    LoadContext& ctx;
    bool prefab;
    // Runs on return and on a throw alike, so depth and chain keep matching the objects still
    // being built.
    ~Nesting() {
      --ctx.objectDepth;
      if (prefab) ctx.prefabChain.pop_back();
    }
  };
  ++ctx.objectDepth;
  // Declared outside the try block: when the handler below runs, the prefab is still on the chain
  // and FailUnexpected can name it.
  Nesting nesting{ctx, false};
  try {
    std::shared_ptr<const json> node = inputNode;
    std::string scope;  // non-empty for a prefab instance
    if (input.contains("prefab")) {
      node = std::make_shared<const json>(ExpandPrefab(input, ctx));
      ctx.prefabChain.push_back(input["prefab"].get<std::string>());
      nesting.prefab = true;
      // The fallback is formatted even when "id" exists, so the counter may skip numbers.
      scope = StringOr(input, "id", fmt::format("#{}", ++autoScope_));
    }
    return BuildExpanded(input, node, scope, ctx, built, parent);
  } catch (const json::exception& e) {
    // The inner Steps have unwound by now, so the message carries this object's path rather than
    // that of the failing key.
    ctx.FailUnexpected(e);
  }
}

// `input` is the JSON as written and `node` the JSON to build from; they differ only for a prefab
// instance, where `node` is the merged result.
GameObject* ContentLoader::BuildExpanded(const json& input, const std::shared_ptr<const json>& node,
                                         const std::string& scope, LoadContext& ctx, Built& built, GameObject* parent) {
  const json* j = node.get();

  auto owned = std::make_unique<GameObject>(StringOr(*j, "name", "GameObject"));
  GameObject* go = owned.get();
  go->set_live_raw(false);
  go->set_scene(ctx.scene);
  built.objects.push_back(std::move(owned));
  if (parent)
    go->transform().SetParent(&parent->transform(), false);
  else
    built.roots.push_back(go);

  auto defineId = [&](const json& holder, bool isContentId) {
    LoadContext::Step s(ctx, "id");
    std::string id;
    ReadField(holder["id"], id, ctx);
    if (isContentId) go->set_content_id(id);
    ctx.DefineId(id, go);
  };
  if (scope.empty()) {
    if (j->contains("id")) defineId(*j, true);
  } else {
    // The instance id names the root outside; the prefab's own ids live in its scope.
    if (input.contains("id")) defineId(input, true);
    // Pushed after the outer id and before the inner ones: instance "door1" of a prefab whose root
    // has id "door" is stored as "door1" and "door1/door", both naming this object.
    ctx.PushScope(scope);
    if (j->contains("id")) defineId(*j, false);
  }

  // Kept so that an object can be copied later; for a prefab instance this is the merged JSON.
  go->set_source(node);
  ApplyObjectKeys(*j, *go, ctx);
  if (j->contains("components")) BuildComponents((*j)["components"], *go, ctx);
  if (j->contains("children")) {
    LoadContext::Step s(ctx, "children");
    const json& kids = (*j)["children"];
    if (!kids.is_array()) ctx.Fail(fmt::format("expected an array of scene objects, found {}", DescribeJson(kids)));
    for (std::size_t i = 0; i < kids.size(); ++i) {
      LoadContext::Step si(ctx, i);
      // The aliasing constructor points at the child but shares ownership of the whole document,
      // so the child's JSON lives as long as its object holds it.
      BuildObject(std::shared_ptr<const json>(node, &kids[i]), ctx, built, go);
    }
  }
  if (!scope.empty()) ctx.PopScope();
  return go;
}

// Adopts every object, then links the roots, then activates, so that activation starts only when
// the whole tree is in the scene.
void ContentLoader::Commit(Built& built, Scene& scene, Transform* parent) {
  std::vector<GameObject*> roots = built.roots;
  for (auto& o : built.objects) scene.Adopt(std::move(o));
  built.objects.clear();
  for (GameObject* r : roots) {
    if (parent)
      r->transform().SetParent(parent, false);
    else
      scene.AddRoot(r);
  }
  for (GameObject* r : roots) r->ActivateTree();
}

// All top-level objects share one context, so an object may refer to one that comes later in the
// array: its deferred lookup runs after the loop.
void ContentLoader::LoadScene(std::shared_ptr<const json> docPtr, const std::string& file, Scene& scene) {
  const json& doc = *docPtr;
  LoadContext ctx(file, engine_.assets());
  ctx.scene = &scene;
  Built built;
  if (!doc.is_object()) ctx.Fail("expected a scene object {\"objects\": [...]}");
  for (auto& [k, v] : doc.items())
    if (k != "objects" && k != "name") {
      LoadContext::Step s(ctx, k);
      ctx.Fail(fmt::format("unknown key \"{}\" of a scene; expected \"objects\"", k));
    }
  if (doc.contains("objects")) {
    LoadContext::Step s(ctx, "objects");
    const json& objects = doc["objects"];
    if (!objects.is_array()) ctx.Fail(fmt::format("expected an array of scene objects, found {}", DescribeJson(objects)));
    for (std::size_t i = 0; i < objects.size(); ++i) {
      LoadContext::Step si(ctx, i);
      BuildObject(std::shared_ptr<const json>(docPtr, &objects[i]), ctx, built, nullptr);
    }
  }
  ctx.RunDeferred();
  Commit(built, scene, nullptr);
}

GameObject* ContentLoader::Instantiate(std::shared_ptr<const json> object, const std::string& file, Scene& scene,
                                       Transform* parent) {
  LoadContext ctx(file, engine_.assets());
  ctx.scene = &scene;
  Built built;
  // Nothing pops this scope, since ctx ends with the call. The counter is shared with unnamed
  // instances: on a fresh loader this scope is "#i1/", and a prefab instance without an id
  // directly inside it gets "#i1/#2/".
  ctx.PushScope(fmt::format("#i{}", ++autoScope_));
  GameObject* root = BuildObject(object, ctx, built, nullptr);
  ctx.RunDeferred();
  Commit(built, scene, parent);
  return root;
}

// Wraps the prefab's id in a minimal instance and builds that, so ExpandPrefab and its checks
// apply as they do for scene content. When the parent gives no scene there must be an active one,
// as the pointer is dereferenced.
GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
  Engine& e = Engine::Get();
  Scene& scene = parent && parent->gameObject().scene() ? *parent->gameObject().scene() : *e.scenes().GetActiveScene();
  ContentLoader loader(e);
  return loader.Instantiate(std::make_shared<const json>(json{{"prefab", prefab.asset_id()}}), prefab.asset_id(), scene,
                            parent);
}

// Builds from the original's source JSON rather than its present state, so values changed since
// loading are not carried over. The "(Clone)" name is set after Commit, so hooks run during
// activation still see the name from content.
GameObject* Instantiate(const GameObject& original, Transform* parent) {
  Engine& e = Engine::Get();
  if (!original.source())
    throw ContentError(fmt::format("cannot copy \"{}\": it was not built from content", original.name()));
  Scene& scene = parent && parent->gameObject().scene() ? *parent->gameObject().scene() : *e.scenes().GetActiveScene();
  ContentLoader loader(e);
  GameObject* copy = loader.Instantiate(original.source(), original.name(), scene, parent);
  copy->set_name(original.name() + "(Clone)");
  return copy;
}

ENGINE_REFLECT(Prefab, "Prefab") {
  type.base<Asset>().ENGINE_FIELD(root);
}

}  // namespace engine
