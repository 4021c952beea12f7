// What the autopilot and the keyboard put into the platform's channel, recorded with
// its frames, read back, and replayed onto the same frames of a fresh engine.
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "engine/input/autopilot.hpp"
#include "engine/input/recorder.hpp"
#include "engine/input/recorder_replay.hpp"
#include "engine/input/touch.hpp"
#include "tests/support/bad_entries.hpp"
#include "tests/support/test_engine.hpp"

namespace engine {
namespace {

// Every delivery of the touch facility, as (frame, finger, phase).
struct Seen {
  std::int64_t frame;
  int finger;
  int phase;
  // Lets EXPECT_EQ compare two whole runs as vectors: same length, order, frame, finger and phase.
  bool operator==(const Seen&) const = default;
};

// Subscribes to the down, move and up streams of one engine and appends to a single list, so the
// order across the three is kept. The handlers capture this and the engine, so an instance has to
// stay where it was built and be declared after its TestEngine, which then outlives it.
class Deliveries {
 public:
  explicit Deliveries(Engine& e) {
    Touch& t = e.GetService<Touch>();
    for (const auto* s : {&t.fingerDown(), &t.fingerMove(), &t.fingerUp()})
      subs_.push_back(s->Subscribe([this, &e](const FingerEvent& f) {
        // The frame is read at delivery, not when the event was pushed: a steer made after frame 2
        // is listed under frame 3.
        seen.push_back({e.time().frameCount(), f.id, static_cast<int>(f.phase)});
      }));
  }
  // Ends the subscriptions while seen still exists, since the handlers write to it.
  ~Deliveries() {
    for (auto& s : subs_) s.Dispose();
  }
  std::vector<Seen> seen;

 private:
  std::vector<rx::Disposable> subs_;
};

// Drives a first engine with the pilot's finger and a key, checks the file that comes out, then
// feeds it to a second engine and expects the same list of deliveries.
TEST(InputRecording, RecordsWhatTheTouchFacilityGetsAndReplaysItOnTheSameFrames) {
  const auto dir = MakeTempDir("recording");
  const auto file = dir / "input.jsonl";
  std::vector<Seen> original;
  {
    TestEngine t;
    Deliveries d(*t);
    InputRecorder recorder(*t, file, 1.0f / 60.0f, nlohmann::json{{"level", 4}});
    Autopilot pilot(*t);
    t.Frames(2);
    pilot.Steer({1, 0});  // between frames: delivered by frame 3
    t.Frames(3);
    t->GetService<PlatformEvents>().Push(KeyEvent{keys::kW, true});
    t.Frames(1);
    // The key release and the lift both come after frame 6, so both belong to frame 7; frame 8
    // passes without input and still counts as the end.
    t->GetService<PlatformEvents>().Push(KeyEvent{keys::kW, false});
    pilot.Lift();
    t.Frames(2);
    recorder.End("lost");
    original = d.seen;
  }
  const InputRecording r = recording::Read(file);
  EXPECT_EQ(r.meta["level"], 4);
  ASSERT_TRUE(r.frameTime.has_value());
  EXPECT_FLOAT_EQ(*r.frameTime, 1.0f / 60.0f);
  EXPECT_TRUE(r.frameTimes.empty()) << "fixed frames need no lengths of their own";
  // Down and move from the steer in frame 3, W down in frame 6, then W up and the finger's up in
  // frame 7. The key is stored as a key, not as the keyboard finger it drives.
  ASSERT_EQ(r.inputs.size(), 5u);
  EXPECT_EQ(r.inputs[0].frame, 3);
  EXPECT_EQ(std::get<FingerEvent>(r.inputs[1].event).phase, FingerEvent::Phase::Move);
  EXPECT_EQ(std::get<KeyEvent>(r.inputs[2].event).key, keys::kW);
  EXPECT_EQ(r.inputs[2].frame, 6);
  EXPECT_FALSE(std::get<KeyEvent>(r.inputs[3].event).down);
  EXPECT_EQ(r.endFrame, 8);
  EXPECT_EQ(r.end, "lost");
  ASSERT_FALSE(original.empty());
  {
    TestEngine t;
    Deliveries d(*t);
    InputReplay replay(*t, r);
    t.Frames(8);
    EXPECT_TRUE(replay.finished());
    EXPECT_EQ(d.seen, original);
  }
  std::filesystem::remove_all(dir);
}

// Each malformed text must raise a ContentError whose message holds both the expected fragment and
// the file's path. Another exception type isn't caught here and ends the test at that case.
TEST(InputRecording, BadLinesNameTheFileAndLine) {
  const auto dir = MakeTempDir("recording");
  const auto file = dir / "bad.jsonl";
  const std::string header = R"({"recording": "sneakling input", "version": 1, "frameTime": null})";
  struct Case {
    std::string text;
    const char* message;
  };
  // Several numbers sit past what a type can hold: 4294967296 is 2^32 and would become finger 0 if
  // cut to 32 bits, 2147483648 is one more than a signed 32-bit int holds, 18446744073709551615
  // doesn't fit a signed 64-bit frame, and 1e39 overflows a float but not a double. 1e400
  // overflows a double too, so it already fails while the JSON is parsed.
  const Case cases[] = {
      {"", "line 0: empty recording"},
      {R"({"recording": "something else"})", "line 1: expected the header"},
      {header + "\n" + R"({"frame": 5, "key": 1, "down": true})" + "\n" + R"({"frame": 4, "key": 1, "down": false})",
       "line 3: frame 4 comes after frame 5"},
      {header + "\n" + R"({"frame": 1, "finger": 0, "phase": "hover", "x": 1, "y": 2})", "line 2: unknown finger phase"},
      {header + "\n" + R"({"frame": 1, "finger": 0, "phase": "up", "x": 1})", "line 2: expected \"y\" to be a number"},
      {header + "\n" + R"({"frame": 1, "shake": true})", "line 2: expected a \"finger\", \"key\", \"dt\" or \"end\""},
      {"{\"recording\": ", "line 1: at /: malformed JSON"},
      {R"({"recording": 7})", "line 1: expected the header"},
      {R"({"recording": "sneakling input", "frameTime": 0})", "line 1: expected \"frameTime\" to be seconds from 0.001 to 1"},
      {R"({"recording": "sneakling input", "frameTime": -0.016})", "line 1: expected \"frameTime\" to be seconds"},
      {R"({"recording": "sneakling input", "frameTime": 1e-9})", "line 1: expected \"frameTime\" to be seconds"},
      {R"({"recording": "sneakling input", "frameTime": 1e400})", "line 1: at /: unusable JSON value: number overflow parsing '1e400'"},
      {header + "\n" + R"({"frame": 1, "dt": 0})", "line 2: expected \"dt\" to be seconds from 0.001 to 1, found 0"},
      {header + "\n" + R"({"frame": 9223372036854775807, "key": 1, "down": true})",
       "line 2: expected \"frame\" to be a frame number from 1 to 1000000"},
      {header + "\n" + R"({"frame": 18446744073709551615, "key": 1, "down": true})", "line 2: expected \"frame\""},
      {header + "\n" + R"({"frame": -3, "key": 1, "down": true})", "line 2: expected \"frame\" to be a frame number"},
      {header + "\n" + R"({"frame": 1, "finger": 4294967296, "phase": "down", "x": 1, "y": 2})",
       "line 2: expected \"finger\" to be a finger id from 0 to 1023"},
      {header + "\n" + R"({"frame": 1, "finger": -1, "phase": "down", "x": 1, "y": 2})", "line 2: expected \"finger\""},
      {header + "\n" + R"({"frame": 1, "finger": 0, "phase": "down", "x": 1e39, "y": 2})",
       "line 2: expected \"x\" to be pixels from -1000000 to 1000000"},
      {header + "\n" + R"({"frame": 1, "key": 2147483648, "down": true})", "line 2: expected \"key\" to be a key code"},
      {header + "\n" + std::string(5000, '[') + std::string(5000, ']'), "line 2: at /: arrays and objects nest deeper than 128"},
      {R"({"recording": "sneakling input", "version": 2, "frameTime": null})", "line 1: expected \"version\" 1"},
  };
  for (const Case& c : cases) {
    // The temporary stream truncates the previous case's file and is closed at the end of the
    // statement, so Read sees the full text.
    std::ofstream(file) << c.text;
    try {
      recording::Read(file);
      ADD_FAILURE() << c.text;
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
    }
  }
  // What is no file at all is refused by name before it is read: a FIFO would hang the
  // replay, /dev/zero would fill the memory.
  std::filesystem::remove(file);
  for (const BadEntry& bad : BadEntries()) {
    bad.make(file);
    try {
      recording::Read(file);
      ADD_FAILURE() << bad.what;
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(file.string() + " is "), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("expected a recording file"), std::string::npos) << e.what();
    }
    // Clears the path for the next entry, whatever kind of entry stood there.
    std::filesystem::remove_all(file);
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine
