// Reads animation curves from content.
#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/core/field_io.hpp"
#include "engine/core/load_context.hpp"

namespace engine {

namespace {
// A key takes one of two JSON shapes. The array form sets only time and value, so [0.5, 2] leaves
// both tangents at their Keyframe defaults.
Keyframe ReadKey(const nlohmann::json& j, LoadContext& ctx) {
  Keyframe k;
  if (j.is_array()) {
    if (j.size() != 2)
      ctx.Fail(fmt::format("expected a key as [time, value], found an array of {} elements", j.size()));
    {
      // The inner block ends this step before the one for index 1 begins, so the two never nest in
      // the error path.
      LoadContext::Step step(ctx, 0);
      k.time = ReadNumber(j[0], ctx);
    }
    LoadContext::Step step(ctx, 1);
    k.value = ReadNumber(j[1], ctx);
    return k;
  }
  if (!j.is_object())
    ctx.Fail(fmt::format("expected a key as [time, value] or {{\"time\", \"value\", \"inTangent\", \"outTangent\"}}, found {}",
                         DescribeJson(j)));
  // Checked up front because the loop below visits only the fields that are present, and a missing
  // time would silently keep its default.
  for (const char* required : {"time", "value"})
    if (!j.contains(required)) ctx.Fail(fmt::format("the key has no \"{}\"; expected a number there", required));
  for (auto it = j.begin(); it != j.end(); ++it) {
    LoadContext::Step step(ctx, it.key());
    float* slot = it.key() == "time"         ? &k.time
                  : it.key() == "value"      ? &k.value
                  : it.key() == "inTangent"  ? &k.inTangent
                  : it.key() == "outTangent" ? &k.outTangent
                                             : nullptr;
    // The line after this writes through slot, so it relies on Fail not returning.
    if (!slot) ctx.Fail("unknown key field; expected \"time\", \"value\", \"inTangent\" or \"outTangent\"");
    *slot = ReadNumber(it.value(), ctx);
  }
  return k;
}
}  // namespace

void FieldIO<AnimationCurve>::Read(const nlohmann::json& j, AnimationCurve& out, LoadContext& ctx) {
  if (!j.is_array()) ctx.Fail(fmt::format("expected an animation curve as an array of keys, found {}", DescribeJson(j)));
  std::vector<Keyframe> keys;
  keys.reserve(j.size());
  for (std::size_t i = 0; i < j.size(); ++i) {
    LoadContext::Step step(ctx, i);
    keys.push_back(ReadKey(j[i], ctx));
    // Equal times fail too: 0, 1, 1 stops at the third key. An empty array passes and gives a
    // curve without keys.
    if (i > 0 && keys[i].time <= keys[i - 1].time)
      ctx.Fail(fmt::format("key time {} does not come after the previous key's time {}; expected rising times",
                           keys[i].time, keys[i - 1].time));
  }
  out = AnimationCurve(std::move(keys));
}

}  // namespace engine
