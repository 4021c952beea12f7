#pragma once
// Contact notifications of one scene object as streams: each report is delivered to every
// subscriber; the streams complete when the object is destroyed.
#include "engine/core/component.hpp"
#include "engine/physics/collision.hpp"
#include "engine/rx/subject.hpp"

namespace engine {

class GameObject;

rx::Observable<Collider*> OnTriggerEnterAsObservable(GameObject& go);
rx::Observable<Collider*> OnTriggerExitAsObservable(GameObject& go);
rx::Observable<Collision> OnCollisionEnterAsObservable(GameObject& go);
rx::Observable<Collision> OnCollisionExitAsObservable(GameObject& go);

// Added to an object on first use by the functions above.
class ContactStreams : public Component {
 public:
  static ContactStreams& On(GameObject& go);

  rx::Subject<Collider*> triggerEnter, triggerExit;
  rx::Subject<Collision> collisionEnter, collisionExit;

  void OnTriggerEnter(Collider& other) override { triggerEnter.OnNext(&other); }
  void OnTriggerExit(Collider& other) override { triggerExit.OnNext(&other); }
  void OnCollisionEnter(const Collision& c) override { collisionEnter.OnNext(c); }
  void OnCollisionExit(const Collision& c) override { collisionExit.OnNext(c); }
  void OnDestroy() override;
};

}  // namespace engine
