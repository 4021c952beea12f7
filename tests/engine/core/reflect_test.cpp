/*
 * Checks how a type's fields are described at run time: a builder appends field entries to a
 * TypeInfo it refers to, and rules such as a range attach to the field added last. Misuse raises
 * std::logic_error.
 */
#include "engine/core/reflect.hpp"

#include <gtest/gtest.h>

#include "engine/core/field_io.hpp"

namespace engine {
namespace {

struct Sample {
  float speed = 0;
  int count = 0;
  Asset* target = nullptr;
};

TEST(Reflect, FieldsTakeTheirMembersNamesAndCarryTheirRules) {
  TypeInfo info;
  info.name = "Sample";
  TypeBuilder<Sample> type(info);
  // Order matters in this chain: range applies to speed and required to target, while count gets
  // no rule.
  type.ENGINE_FIELD(speed).range(0, 10).ENGINE_FIELD(count).ENGINE_FIELD(target).required();
  ASSERT_EQ(info.fields.size(), 3u);
  EXPECT_EQ(info.fields[0].name, "speed");
  EXPECT_EQ(info.fields[0].min, 0.0);
  EXPECT_EQ(info.fields[0].max, 10.0);
  EXPECT_FALSE(info.fields[0].required);
  EXPECT_EQ(info.fields[1].name, "count");
  EXPECT_FALSE(info.fields[1].min.has_value());
  EXPECT_EQ(info.fields[2].name, "target");
  EXPECT_TRUE(info.fields[2].required);
}

TEST(Reflect, RegistrationRefusesAFieldNameTwiceAndRulesBeforeAnyField) {
  TypeInfo info;
  info.name = "Sample";
  TypeBuilder<Sample> type(info);
  EXPECT_THROW(type.required(), std::logic_error);
  type.ENGINE_FIELD(speed);
  try {
    // Points at a different member on purpose, so the clash is over the name alone. The try block
    // is there to compare the message as well as the exception type.
    type.field("speed", &Sample::count);
    FAIL() << "a second field named speed was accepted";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "type Sample declares the field \"speed\" twice");
  }
}

}  // namespace
}  // namespace engine
