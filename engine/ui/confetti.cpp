/*
 * Simulates and draws a burst of tumbling paper quads. Play() refills the pieces and zeroes the
 * age, Update() moves them, and Draw() maps them into the rect; the last two do nothing unless
 * playing() holds. Pieces live in rect fractions, so a burst follows its rect when that moves or
 * resizes.
 */
#include "engine/ui/confetti.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/field_io.hpp"

namespace engine {

ENGINE_REFLECT(Confetti, "Confetti") {
  type.base<Graphic>()
      .ENGINE_FIELD(count).range(0, 10000)
      .ENGINE_FIELD(duration).range(0, 60)
      .ENGINE_FIELD(pieceSize)
      .ENGINE_FIELD(playOnStart)
      .ENGINE_METHOD(Play);
}

void Confetti::Start() {
  if (playOnStart) Play();
}

void Confetti::Play() {
  static const Color palette[] = {{0.95f, 0.3f, 0.35f, 1}, {0.3f, 0.75f, 0.95f, 1}, {0.98f, 0.82f, 0.25f, 1},
                                  {0.45f, 0.85f, 0.4f, 1},  {0.8f, 0.45f, 0.9f, 1}};
  Random& rng = Engine::Get().random();
  // A negative count cast to an unsigned size would ask for a huge vector, so it becomes 0, and
  // playing() then stays false.
  pieces_.resize(static_cast<std::size_t>(count > 0 ? count : 0));
  for (Piece& p : pieces_) {
    p.position = {rng.Range(0.2f, 0.8f), 0.0f};
    // Launched at 1.4 under the 1.1 gravity in Update(), a piece peaks near 1.4 * 1.4 / 2.2 = 0.89
    // of the rect's height.
    p.velocity = {rng.Range(-0.35f, 0.35f), rng.Range(0.8f, 1.4f)};
    p.angle = rng.Range(0.0f, 6.28f);
    p.spin = rng.Range(-8.0f, 8.0f);
    p.color = palette[rng.Range(0, 5)];
  }
  age_ = 0;
}

void Confetti::Update() {
  if (!playing()) return;
  const float dt = GameTime().unscaledDeltaTime();
  age_ += dt;
  for (Piece& p : pieces_) {
    p.velocity.y -= 1.1f * dt;             // gravity
    p.velocity.x *= 1.0f - 0.8f * dt;      // air drag
    p.position += p.velocity * dt;
    p.angle += p.spin * dt;
  }
}

void Confetti::Draw(UiBatch& batch, const UiRect& rect, float scale) {
  if (!playing()) return;
  // Opaque until the last half second: with duration 2.5, age 2.25 gives a fade of 0.5.
  const float fade = math::Clamp01((duration - age_) / 0.5f);
  const float s = pieceSize * scale * 0.5f;
  const Vector2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (const Piece& p : pieces_) {
    const Vector2 c = rect.min + p.position * rect.size();
    // Tumbling paper: one side shrinks as it turns.
    const Vector2 ax(std::cos(p.angle) * s, std::sin(p.angle) * s);
    const Vector2 ay(-ax.y * 0.6f * std::abs(std::cos(p.angle * 1.7f)), ax.x * 0.6f);
    const Vector2 q[4] = {c - ax - ay, c + ax - ay, c + ax + ay, c - ax + ay};
    batch.Corners(q, uv, Color(Vector3(p.color), p.color.a * fade * color.a));
  }
}

}  // namespace engine
