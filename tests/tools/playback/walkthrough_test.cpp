/*
 * Covers reading a walkthrough from JSON without starting the game. One test parses a document
 * with every kind of step and compares the result field by field, including values the document
 * leaves out. The other feeds in one faulty document after another and requires a content error
 * that gives the JSON path and what was expected there.
 */
#include <gtest/gtest.h>

#include "engine/core/load_context.hpp"
#include "tools/playback/walkthrough.hpp"

namespace playback {
namespace {

using nlohmann::json;

TEST(WalkthroughFile, ReadsEveryStepWithItsDefaults) {
  const Walkthrough w = ParseWalkthrough(json::parse(R"({"steps": [
    {"touch": true}, {"move": [1, 0, 6]}, {"move": [-2, 0.5, 3], "within": 1, "timeout": 4},
    {"wait": 1.5}, {"lift": 0}], "settle": 2})"), "w.json");
  ASSERT_EQ(w.steps.size(), 5u);
  EXPECT_EQ(w.steps[0].kind, WalkthroughStep::Kind::Touch);
  EXPECT_EQ(w.steps[1].kind, WalkthroughStep::Kind::Move);
  EXPECT_EQ(w.steps[1].to, engine::Vector3(1, 0, 6));
  // This step gives neither "within" nor "timeout", so 0.3 and 20 are the defaults; the next move
  // sets both and must keep its own 1 and 4.
  EXPECT_FLOAT_EQ(w.steps[1].within, 0.3f);
  EXPECT_FLOAT_EQ(w.steps[1].seconds, 20.0f);
  EXPECT_FLOAT_EQ(w.steps[2].within, 1.0f);
  EXPECT_FLOAT_EQ(w.steps[2].seconds, 4.0f);
  EXPECT_EQ(w.steps[3].kind, WalkthroughStep::Kind::Wait);
  // `seconds` has two meanings: for a move it is the timeout, for a wait or a lift it is how long
  // the step lasts.
  EXPECT_FLOAT_EQ(w.steps[3].seconds, 1.5f);
  EXPECT_EQ(w.steps[4].kind, WalkthroughStep::Kind::Lift);
  // The document sets "settle" but no "timeLimit", so 120 is the default and 2 is the value read.
  EXPECT_FLOAT_EQ(w.timeLimit, 120.0f);
  EXPECT_FLOAT_EQ(w.settle, 2.0f);
}

struct Bad {
  const char* doc;
  const char* message;
};

TEST(WalkthroughFile, BadFilesNameThePathAndWhatWasExpected) {
  // The bounds differ by field: "within", "timeout" and "timeLimit" must be above 0, while "wait",
  // "lift" and "settle" may be 0. In the case with 1e-320 the tiny wait passes, as it is not below
  // 0, and the error lands on step 1, whose lift of 601 is over 600.
  const Bad cases[] = {
      {R"([])", "w.json: at /: expected an object"},
      {R"({"steps": []})", "at /steps: expected a non-empty array"},
      {R"({"steps": [{"touch": true}], "speed": 2})", "at /speed: unknown key \"speed\""},
      {R"({"steps": [3]})", "at /steps/0: expected a step object, found"},
      {R"({"steps": [{"jump": true}]})", "at /steps/0: expected one of \"touch\", \"move\""},
      {R"({"steps": [{"wait": 1, "lift": 1}]})", "a step does one thing"},
      {R"({"steps": [{"touch": true}, {"move": [1, 2]}]})", "at /steps/1/move: expected a world point [x, y, z]"},
      {R"({"steps": [{"move": [1, 0, 2], "within": 0}]})", "at /steps/0/within: expected more than 0 and at most 100 metres"},
      {R"({"steps": [{"wait": -1}]})", "at /steps/0/wait: expected 0 to 600 seconds"},
      {R"({"steps": [{"move": [1, 0, 2], "timeout": 0}]})", "at /steps/0/timeout: expected more than 0 and at most 600"},
      {R"({"steps": [{"move": [1e300, 0, 2]}]})", "at /steps/0/move/0: expected -10000 to 10000 metres, found 1e+300"},
      {R"({"steps": [{"move": [1, "a", 2]}]})", "at /steps/0/move/1: expected metres (a number)"},
      {R"({"steps": [{"touch": true}], "timeLimit": 1e300})", "at /timeLimit: expected more than 0 and at most 3600"},
      {R"({"steps": [{"touch": true}], "timeLimit": 0})", "at /timeLimit: expected more than 0"},
      {R"({"steps": [{"touch": true}], "settle": -0.5})", "at /settle: expected 0 to 600 seconds"},
      {R"({"steps": [{"wait": 1e-320}, {"lift": 601}]})", "at /steps/1/lift: expected 0 to 600 seconds, found 601"},
      {R"({"steps": [{"lift": "long"}]})", "at /steps/0/lift: expected seconds (a number)"},
      {R"({"steps": [{"wait": 1, "within": 2}]})", "at /steps/0/within: unknown key \"within\" of a wait step"},
      {R"({"steps": [{"touch": false}]})", "at /steps/0/touch: expected true"},
  };
  for (const Bad& b : cases) {
    try {
      ParseWalkthrough(json::parse(b.doc), "w.json");
      // Reached only if the parser did not throw. The failure is recorded and the loop goes on to
      // the remaining documents.
      ADD_FAILURE() << b.doc << " was accepted";
    } catch (const engine::ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(b.message), std::string::npos) << b.doc << "\n" << e.what();
    }
  }
  // A file that cannot be opened must raise the same error type as a malformed one, so callers
  // need a single handler.
  EXPECT_THROW(LoadWalkthrough("/nonexistent/walkthrough.json"), engine::ContentError);
}

}  // namespace
}  // namespace playback
