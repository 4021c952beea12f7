#include "app/synth/sound_recipes.hpp"

namespace sneakling {

using engine::synth::Envelope;
using engine::synth::Noise;
using engine::synth::Sound;
using engine::synth::Tone;
using engine::synth::Wave;

namespace {

constexpr float kC5 = 523.25f, kE5 = 659.26f, kG5 = 783.99f, kC6 = 1046.5f, kB5 = 987.77f, kE6 = 1318.5f;

// The baby grabs the object: a quick bright upward flourish with a sparkle on top.
Sound Steal() {
  Sound s(0.45f, 44100, 11);
  s.Add(Tone{0.00f, 0.12f, kG5, kG5, Wave::Triangle, 0.5f, {0.003f, 0.02f, 0.06f}});
  s.Add(Tone{0.07f, 0.30f, kC6, kC6 * 1.01f, Wave::Triangle, 0.55f, {0.003f, 0.03f, 0.10f}});
  s.Add(Tone{0.07f, 0.30f, kC6 * 2, kC6 * 2, Wave::Sine, 0.15f, {0.002f, 0.0f, 0.07f}});
  s.Add(Noise{0.05f, 0.35f, 0.05f, 9000, 6000, 3000, {0.01f, 0.0f, 0.1f}, 60});
  return s.Normalize(0.8f).Edges();
}

// The object leaves the hand: a rising then falling whoosh of band-limited noise.
Sound Throw() {
  Sound s(0.5f, 44100, 12);
  s.Add(Noise{0.0f, 0.5f, 0.9f, 400, 2500, 250, {0.18f, 0.02f, 0.12f}});
  s.Add(Tone{0.0f, 0.35f, 180, 420, Wave::Sine, 0.12f, {0.15f, 0.0f, 0.08f}});
  return s.Normalize(0.75f).Edges();
}

// Level won: C E G up, then a held major chord.
Sound Win() {
  Sound s(1.3f, 44100, 13);
  const float notes[] = {kC5, kE5, kG5};
  for (int i = 0; i < 3; ++i)
    s.Add(Tone{0.12f * static_cast<float>(i), 0.16f, notes[i], notes[i], Wave::Square, 0.12f, {0.004f, 0.06f, 0.05f}})
        .Add(Tone{0.12f * static_cast<float>(i), 0.2f, notes[i], notes[i], Wave::Triangle, 0.35f, {0.004f, 0.06f, 0.08f}});
  for (float hz : {kC6, kE6, kG5 * 2})
    s.Add(Tone{0.36f, 0.9f, hz, hz, Wave::Triangle, 0.3f, {0.01f, 0.25f, 0.3f}, 5.5f, 0.004f});
  return s.Normalize(0.85f).Edges();
}

// Level lost: three falling notes with a sagging last one.
Sound Lose() {
  Sound s(1.2f, 44100, 14);
  const float notes[] = {392.0f, 370.0f, 349.2f};
  for (int i = 0; i < 3; ++i)
    s.Add(Tone{0.22f * static_cast<float>(i), 0.24f, notes[i], notes[i], Wave::Saw, 0.25f, {0.01f, 0.12f, 0.08f}});
  s.Add(Tone{0.66f, 0.54f, 330.0f, 262.0f, Wave::Saw, 0.3f, {0.01f, 0.2f, 0.2f}, 6.0f, 0.015f});
  s.Add(Tone{0.66f, 0.54f, 165.0f, 131.0f, Wave::Sine, 0.25f, {0.01f, 0.2f, 0.2f}});
  return s.Normalize(0.8f).Edges();
}

// A soft padded footfall: a dull low thump with a little scuff.
Sound Footstep() {
  Sound s(0.14f, 44100, 15);
  s.Add(Tone{0.0f, 0.12f, 110, 60, Wave::Sine, 0.8f, {0.002f, 0.0f, 0.03f}});
  s.Add(Noise{0.0f, 0.1f, 0.4f, 900, 300, 0, {0.001f, 0.0f, 0.025f}});
  return s.Normalize(0.7f).Edges();
}

// The classic two-note coin.
Sound Coin() {
  Sound s(0.4f, 44100, 16);
  s.Add(Tone{0.0f, 0.08f, kB5, kB5, Wave::Square, 0.25f, {0.001f, 0.07f, 0.05f}});
  s.Add(Tone{0.07f, 0.33f, kE6, kE6, Wave::Square, 0.25f, {0.001f, 0.05f, 0.10f}});
  return s.Normalize(0.7f).Edges();
}

// A short UI tick.
Sound Click() {
  Sound s(0.05f, 44100, 17);
  s.Add(Tone{0.0f, 0.03f, 1800, 1200, Wave::Square, 0.3f, {0.0005f, 0.0f, 0.006f}});
  s.Add(Noise{0.0f, 0.02f, 0.3f, 6000, 3000, 800, {0.0005f, 0.0f, 0.004f}});
  return s.Normalize(0.6f).Edges(0.001f);
}

// A vase breaking: a sharp crack, then crackling shards and ringing glassy tinkles.
Sound Shatter() {
  Sound s(0.9f, 44100, 18);
  s.Add(Noise{0.0f, 0.08f, 1.0f, 12000, 3000, 500, {0.001f, 0.0f, 0.03f}});
  s.Add(Tone{0.0f, 0.1f, 220, 90, Wave::Sine, 0.5f, {0.001f, 0.0f, 0.04f}});
  // The shards carry the sound: loud enough that the break sits with the other sounds.
  s.Add(Noise{0.02f, 0.8f, 1.0f, 10000, 5000, 2000, {0.002f, 0.2f, 0.3f}, 140});
  const float tinkles[][2] = {{0.04f, 3100}, {0.09f, 4200}, {0.15f, 2650}, {0.22f, 5200}, {0.31f, 3700}, {0.42f, 4700}};
  for (auto& t : tinkles)
    s.Add(Tone{t[0], 0.3f, t[1], t[1] * 0.995f, Wave::Sine, 0.12f, {0.001f, 0.0f, 0.06f}});
  return s.Normalize(0.85f).Edges();
}

// Water: a falling wash of noise with bubbles popping upwards.
Sound Splash() {
  Sound s(0.9f, 44100, 19);
  s.Add(Noise{0.0f, 0.85f, 0.9f, 5000, 500, 120, {0.01f, 0.05f, 0.22f}, 40});
  s.Add(Tone{0.0f, 0.12f, 140, 70, Wave::Sine, 0.4f, {0.002f, 0.0f, 0.05f}});
  const float bubbles[][2] = {{0.08f, 600}, {0.16f, 820}, {0.25f, 700}, {0.33f, 980}, {0.45f, 760}, {0.58f, 900}};
  for (auto& b : bubbles)
    s.Add(Tone{b[0], 0.06f, b[1], b[1] * 1.8f, Wave::Sine, 0.18f, {0.002f, 0.0f, 0.02f}});
  return s.Normalize(0.8f).Edges();
}

// Caught: a parent's hand closes on the baby, a quick downward "whup" and a soft grab.
Sound Catch() {
  Sound s(0.5f, 44100, 20);
  s.Add(Tone{0.0f, 0.22f, 700, 260, Wave::Triangle, 0.5f, {0.004f, 0.03f, 0.12f}});
  s.Add(Noise{0.0f, 0.2f, 0.5f, 3000, 800, 200, {0.01f, 0.0f, 0.1f}});
  s.Add(Tone{0.18f, 0.3f, 150, 95, Wave::Sine, 0.6f, {0.002f, 0.02f, 0.15f}});
  return s.Normalize(0.8f).Edges();
}

// A grown-up hits the floor: a heavy low thud with a rumble and a scuff after it.
Sound Fall() {
  Sound s(0.8f, 44100, 21);
  s.Add(Tone{0.0f, 0.35f, 95, 45, Wave::Sine, 0.9f, {0.002f, 0.03f, 0.22f}});
  s.Add(Noise{0.0f, 0.3f, 0.6f, 1200, 200, 40, {0.002f, 0.0f, 0.2f}});
  s.Add(Noise{0.22f, 0.5f, 0.25f, 2500, 600, 300, {0.03f, 0.05f, 0.25f}, 30});
  return s.Normalize(0.85f).Edges();
}

// A chaser stumbles over a table: a hollow wooden knock, then the thud of the fall.
Sound Trip() {
  Sound s(0.7f, 44100, 22);
  s.Add(Tone{0.0f, 0.09f, 420, 380, Wave::Triangle, 0.6f, {0.001f, 0.0f, 0.06f}});
  s.Add(Tone{0.0f, 0.09f, 880, 800, Wave::Sine, 0.25f, {0.001f, 0.0f, 0.04f}});
  s.Add(Noise{0.0f, 0.05f, 0.4f, 6000, 2000, 500, {0.001f, 0.0f, 0.03f}});
  s.Add(Tone{0.22f, 0.35f, 90, 50, Wave::Sine, 0.8f, {0.002f, 0.02f, 0.2f}});
  s.Add(Noise{0.22f, 0.3f, 0.4f, 1000, 200, 40, {0.002f, 0.0f, 0.18f}});
  return s.Normalize(0.8f).Edges();
}

// A chain reaction starts: something tips and rolls, knocks speeding up.
Sound Chain() {
  Sound s(0.9f, 44100, 23);
  const float knocks[] = {0.0f, 0.2f, 0.35f, 0.47f, 0.56f, 0.63f};
  for (int i = 0; i < 6; ++i) {
    const float hz = 300.0f + 60.0f * static_cast<float>(i);
    s.Add(Tone{knocks[i], 0.12f, hz, hz * 0.9f, Wave::Triangle, 0.45f, {0.001f, 0.0f, 0.08f}});
    s.Add(Noise{knocks[i], 0.04f, 0.25f, 5000, 2000, 600, {0.001f, 0.0f, 0.03f}});
  }
  s.Add(Tone{0.63f, 0.25f, 600, 1200, Wave::Sine, 0.3f, {0.01f, 0.02f, 0.15f}});
  return s.Normalize(0.8f).Edges();
}

// A runner starts after the baby: two sharp rising yelps, loud enough over the music of play.
Sound Alert() {
  Sound s(0.45f, 44100, 24);
  for (int i = 0; i < 2; ++i) {
    const float at = 0.16f * static_cast<float>(i);
    s.Add(Tone{at, 0.12f, kE5, kB5, Wave::Square, 0.25f, {0.002f, 0.02f, 0.05f}});
    s.Add(Tone{at, 0.12f, kE5 * 2, kB5 * 2, Wave::Triangle, 0.3f, {0.002f, 0.02f, 0.05f}});
  }
  return s.Normalize(0.85f).Edges();
}

}  // namespace

const std::vector<SoundRecipe>& SoundRecipes() {
  static const std::vector<SoundRecipe> recipes = {
      {"steal", Steal}, {"throw", Throw}, {"win", Win},         {"lose", Lose},     {"footstep", Footstep},
      {"coin", Coin},   {"click", Click}, {"shatter", Shatter}, {"splash", Splash}, {"catch", Catch},
      {"fall", Fall},   {"trip", Trip},   {"chain", Chain},   {"alert", Alert},
  };
  return recipes;
}

}  // namespace sneakling
