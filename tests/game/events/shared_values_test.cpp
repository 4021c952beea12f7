/*
 * Exercises the shared values that game code reads and writes: variables with clamping, read-only
 * mode and listeners, references that hold either their own constant or a shared variable, and
 * collections. The fixture owns a fresh engine for each test, and Make registers a new asset there
 * and hands back a reference that the engine keeps alive. The tests set the underscore fields
 * directly, as loaded content would leave them, then write through the setters and compare the
 * stored value with the number of raises. The last test reads assets from the content folder
 * instead.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/events/collection.hpp"
#include "game/events/reference.hpp"
#include "game/events/variable.hpp"
#include "tests/support/test_engine.hpp"

namespace Relayworks {
namespace {

class SharedValuesTest : public ::testing::Test {
 protected:
  engine::TestEngine engine;
  template <class V>
  V& Make(const std::string& name) {
    return *static_cast<V*>(engine->assets().Add("test/" + name, std::make_unique<V>()));
  }
};

// A write raises once even when clamping leaves the value as it was: a new variable holds 0, and
// writing -3 in [0, 10] stores 0 again, yet raises is 1.
TEST_F(SharedValuesTest, ClampingTable) {
  struct Case {
    bool clamped;
    int min, max, written, stored;
  };
  const Case cases[] = {
      {true, 0, 10, 15, 10}, {true, 0, 10, -3, 0}, {true, 0, 10, 7, 7}, {false, 0, 10, 15, 15},
      // Minimum above maximum: below the minimum gets it, everything else the maximum.
      {true, 10, 0, 5, 10}, {true, 10, 0, 12, 0},
  };
  for (const Case& c : cases) {
    auto& v = Make<IntVariable>("clamp");
    v._isClamped = c.clamped;
    v._minClampedValue = c.min;
    v._maxClampedValue = c.max;
    int raises = 0;
    v.AddListener(Action(&raises, [&raises] { ++raises; }));
    v.set_Value(c.written);
    EXPECT_EQ(v.Value(), c.stored) << c.written << " in [" << c.min << ", " << c.max << "]";
    EXPECT_EQ(raises, 1);
  }
}

// Ordered comparisons with NaN are false, so a clamp that merely tests "below minimum" and "above
// maximum" would let NaN through. The expected result pins it to the minimum, -1.
TEST_F(SharedValuesTest, FloatNaNClampsToTheMinimum) {
  auto& v = Make<FloatVariable>("f");
  v._isClamped = true;
  v._minClampedValue = -1;
  v._maxClampedValue = 1;
  v.set_Value(std::nanf(""));
  EXPECT_EQ(v.Value(), -1);
}

TEST_F(SharedValuesTest, NonClampableTypesStoreAnyValue) {
  auto& v = Make<Vector3Variable>("v");
  v._isClamped = true;
  // The limit is set on the field, but the getters below still answer zero, because this type
  // reports itself as not clampable.
  v._maxClampedValue = engine::Vector3(1);
  v.set_Value(engine::Vector3(5, 6, 7));
  EXPECT_EQ(v.Value(), engine::Vector3(5, 6, 7));
  EXPECT_EQ(v.MinClampValue(), engine::Vector3(0));
  EXPECT_EQ(v.MaxClampValue(), engine::Vector3(0));
  EXPECT_FALSE(v.Clampable());
}

TEST_F(SharedValuesTest, ReadOnlyWarnsKeepsTheValueAndStillRaises) {
  for (bool warn : {true, false}) {
    // Without clearing, the warning logged in the first round would still be found in the second,
    // where none is expected.
    engine.log().Clear();
    auto& v = Make<IntVariable>("Lives");
    v._value = 3;
    v._readOnly = true;
    v._raiseWarning = warn;
    int raises = 0;
    v.AddListener(Action(&raises, [&raises] { ++raises; }));
    v.set_Value(9);
    EXPECT_EQ(v.Value(), 3);
    EXPECT_EQ(raises, 1);
    EXPECT_EQ(engine.log().Contains("Tried to set value on Lives, but value is readonly!", engine::LogLevel::Warning), warn);
  }
}

TEST_F(SharedValuesTest, SceneVariableRefusesEveryWrite) {
  auto& v = Make<SceneVariable>("Scene");
  // Clearing the flag has no effect here: ReadOnly() still answers true and the write is dropped.
  v._readOnly = false;
  v.set_Value(SceneInfo{"Level1", 1, true});
  EXPECT_EQ(v.Value().SceneName(), "");
  EXPECT_TRUE(v.ReadOnly());
  EXPECT_FALSE(v.Value().IsSceneInBuildSettings());
}

TEST_F(SharedValuesTest, SetValueComputesButNeitherStoresNorRaises) {
  auto& v = Make<IntVariable>("v");
  v._isClamped = true;
  v._maxClampedValue = 5;
  int raises = 0;
  v.AddListener(Action(&raises, [&raises] { ++raises; }));
  // SetValue returns what would be stored, 8 cut to 5, while set_Value is the call that stores and
  // raises.
  EXPECT_EQ(v.SetValue(8), 5);
  EXPECT_EQ(v.Value(), 0);
  EXPECT_EQ(raises, 0);
}

TEST_F(SharedValuesTest, BaseValueRoundTripsAndRefusesOtherTypes) {
  auto& v = Make<IntVariable>("v");
  v.set_BaseValue(std::any(4));
  EXPECT_EQ(std::any_cast<int>(v.BaseValue()), 4);
  // A std::any holding another type is ignored rather than thrown on, so the earlier 4 stays.
  v.set_BaseValue(std::any(std::string("x")));
  EXPECT_EQ(v.Value(), 4);
  EXPECT_EQ(v.ToString(), "4");
  EXPECT_EQ(Make<TransformVariable>("t").ToString(), "null");
}

TEST_F(SharedValuesTest, ReferenceModes) {
  IntReference constant(5);
  EXPECT_EQ(constant.Value(), 5);
  EXPECT_TRUE(constant.IsValueDefined());

  IntReference empty;
  EXPECT_FALSE(empty.IsValueDefined());
  // Writing to a reference without a variable stores the value as its constant and switches it to
  // constant mode, which is what makes it defined.
  empty.set_Value(2);
  EXPECT_TRUE(empty.IsValueDefined());
  EXPECT_TRUE(empty._useConstant);

  auto& var = Make<IntVariable>("shared");
  IntReference a, b;
  // Both references point at one variable, so a write through b is seen by a, and the listener
  // added through a fires.
  a._variable = b._variable = &var;
  int raises = 0;
  a.AddListener(Action(&raises, [&raises] { ++raises; }));
  b.set_Value(8);
  EXPECT_EQ(a.Value(), 8);
  EXPECT_EQ(raises, 1);
  IntReference copy = a.CreateCopy();
  EXPECT_EQ(copy._variable, &var);
  // A constant-mode reference with a variable still forwards listeners to it.
  a._useConstant = true;
  // In constant mode the reference reads its own constant, still 0, and not the 8 in the variable.
  EXPECT_EQ(a.Value(), 0);
  a.RemoveListener(Action(&raises, [&raises] { ++raises; }));
  EXPECT_EQ(var.actionCount(), 1u) << "a different lambda is a different callback";
}

// Add skips a value that is already present, while Insert does not check: 5, 7, 5 gives {5, 7},
// then inserting 7 at the front gives {7, 5, 7}. Remove takes out the first match, leaving {5, 7},
// and does nothing for a value that is absent.
TEST_F(SharedValuesTest, CollectionDuplicateRules) {
  auto& c = Make<IntCollection>("ints");
  c.Add(5);
  c.Add(7);
  c.Add(5);
  EXPECT_EQ(c.ToArray(), (std::vector<int>{5, 7}));
  c.Insert(0, 7);
  EXPECT_EQ(c.ToArray(), (std::vector<int>{7, 5, 7}));
  c.Remove(7);
  EXPECT_EQ(c.ToArray(), (std::vector<int>{5, 7}));
  c.Remove(9);
  EXPECT_EQ(c.IndexOf(9), -1);
  EXPECT_EQ(c.Count(), 2);
  EXPECT_EQ(c.ToString(), "Collection<std::int32_t>(2)");
  c.Clear();
  EXPECT_EQ(c.ToString(), "Collection<std::int32_t>(0)");
  // Removing at an index outside the empty collection is logged and leaves the program running.
  c.RemoveAt(3);
  EXPECT_TRUE(engine.log().Contains("cannot remove index 3"));
}

TEST_F(SharedValuesTest, ObjectCollectionsCompareByIdentity) {
  auto& c = Make<SceneObjectCollection>("gos");
  auto* a = engine::GameObject::Create("A");
  // Both objects share the name "A", so a comparison by name would give a count of 1.
  auto* b = engine::GameObject::Create("A");
  c.Add(a);
  c.Add(b);
  c.Add(a);
  EXPECT_EQ(c.Count(), 2);
  EXPECT_TRUE(c.ContainsAny(std::any(engine::Handle<engine::GameObject>(b))));
}

TEST_F(SharedValuesTest, VariablesAndCollectionsLoadFromContent) {
  auto* v = engine->assets().Load<IntVariable>("assets/events/events_Lives");
  EXPECT_EQ(v->Value(), 3);
  EXPECT_TRUE(v->IsClamped());
  auto* c = engine->assets().Load<BoolCollection>("assets/events/events_Flags");
  EXPECT_EQ(c->ToArray(), (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace Relayworks
