#pragma once
// A burst of coloured paper: Play() throws `count` pieces up from the bottom of the rect;
// they tumble, fall and fade over `duration` seconds of unscaled time.
#include <vector>

#include "engine/ui/canvas.hpp"

namespace engine {

class Confetti : public Graphic {
 public:
  int count = 90;
  float duration = 2.5f;
  float pieceSize = 22.0f;  // reference pixels
  bool playOnStart = false;

  void Start() override;
  void Update() override;
  void Play();
  bool playing() const { return age_ < duration && !pieces_.empty(); }
  void Draw(UiBatch& batch, const UiRect& rect, float scale) override;

 private:
  struct Piece {
    Vector2 position;  // 0..1 of the rect
    Vector2 velocity;  // rect sizes per second
    float angle, spin;
    Color color;
  };
  std::vector<Piece> pieces_;
  float age_ = 1e9f;
};

}  // namespace engine
