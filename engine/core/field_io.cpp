/*
 * Turns content JSON into the values of reflected fields, and stops the load with a message when a
 * value does not fit. Plain values are read at once, while scene references, hook calls and
 * missing required fields are handed to the load context's Defer, because the objects they name
 * may not exist yet. ReadFields drives the work for a record or object: it finds each key's field,
 * lets that field's reader call back into the functions here, then checks ranges and required
 * fields. The code after a Fail call relies on it never returning.
 */
#include "engine/core/field_io.hpp"

#include <fmt/format.h>

#include <limits>

#include "engine/core/component.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"

namespace engine {

using nlohmann::json;

// The limit counts bytes, not characters, so a cut can split a UTF-8 sequence; the replace handler
// then writes a substitute character where dump would otherwise throw. A text of 40 bytes is shown
// whole, one of 41 as its first 40 followed by "... (41 bytes)".
std::string QuoteText(const std::string& text) {
  constexpr std::size_t kShown = 40;
  if (text.size() <= kShown) return json(text).dump(-1, ' ', false, json::error_handler_t::replace);
  return fmt::format("{}... ({} bytes)", json(text.substr(0, kShown)).dump(-1, ' ', false, json::error_handler_t::replace),
                     text.size());
}

// Strings go through QuoteText and arrays give only their size, so a message stays short however
// large the offending value is.
std::string DescribeJson(const json& j) {
  switch (j.type()) {
    case json::value_t::null: return "null";
    case json::value_t::boolean: return fmt::format("the value {}", j.get<bool>());
    case json::value_t::string: return "the string " + QuoteText(j.get_ref<const std::string&>());
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
    case json::value_t::number_float: return fmt::format("the number {}", j.dump());
    case json::value_t::array: return fmt::format("an array of {}", j.size());
    case json::value_t::object: return "an object";
    default: return "a value of another kind";
  }
}

float ReadNumber(const json& j, LoadContext& ctx) {
  if (!j.is_number()) ctx.Fail(fmt::format("expected a number, found {}", DescribeJson(j)));
  const double d = j.get<double>();
  constexpr double kMax = std::numeric_limits<float>::max();
  // Written as a negated "inside the range" test so that NaN, which fails every comparison, is
  // refused too. The check must come before the cast, since converting a double outside float's
  // range is undefined; 1e39 stops here.
  if (!(d >= -kMax && d <= kMax)) ctx.Fail(fmt::format("expected a number that fits a float, found {}", j.dump()));
  return static_cast<float>(d);
}

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

// Serves two, three and four component fields with one return type: callers take the first n
// components and ignore the rest. The fourth starts at 1, so a colour given without alpha is
// opaque.
Vector4 ReadColorOrVector(const json& j, int n, LoadContext& ctx) {
  if (n == 4 && j.is_string()) {
    const std::string s = j.get<std::string>();
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
      float v[4] = {0, 0, 0, 1};
      bool ok = true;
      // Each pass takes the two digits after position i, and v[i / 2] receives them. "#ff8000"
      // runs with i = 0, 2, 4 and gives 1, 128/255 and 0, leaving alpha at 1; the nine-character
      // form adds a pass at i = 6 for alpha. A bad digit still writes a value, but ok then keeps
      // it from being returned.
      for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
        const int hi = HexDigit(s[i + 1]), lo = i + 2 < s.size() ? HexDigit(s[i + 2]) : -1;
        if (hi < 0 || lo < 0) ok = false;
        v[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
      }
      if (ok) return {v[0], v[1], v[2], v[3]};
    }
    ctx.Fail(fmt::format("expected a colour \"#rrggbb\" or \"#rrggbbaa\", found {}", DescribeJson(j)));
  }
  // Three numbers are accepted where four are wanted, but two and three component fields need
  // their exact count. This also bounds the index into v below.
  const bool sizeOk = j.is_array() && (static_cast<int>(j.size()) == n || (n == 4 && j.size() == 3));
  if (!sizeOk) ctx.Fail(fmt::format("expected an array of {} numbers, found {}", n, DescribeJson(j)));
  Vector4 v(0, 0, 0, 1);
  for (std::size_t i = 0; i < j.size(); ++i) {
    LoadContext::Step s(ctx, i);
    v[static_cast<int>(i)] = ReadNumber(j[i], ctx);
  }
  return v;
}

// An enum type with no registered names accepts any integer that fits an int. With names, either a
// name or its number will do, and whatever matches neither falls through to the error that lists
// the names. A number written as 3.0 is a float in JSON terms and is refused here, unlike in an
// integer field.
int ReadEnum(const json& j, std::type_index type, LoadContext& ctx) {
  const auto* names = TypeRegistry::Get().EnumNames(type);
  if (j.is_number_integer()) {
    int n = 0;
    ReadField(j, n, ctx);
    if (!names) return n;
    // A named enum takes only its named values: others index past tables.
    for (auto& [name, v] : *names)
      if (v == n) return n;
  }
  if (j.is_string() && names) {
    for (auto& [n, v] : *names)
      if (n == j.get<std::string>()) return v;
  }
  std::string expected;
  if (names)
    for (auto& [n, v] : *names) expected += (expected.empty() ? "" : ", ") + n;
  ctx.Fail(fmt::format("expected {}{}, found {}", names ? "one of " : "an integer", expected, DescribeJson(j)));
}

LayerMask ReadLayerMask(const json& j, LoadContext& ctx) {
  if (j.is_number_integer()) {
    // Any 32 bits: -1 is every layer.
    if (j.is_number_unsigned() && j.get<std::uint64_t>() <= 0xffffffffu)
      return LayerMask(static_cast<int>(static_cast<std::uint32_t>(j.get<std::uint64_t>())));
    // Negative numbers and those wider than 32 bits arrive here: -1 fits an int and sets every
    // bit, while 4294967296 fails the int range check.
    int n = 0;
    ReadField(j, n, ctx);
    return LayerMask(n);
  }
  if (!j.is_array()) ctx.Fail(fmt::format("expected a layer mask: a number or an array of layer names, found {}", DescribeJson(j)));
  // Each name sets one bit, so layers 2 and 5 give 4 | 32 = 36. A repeated name changes nothing
  // and an empty array gives a mask of no layers.
  int mask = 0;
  for (std::size_t i = 0; i < j.size(); ++i) {
    LoadContext::Step s(ctx, i);
    if (!j[i].is_string()) ctx.Fail(fmt::format("expected a layer name, found {}", DescribeJson(j[i])));
    const int layer = Engine::Get().project().NameToLayer(j[i].get<std::string>());
    if (layer < 0) ctx.Fail(fmt::format("unknown layer \"{}\"; expected a layer named in content/project.json", j[i].get<std::string>()));
    mask |= 1 << layer;
  }
  return LayerMask(mask);
}

// The keys in the JSON drive the loop, so a field that is absent is not touched and keeps the
// value it had. Reserved keys are skipped before the lookup, as they would otherwise fail as
// unknown fields.
void ReadFields(const json& j, const TypeInfo& type, void* self, LoadContext& ctx,
                const std::vector<std::string>& reservedKeys) {
  if (!j.is_object()) ctx.Fail(fmt::format("expected an object of {} fields, found {}", type.name, DescribeJson(j)));
  for (auto& [key, value] : j.items()) {
    bool reserved = false;
    for (auto& r : reservedKeys) reserved = reserved || r == key;
    if (reserved) continue;
    LoadContext::Step s(ctx, key);
    const TypeInfo* owner = nullptr;
    const FieldInfo* field = type.FindField(key, &owner);
    if (!field) ctx.Fail(fmt::format("unknown field \"{}\" of {}", key, type.name));
    void* target = self;
    // A field may be declared by a base type, and its reader needs a pointer to that type's part
    // of the object. The static_cast is valid only because callers pass an Object* as self for
    // object types; records have no cast and use self as it is.
    if (owner->cast) target = owner->cast(static_cast<Object*>(self));
    try {
      field->read(target, value, ctx);
    } catch (const json::exception& e) {
      ctx.FailUnexpected(e);
    }
    // Runs after the read so that a value of the wrong kind is reported as such first. It tests
    // the JSON value rather than the stored field, and a null or string is not range-checked.
    if ((field->min || field->max) && (value.is_number() || value.is_array())) CheckRange(*field, value, ctx);
  }
  CheckRequired(j, type, ctx);
}

void CheckRange(const FieldInfo& field, const json& value, LoadContext& ctx) {
  // A bound that is not declared becomes infinite, so one inclusive comparison covers one-sided
  // and two-sided ranges alike.
  const double lo = field.min.value_or(-std::numeric_limits<double>::infinity());
  const double hi = field.max.value_or(std::numeric_limits<double>::infinity());
  if (value.is_array()) {
    // The range of a list is how many entries it may hold.
    const auto n = static_cast<double>(value.size());
    if (n >= lo && n <= hi) return;
    ctx.Fail(fmt::format("{} holds {} entries; expected from {} to {}", field.name, value.size(), lo, hi));
  }
  const double v = value.get<double>();
  if (v >= lo && v <= hi) return;
  if (field.min && field.max)
    ctx.Fail(fmt::format("{} is out of range; expected {} from {} to {}", value.dump(), field.name, lo, hi));
  // Just one bound is declared by this point, so the message names that one and never prints an
  // infinity.
  ctx.Fail(fmt::format("{} is out of range; expected {} {} {}", value.dump(), field.name, field.min ? "at least" : "at most",
                       field.min ? lo : hi));
}

// Walks from the type up through its bases and stops at the first field that is missing or null.
// The message is built now and captured by value, since the deferred call runs later and should
// not depend on the JSON still being there.
void CheckRequired(const json& j, const TypeInfo& type, LoadContext& ctx) {
  for (const TypeInfo* t = &type; t; t = t->base())
    for (const FieldInfo& f : t->fields) {
      if (!f.required) continue;
      auto it = j.find(f.name);
      if (it != j.end() && !it->is_null()) continue;
      // Reported after the references of the load resolve, so that a dangling one is named first.
      ctx.Defer([what = fmt::format("{} needs its field \"{}\" set; it {}", type.name, f.name,
                                    it == j.end() ? "is missing" : "is null")](LoadContext& c) { c.Fail(what); });
      return;
    }
}

Asset* ReadAssetRef(const json& j, const TypeInfo* want, LoadContext& ctx) {
  if (j.is_null()) return nullptr;
  if (!j.is_string()) ctx.Fail(fmt::format("expected the id of an asset, found {}", DescribeJson(j)));
  try {
    return ctx.assets().Load(j.get<std::string>(), want);
  } catch (const ContentError& e) {
    // Failing again through this context ties the asset's error to the field that referred to it.
    ctx.Fail(e.what());
  }
}

// Must run after all objects of the load exist, which is why callers defer it. An id may name
// either an object or a component: a wanted game object is reached from a component through its
// owner, and a wanted component is searched for on the object.
Object* ResolveReference(const json& j, const TypeInfo* want, bool wantGameObject, LoadContext& ctx) {
  if (!j.is_string()) ctx.Fail(fmt::format("expected the id of a scene object, found {}", DescribeJson(j)));
  const std::string id = j.get<std::string>();
  Object* o = ctx.Resolve(ctx.scope(), id);
  if (!o) ctx.Fail(fmt::format("dangling reference: no scene object or component has the id \"{}\"", id));
  if (wantGameObject) {
    if (auto* c = dynamic_cast<Component*>(o)) return &c->gameObject();
    return o;
  }
  if (!want) ctx.Fail("the referenced component type has no reflection entry");
  // Tried first so that a component's own id picks that very component, even when its object holds
  // several of the type. Only if this fails does the search widen to the owner, where the first
  // match in component order wins.
  if (want->cast && want->cast(o)) return o;
  if (auto* c = dynamic_cast<Component*>(o)) o = &c->gameObject();
  if (auto* go = dynamic_cast<GameObject*>(o)) {
    for (auto& c : go->components())
      if (want->cast(c.get())) return c.get();
    ctx.Fail(fmt::format("scene object \"{}\" has no {} component", id, want->name));
  }
  ctx.Fail(fmt::format("\"{}\" is not a {}", id, want->name));
}

namespace {

// The method's declared argument kind decides how the JSON is read, not the JSON's own type. It is
// called from the deferred part of ReadHook, so object references can be resolved directly.
Value ReadConstant(const json& j, const MethodInfo& m, LoadContext& ctx) {
  switch (m.argKind) {
    case ValueKind::None: return Value();
    case ValueKind::Bool: {
      bool b;
      ReadField(j, b, ctx);
      return b;
    }
    case ValueKind::Int:
      if (TypeRegistry::Get().EnumNames(m.argType)) return ReadEnum(j, m.argType, ctx);
      {
        int i;
        ReadField(j, i, ctx);
        return i;
      }
    case ValueKind::Float: return ReadNumber(j, ctx);
    case ValueKind::String: {
      std::string s;
      ReadField(j, s, ctx);
      return s;
    }
    case ValueKind::Vec2: {
      Vector4 v = ReadColorOrVector(j, 2, ctx);
      return Vector2(v.x, v.y);
    }
    case ValueKind::Vec3: {
      Vector4 v = ReadColorOrVector(j, 3, ctx);
      return Vector3(v.x, v.y, v.z);
    }
    case ValueKind::Vec4: return ReadColorOrVector(j, 4, ctx);
    case ValueKind::Quat: {
      Vector4 v = ReadColorOrVector(j, 3, ctx);
      return math::Euler(v.x, v.y, v.z);
    }
    case ValueKind::ObjectRef: {
      if (j.is_null()) return static_cast<Object*>(nullptr);
      if (!j.is_string()) ctx.Fail(fmt::format("expected the id of a scene object or asset, found {}", DescribeJson(j)));
      // Scene objects are looked up before assets, so a scene object wins if both share an id.
      if (Object* o = ctx.Resolve(ctx.scope(), j.get<std::string>())) return o;
      return static_cast<Object*>(ReadAssetRef(j, nullptr, ctx));
    }
  }
  return Value();
}

}  // namespace

// The shape and keys of each call are checked at once, while its target and method are looked up
// in a deferred step. A null leaves the hook unchanged.
void ReadHook(const json& j, HookBase& hook, LoadContext& ctx) {
  if (j.is_null()) return;
  if (!j.is_array())
    ctx.Fail(fmt::format("expected an array of calls {{\"target\", \"component\", \"method\", \"arg\"}}, found {}",
                         DescribeJson(j)));
  for (std::size_t i = 0; i < j.size(); ++i) {
    LoadContext::Step si(ctx, i);
    const json& call = j[i];
    if (!call.is_object() || !call.contains("method") || !call["method"].is_string() ||
        (!call.contains("target") && !call.contains("asset")))
      ctx.Fail("expected a call {\"target\" or \"asset\", \"method\", optional \"component\" and \"arg\"}");
    for (auto& [k, v] : call.items())
      if (k != "target" && k != "asset" && k != "component" && k != "method" && k != "arg") {
        LoadContext::Step sk(ctx, k);
        ctx.Fail(fmt::format("unknown key \"{}\" of a hook call", k));
      }
    // The deferred step owns a copy of the call but only a pointer to the hook, so the hook must
    // stay at its address until the references are resolved.
    const json copy = call;
    HookBase* target = &hook;
    ctx.Defer([copy, target](LoadContext& c) {
      Object* obj = nullptr;
      // "asset" takes precedence when a call has both keys.
      if (copy.contains("asset")) {
        obj = ReadAssetRef(copy["asset"], nullptr, c);
      } else {
        obj = c.Resolve(c.scope(), copy["target"].is_string() ? copy["target"].get<std::string>() : "");
        if (!obj) c.Fail(fmt::format("dangling reference: no scene object or component has the id {}", copy["target"].dump()));
      }
      if (copy.contains("component")) {
        const std::string typeName = copy["component"].is_string() ? copy["component"].get<std::string>() : "";
        const TypeInfo* type = TypeRegistry::Get().Find(typeName);
        if (!type || !type->cast) c.Fail(fmt::format("unknown component type \"{}\"", typeName));
        Object* found = type->cast(obj) ? obj : nullptr;  // a component id names that very one
        // A component of another type stands for its object here, so the search below covers its
        // siblings.
        if (auto* comp = dynamic_cast<Component*>(obj); comp && !found) obj = &comp->gameObject();
        auto* go = dynamic_cast<GameObject*>(obj);
        if (go && !found)
          for (auto& comp : go->components())
            if (type->cast(comp.get())) {
              found = comp.get();
              break;
            }
        if (!found) c.Fail(fmt::format("hook target has no {} component", typeName));
        obj = found;
      }
      const TypeInfo* type = obj ? obj->type_info() : nullptr;
      if (!type) c.Fail("hook target has no reflection entry");
      const std::string methodName = copy["method"].get<std::string>();
      const TypeInfo* owner = nullptr;
      const MethodInfo* method = type->FindMethod(methodName, &owner);
      if (!method) c.Fail(fmt::format("{} has no hook-callable method \"{}\"", type->name, methodName));
      PersistentCall pc;
      pc.target.reset(obj);
      // The owner can be a base of the target's type, so it is stored beside the method instead of
      // the target's own type.
      pc.targetType = owner;
      pc.method = method;
      if (copy.contains("arg")) {
        if (method->argKind == ValueKind::None) c.Fail(fmt::format("method \"{}\" takes no argument", methodName));
        pc.hasConstant = true;
        pc.constant = ReadConstant(copy["arg"], *method, c);
      } else if (method->argKind != ValueKind::None && method->argKind != target->argKind()) {
        c.Fail(fmt::format("method \"{}\" takes an argument that this hook does not pass; give \"arg\"", methodName));
      }
      target->AddPersistentCall(std::move(pc));
    });
  }
}

}  // namespace engine
