/*
 * Pins down the animation curve from three sides: evaluation over time, the order and equality of
 * its keys, and reading it from JSON content. Keys are written as time, value, in-tangent,
 * out-tangent, and a segment is shaped by the out-tangent of its left key and the in-tangent of
 * its right one. A curve built in code accepts unsorted keys and sorts them, while the content
 * reader reports them as errors with their JSON path.
 */
#include "engine/math/animation_curve.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/field_io.hpp"
#include "engine/core/load_context.hpp"
#include "tests/support/test_engine.hpp"

namespace engine {
namespace {

TEST(AnimationCurve, EvaluateTable) {
  const float inf = std::numeric_limits<float>::infinity();
  // Flat tangents ease in and out: 3s^2 - 2s^3.
  const AnimationCurve flat({{0, 0, 0, 0}, {1, 1, 0, 0}});
  const AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 4);
  // Steep start, flat end over a 2-unit segment: at the middle 0.125*2*4 + 0.5*4 = 3.
  const AnimationCurve steep({{0, 0, 0, 4}, {2, 4, 0, 0}});
  const AnimationCurve threeKeys({{0, 0, 0, 0}, {1, 10, 0, 0}, {3, 10, 0, 0}});
  // An infinite out-tangent makes a step: the value stays 1 until the key at time 1 instead of
  // running towards 5.
  const AnimationCurve step({{0, 1, 0, inf}, {1, 5, 0, 0}});
  const AnimationCurve single({{2, 7, 1, 1}});
  struct Case {
    const char* what;
    // A reference, so the curves above have to outlive the table.
    const AnimationCurve& curve;
    float time, expected;
  };
  const AnimationCurve empty;
  // Times outside the keys take the nearest end key's value; an empty curve and a NaN time give 0.
  // The flat curve at 0.25 is 3 * 0.0625 - 2 * 0.015625 = 0.15625.
  const Case cases[] = {
      {"flat start", flat, 0, 0},
      {"flat end", flat, 1, 1},
      {"flat middle", flat, 0.5f, 0.5f},
      {"flat quarter", flat, 0.25f, 0.15625f},
      {"before the first key", flat, -3, 0},
      {"after the last key", flat, 9, 1},
      {"linear quarter", line, 0.5f, 1},
      {"linear three quarters", line, 1.5f, 3},
      {"steep middle", steep, 1, 3},
      {"second segment", threeKeys, 2, 10},
      {"first segment of three keys", threeKeys, 0.5f, 5},
      {"exactly on an inner key", threeKeys, 1, 10},
      {"infinite tangent holds", step, 0.9f, 1},
      {"one key before", single, 0, 7},
      {"one key after", single, 5, 7},
      {"empty", empty, 1, 0},
      {"NaN time", threeKeys, std::numeric_limits<float>::quiet_NaN(), 0},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << c.what;
}

TEST(AnimationCurve, KeysStaySortedAndEqualityComparesKeys) {
  AnimationCurve c({{1, 1, 0, 0}, {0, 0, 0, 0}});
  EXPECT_EQ(c.keys().front().time, 0);
  // The result is the index the key was sorted into: 0.5 falls between 0 and 1. A refused key
  // gives -1 and leaves the length at 3.
  EXPECT_EQ(c.AddKey({0.5f, 2, 0, 0}), 1);
  EXPECT_EQ(c.AddKey({0.5f, 3, 0, 0}), -1) << "a second key at a taken time";
  EXPECT_EQ(c.length(), 3);

  const AnimationCurve same({{0, 0, 0, 0}, {0.5f, 2, 0, 0}, {1, 1, 0, 0}});
  AnimationCurve longer = same;
  longer.AddKey({2, 1, 0, 0});
  EXPECT_EQ(c, same);
  EXPECT_NE(c, longer);
  EXPECT_NE(c, AnimationCurve({{0, 0, 0, 0}, {0.5f, 2, 0, 1}, {1, 1, 0, 0}})) << "one out-tangent differs";

  EXPECT_EQ(c.ToString(), "AnimationCurve(3 keys, 0 to 1)");
  EXPECT_EQ(AnimationCurve({{2, 1, 0, 0}}).ToString(), "AnimationCurve(1 key, 2 to 2)");
  EXPECT_EQ(AnimationCurve().ToString(), "AnimationCurve(0 keys)");
}

class AnimationCurveContent : public ::testing::Test {
 protected:
  TestEngine engine;
  AnimationCurve Read(const char* text) {
    // The name becomes the prefix of the error messages; the fixture's engine is there to supply
    // the assets the context takes.
    LoadContext ctx("curve.json", engine->assets());
    AnimationCurve c;
    ReadField(nlohmann::json::parse(text), c, ctx);
    return c;
  }
};

TEST_F(AnimationCurveContent, ReadsBothKeyForms) {
  // Tangents left out are 0, in the short form as well as in the object form.
  const AnimationCurve c = Read(R"([[0, 1], {"time": 2, "value": 3, "inTangent": 0.5, "outTangent": -1}, {"time": 4, "value": 0}])");
  EXPECT_EQ(c, AnimationCurve({{0, 1, 0, 0}, {2, 3, 0.5f, -1}, {4, 0, 0, 0}}));
  EXPECT_EQ(Read("[]").length(), 0);
}

TEST_F(AnimationCurveContent, ErrorsNameThePathAndWhatWasExpected) {
  struct Case {
    const char* json;
    const char* message;
  };
  // Paths count from 0: /1 is the second key and /0/1 the value of the first. Equal times are
  // refused just like falling ones, so times must rise strictly.
  const Case cases[] = {
      {R"({"time": 0})", "curve.json: at /: expected an animation curve as an array of keys, found"},
      {R"([[0, 0], [1]])", "at /1: expected a key as [time, value], found an array of 1 elements"},
      {R"([[0, "high"]])", "at /0/1: expected a number"},
      {R"([true])", "at /0: expected a key as [time, value] or"},
      {R"([{"time": 0}])", "at /0: the key has no \"value\""},
      {R"([{"time": 0, "value": 1, "tangent": 2}])", "at /0/tangent: unknown key field; expected \"time\""},
      {R"([{"time": 0, "value": 1, "inTangent": null}])", "at /0/inTangent: expected a number"},
      {R"([[1, 0], [0.5, 1]])", "at /1: key time 0.5 does not come after the previous key's time 1"},
      {R"([[1, 0], [1, 1]])", "at /1: key time 1 does not come after"},
  };
  for (const Case& c : cases) {
    try {
      Read(c.json);
      ADD_FAILURE() << "no error for " << c.json;
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace engine
