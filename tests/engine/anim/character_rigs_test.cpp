/*
 * Checks animated character prefabs against a table of the parameter, state and bone names
 * expected of them, then watches the animators run. The parameterized suite instantiates a prefab
 * per table row, first looking the names up in the controller, then playing the listed states and
 * sampling bone rotations to tell moving from still and one state from another. The plain tests
 * after it set parameters on a single prefab, advance the test engine by frames or seconds, and
 * read which state the animator ended in.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/anim/animator.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/prefab.hpp"
#include "tests/support/test_engine.hpp"

namespace engine {
namespace {

// The names the game's components use, per character.
struct Rig {
  const char* prefab;
  std::vector<std::string> bools;
  std::vector<std::string> ints;
  std::vector<std::string> states;
  // A plain entry such as "Spine" is a bone; "RightHand/Hand" is a bone followed by the path of an
  // object below it.
  std::vector<std::string> points;  // objects the game looks up under the character
};

const std::vector<Rig>& Rigs() {
  // A function-local static is built on the first call, which matters because the suite at the end
  // asks for the table during static initialization.
  static const std::vector<Rig> rigs = {
      {"prefabs/Baby", {"isRunning", "isWalking", "isCrawling"}, {}, {"Idle", "Crawl", "Run", "CrawlUnder", "CrawlUnderIdle", "Clap", "FallDown"}, {"Spine", "RightHand/Hand"}},
      {"prefabs/Mother", {"Walk", "Run"}, {}, {"Idle", "Walk", "Run", "Angry", "Catch", "Fall", "Disbelief", "ChainEnd"}, {"RightHand/CatchPoint", "RightHand/Hand"}},
      {"prefabs/Father", {"Walk", "Run"}, {}, {"Idle", "Walk", "Run", "Angry", "Catch", "Fall", "Disbelief", "ChainEnd"}, {"RightHand/CatchPoint", "RightHand/Hand"}},
      {"prefabs/Dog", {"Walk", "Run"}, {}, {"Idle", "Walk", "Run", "Angry", "Catch", "Fall", "Disbelief"}, {"Head/CatchPoint"}},
      {"prefabs/OtherBaby", {}, {}, {"Idle", "Second"}, {}},
      {"prefabs/PosedFigure", {}, {"pose"}, {"Pose1", "Pose2", "Pose3", "Pose4", "Pose5", "Pose6", "Pose7", "Pose8", "Pose9", "Pose10", "Pose11", "Pose12"}, {}},
  };
  return rigs;
}

// Local rotations of every bone the animator drives, to compare poses.
std::vector<Quaternion> Pose(const std::vector<Transform*>& bones) {
  // The result keeps the order of the bones passed in, so two poses can be compared index by index
  // only if both came from the same list.
  std::vector<Quaternion> out;
  for (Transform* b : bones) out.push_back(b->localRotation());
  return out;
}

// Returns the largest angle found on a single bone, so one clearly moving limb is enough to count
// as a difference. It indexes b by a's size, so b must be at least as long.
float Difference(const std::vector<Quaternion>& a, const std::vector<Quaternion>& b) {
  float most = 0;
  for (std::size_t i = 0; i < a.size(); ++i) most = std::max(most, math::Angle(a[i], b[i]));
  return most;
}

// Collects the bones named by the clips of the controller's states, once each although many clips
// share them. Names the rig lacks are skipped here; the log check in the test below is what
// reports them.
std::vector<Transform*> DrivenBones(const Animator& a) {
  std::vector<Transform*> out;
  for (const AnimatorState& s : a.controller->states.items)
    for (const BoneTrack& t : s.clip->tracks)
      if (Transform* b = a.FindBone(t.bone); b && std::find(out.begin(), out.end(), b) == out.end()) out.push_back(b);
  return out;
}

class CharacterRigs : public ::testing::TestWithParam<Rig> {
 protected:
  TestEngine t{SNEAKLING_CONTENT_DIR};
};

TEST_P(CharacterRigs, ControllersCarryTheGamesNames) {
  const Rig& rig = GetParam();
  GameObject* go = Instantiate(*t->assets().Load<Prefab>(rig.prefab));
  Animator* a = go->GetComponent<Animator>();
  ASSERT_NE(a, nullptr);
  ASSERT_TRUE(a->controller && a->controller->ready());
  for (const std::string& b : rig.bools) {
    const int i = a->controller->FindParameter(b);
    // This has to be an ASSERT: a negative index cast to size_t below would read far outside the
    // parameter list.
    ASSERT_GE(i, 0) << b;
    EXPECT_EQ(a->controller->parameters.items[static_cast<std::size_t>(i)].type, AnimatorParameterType::Bool) << b;
  }
  for (const std::string& n : rig.ints) {
    const int i = a->controller->FindParameter(n);
    ASSERT_GE(i, 0) << n;
    EXPECT_EQ(a->controller->parameters.items[static_cast<std::size_t>(i)].type, AnimatorParameterType::Int) << n;
  }
  for (const std::string& s : rig.states) EXPECT_GE(a->controller->FindState(s), 0) << s;
  for (const std::string& p : rig.points) {
    // Without a slash, find returns npos and substr keeps the whole string, so "Spine" is looked
    // up as it is, while "RightHand/Hand" gives the bone "RightHand" and the child path "Hand".
    const std::string bone = p.substr(0, p.find('/'));
    Transform* b = a->FindBone(bone);
    ASSERT_NE(b, nullptr) << p;
    if (p.find('/') != std::string::npos) {
      EXPECT_NE(b->Find(p.substr(p.find('/') + 1)), nullptr) << p;
    }
  }
}

TEST_P(CharacterRigs, EveryStateAnimatesItsBonesHeadless) {
  const Rig& rig = GetParam();
  GameObject* go = Instantiate(*t->assets().Load<Prefab>(rig.prefab));
  Animator* a = go->GetComponent<Animator>();
  const std::vector<Transform*> bones = DrivenBones(*a);
  // Guards the pose comparisons below: with an empty bone list Difference would return 0 whatever
  // the animator did.
  ASSERT_GT(bones.size(), 10u);
  t.Frames(1);
  EXPECT_FALSE(t.log().Contains("not under the object")) << "a clip names a bone the rig lacks";
  std::map<std::string, std::vector<Quaternion>> shown;
  for (const std::string& s : rig.states) {
    // Locomotion states hold only under their bools: find the combination that keeps s.
    bool held = false;
    // Bit i of the mask is the value of bool i. For the baby's three bools there are 8 masks, and
    // 5 (binary 101) sets isRunning and isCrawling but clears isWalking. A rig with no bools still
    // gets one pass, since 1 << 0 is 1.
    for (unsigned bits = 0; bits < (1u << rig.bools.size()) && !held; ++bits) {
      for (std::size_t i = 0; i < rig.bools.size(); ++i) a->SetBool(rig.bools[i], (bits >> i) & 1u);
      // The state is started again for each mask because the previous one may have let it go; two
      // frames then give a transition the chance to fire.
      a->Play(s, 0);
      t.Frames(2);
      held = a->currentState() == s;
    }
    ASSERT_TRUE(held) << s << " is left at once whatever the bools say";
    const auto early = Pose(bones);
    t.Seconds(0.3);
    const auto later = Pose(bones);
    // Checked again because a state that ended meanwhile would file another state's pose under
    // this name.
    ASSERT_EQ(a->currentState(), s) << "left before 0.3 s";
    const AnimationClip* clip = a->controller->states.items[static_cast<std::size_t>(a->controller->FindState(s))].clip;
    // Clips of 0.4 s or less are excused from moving, which lets still poses through; they must
    // still differ from the other states below.
    if (clip->length > 0.4f) {
      EXPECT_GT(Difference(early, later), 2.0f) << s << " stands still";
    }
    shown[s] = later;
  }
  // No two states look the same: each reads as its own moment.
  for (auto& [s1, p1] : shown)
    for (auto& [s2, p2] : shown)
      if (s1 < s2) {
        // Comparing names with < takes each pair once and never a state with itself: the posed
        // figure's 12 states give 66 pairs.
        EXPECT_GT(Difference(p1, p2), 3.0f) << s1 << " and " << s2;
      }
}

INSTANTIATE_TEST_SUITE_P(Characters, CharacterRigs, ::testing::ValuesIn(Rigs()), [](const auto& param) {
  // GoogleTest allows no slash in a parameter name, so "prefabs/Baby" becomes "Baby".
  std::string n = param.param.prefab;
  return n.substr(n.rfind('/') + 1);
});

// The baby's locomotion follows the three bools the player's animation sets.
TEST(BabyRig, BoolsSelectCrawlRunAndTheTableCrawl) {
  TestEngine t{SNEAKLING_CONTENT_DIR};
  Animator* a = Instantiate(*t->assets().Load<Prefab>("prefabs/Baby"))->GetComponent<Animator>();
  struct Case {
    bool running, walking, crawling;
    const char* state;
  };
  // Crawling outranks the other two bools, and running outranks walking.
  const Case cases[] = {
      {false, false, false, "Idle"},      {false, true, false, "Crawl"},          {true, false, false, "Run"},
      {false, true, true, "CrawlUnder"},  {true, false, true, "CrawlUnder"},      {false, false, true, "CrawlUnderIdle"},
      {true, true, false, "Run"},
  };
  // The cases share one animator, so each row also tests the way out of the state the row before
  // it reached.
  for (const Case& c : cases) {
    a->SetBool("isRunning", c.running);
    a->SetBool("isWalking", c.walking);
    a->SetBool("isCrawling", c.crawling);
    t.Seconds(0.5);
    EXPECT_EQ(a->currentState(), c.state) << c.running << c.walking << c.crawling;
  }
}

TEST(ParentRig, OneShotsLeaveForTheLocomotionTheBoolsPick) {
  TestEngine t{SNEAKLING_CONTENT_DIR};
  Animator* a = Instantiate(*t->assets().Load<Prefab>("prefabs/Mother"))->GetComponent<Animator>();
  // The basic chaser: "Angry" with the run bools set in the same frame ends running.
  a->Play("Angry");
  a->SetBool("Run", true);
  // The two waits bracket the one-shot: still playing at 0.5 s, gone by 1.5 s.
  t.Seconds(0.5);
  EXPECT_EQ(a->currentState(), "Angry");
  t.Seconds(1.0);
  EXPECT_EQ(a->currentState(), "Run");
  // A trip lasts about as long as the chaser lies on the floor (4.1 s), then runs on.
  a->Play("Fall");
  // Sampling at 3.9 s and again at 4.3 s pins the end of the fall to a window around 4.1 s.
  t.Seconds(3.9);
  EXPECT_EQ(a->currentState(), "Fall");
  t.Seconds(0.4);
  EXPECT_EQ(a->currentState(), "Run");
  // A catch holds, even once the game's end sets both bools false.
  a->Play("Catch");
  a->SetBool("Run", false);
  a->SetBool("Walk", false);
  t.Seconds(3);
  EXPECT_EQ(a->currentState(), "Catch");
}

TEST(PosedFigureRig, PoseParameterPicksOneOfTwelve) {
  TestEngine t{SNEAKLING_CONTENT_DIR};
  Animator* a = Instantiate(*t->assets().Load<Prefab>("prefabs/PosedFigure"))->GetComponent<Animator>();
  // The order jumps down and up, so a pose must be reachable from one that is not its neighbour.
  for (int pose : {12, 5, 1, 7}) {
    a->SetInteger("pose", pose);
    t.Frames(2);
    EXPECT_EQ(a->currentState(), "Pose" + std::to_string(pose));
  }
}

}  // namespace
}  // namespace engine
