// Curve and clip variables, references and collections: where they differ from the other
// value types (a curve is a value compared key by key, a clip an asset compared by identity).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/audio/wav.hpp"
#include "engine/core/field_io.hpp"
#include "game/events/collection.hpp"
#include "game/events/reference.hpp"
#include "game/events/variable.hpp"
#include "tests/support/test_engine.hpp"

namespace Relayworks {
namespace {

using engine::AnimationCurve;
using engine::AudioClip;

// Values are registered in the engine's asset store, which takes ownership, so the references and
// pointers handed out here must not be used after `engine` is gone.
class CurveClipValuesTest : public ::testing::Test {
 protected:
  engine::TestEngine engine;
  template <class V>
  V& Make(const std::string& name) {
    return *static_cast<V*>(engine->assets().Add("test/" + name, std::make_unique<V>()));
  }
  // Builds a short clip of constant samples. The tests compare only its pointer and name, so the
  // sound itself does not matter.
  AudioClip* Clip(const std::string& name) {
    engine::PcmData pcm;
    pcm.sampleRate = engine::kMixRate;
    pcm.samples.assign(64, 0.5f);
    return static_cast<AudioClip*>(engine->assets().Add("test/" + name, AudioClip::FromPcm(pcm, name)));
  }
  // Reads a value the way content is read. The deferred steps must run before `out` is returned,
  // while it still exists at the address the reader was given; errors from either step reach the
  // caller.
  template <class T>
  T ReadJson(const char* text) {
    engine::LoadContext ctx("inline.json", engine->assets());
    T out;
    engine::ReadField(nlohmann::json::parse(text), out, ctx);
    ctx.RunDeferred();
    return out;
  }
};

TEST_F(CurveClipValuesTest, CurveCollectionTreatsEqualKeysAsDuplicates) {
  auto& c = Make<AnimationCurveCollection>("curves");
  c.Add(AnimationCurve::Linear(0, 0, 1, 1));
  c.Add(AnimationCurve::Linear(0, 0, 1, 1));
  c.Add(AnimationCurve::Linear(0, 0, 1, 2));
  c.Add(AnimationCurve({{0, 0, 0, 1}, {1, 1, 0, 0}}));  // same points as the first, other in-tangent
  // The second curve equals the first in every key and is dropped. The fourth stays because
  // tangents count in the comparison, which puts it at index 2.
  EXPECT_EQ(c.Count(), 3);
  EXPECT_EQ(c.IndexOf(AnimationCurve({{0, 0, 0, 1}, {1, 1, 0, 0}})), 2);
  c.Remove(AnimationCurve::Linear(0, 0, 1, 1));
  EXPECT_EQ(c.Count(), 2);
  // Removing the first entry moves the later ones down, so the curve ending at 2 goes from index 1
  // to 0.
  EXPECT_EQ(c[0], AnimationCurve::Linear(0, 0, 1, 2));
  // The untyped lookup through `std::any` must also compare by keys: this curve is a new object,
  // not the stored one.
  EXPECT_TRUE(c.ContainsAny(std::any(AnimationCurve::Linear(0, 0, 1, 2))));
  EXPECT_EQ(c.ToString(), "Collection<engine::AnimationCurve>(2)");
}

TEST_F(CurveClipValuesTest, CurveVariableIgnoresClampingAndReportsItsCurve) {
  auto& v = Make<AnimationCurveVariable>("curve");
  // Clamping is switched on with a flat curve at 0 as the maximum, so any clamping would show as a
  // changed value. The variable reports itself as not clampable and returns an empty curve as its
  // limit.
  v._isClamped = true;
  v._maxClampedValue = AnimationCurve::Constant(0, 1, 0);
  int raises = 0;
  v.AddListener(Action(&raises, [&raises] { ++raises; }));
  const AnimationCurve written = AnimationCurve::Linear(0, 0, 2, 5);
  v.set_Value(written);
  EXPECT_EQ(v.Value(), written);
  EXPECT_FALSE(v.Clampable());
  EXPECT_EQ(v.MaxClampValue(), AnimationCurve());
  EXPECT_EQ(raises, 1);
  // The range in the text is the key times, 0 to 2; the end value 5 does not appear.
  EXPECT_EQ(v.ToString(), "AnimationCurve(2 keys, 0 to 2)");
  EXPECT_EQ(AnimationCurveReference(written).ToString(), "AnimationCurve(2 keys, 0 to 2)");
}

TEST_F(CurveClipValuesTest, ClipReferenceInVariableModeSharesTheClip) {
  auto& var = Make<AudioClipVariable>("music");
  AudioClip* beep = Clip("beep");
  AudioClipReference a, b;
  a._variable = b._variable = &var;
  // A reference counts as defined once it has a variable, even while that variable holds no clip.
  // Callers must still check the clip for null.
  EXPECT_TRUE(a.IsValueDefined());
  EXPECT_EQ(a.Value(), nullptr);
  EXPECT_EQ(a.ToString(), "null");
  int raises = 0;
  // The listener is added through `a` and the value written through `b`; it is heard because both
  // pass through to the one variable.
  a.AddListener(Action(&raises, [&raises] { ++raises; }));
  b.set_Value(beep);
  EXPECT_EQ(a.Value(), beep);
  EXPECT_EQ(var.ToString(), "beep");
  EXPECT_EQ(a.ToString(), "beep");
  EXPECT_EQ(raises, 1);
  // A read-only clip variable keeps its clip and still raises.
  var._readOnly = true;
  b.set_Value(Clip("other"));
  EXPECT_EQ(a.Value(), beep);
  EXPECT_EQ(raises, 2);
  EXPECT_TRUE(engine.log().Contains("Tried to set value on music, but value is readonly!", engine::LogLevel::Warning));
}

TEST_F(CurveClipValuesTest, ClipCollectionComparesByIdentity) {
  auto& c = Make<AudioClipCollection>("clips");
  AudioClip* a = Clip("same");
  AudioClip* b = Clip("same");
  c.Add(a);
  c.Add(b);
  c.Add(a);
  c.Add(nullptr);
  // The second `a` is dropped as the same pointer, `b` stays although its name is equal, and null
  // is kept as an entry of its own, which makes three.
  EXPECT_EQ(c.ToArray(), (std::vector<AudioClip*>{a, b, nullptr}));
  EXPECT_EQ(c.ToString(), "Collection<engine::AudioClip>(3)");
}

TEST_F(CurveClipValuesTest, LoadFromContent) {
  auto* curve = engine->assets().Load<AnimationCurveVariable>("assets/events2_Curve");
  EXPECT_EQ(curve->Value(), AnimationCurve({{0, 0, 0, 0}, {2, 4, 0, 0}}));
  // With flat tangents at both keys the middle of the segment is the mean of its ends: (0 + 4) / 2
  // = 2.
  EXPECT_NEAR(curve->Value().Evaluate(1), 2, 1e-6f);

  auto* curves = engine->assets().Load<AnimationCurveCollection>("assets/events2_Curves");
  ASSERT_EQ(curves->Count(), 2);
  // Halfway along a cubic Hermite segment of length 1, a start slope of 1 adds 1/8 to the mean of
  // the ends. For ends 0 and 1 that is 0.5 + 0.125; a lost tangent would give 0.5.
  EXPECT_NEAR((*curves)[1].Evaluate(0.5f), 0.625f, 1e-6f) << "out-tangent 1 read from the object form";

  auto* clip = engine->assets().Load<AudioClipVariable>("assets/events2_Clip");
  ASSERT_NE(clip->Value(), nullptr);
  EXPECT_TRUE(clip->Value()->loaded());
  EXPECT_TRUE(clip->ReadOnly());
  auto* clips = engine->assets().Load<AudioClipCollection>("assets/events2_Clips");
  // Compares pointers, so loading an id again must return the clip already held. The null entry
  // must survive loading too.
  EXPECT_EQ(clips->ToArray(), (std::vector<AudioClip*>{clip->Value(), engine->assets().Load<AudioClip>("assets/events2_Hiss"), nullptr}))
      << "one asset per id, shared with the variable";

  const auto ref = ReadJson<AudioClipReference>(R"({"_variable": "assets/events2_Clip"})");
  EXPECT_EQ(ref.Value(), clip->Value());
  const auto constant = ReadJson<AnimationCurveReference>(R"({"_useConstant": true, "_constantValue": [[0, 3]]})");
  // A curve with a single key has that key's value at all times, so time 10, far past the key at
  // 0, still gives 3.
  EXPECT_EQ(constant.Value().Evaluate(10), 3);
}

TEST_F(CurveClipValuesTest, ContentErrorsNameTheAssetAndPath) {
  try {
    // Two keys at time 0 break the rule that times rise. The error names index 1, the later key,
    // so the author of the content finds the right one.
    ReadJson<AnimationCurveReference>(R"({"_constantValue": [[0, 0], [0, 1]]})");
    ADD_FAILURE() << "curve times that do not rise were accepted";
  } catch (const engine::ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("at /_constantValue/1: key time 0 does not come after"), std::string::npos) << e.what();
  }
  try {
    // The asset exists but has the wrong type, so this checks the type error and not a missing id.
    // The message must still carry the path of the field.
    ReadJson<AudioClipReference>(R"({"_constantValue": "assets/events2_Curve"})");
    ADD_FAILURE() << "a curve variable was accepted as a clip";
  } catch (const engine::ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("at /_constantValue"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace Relayworks
