/*
 * Republishes an object's trigger and collision hooks as streams. The four free functions find or
 * add the one ContactStreams component through On, so callers for the same object share its
 * subjects, and even asking for a stream can change the object's component list.
 */
#include "engine/physics/contact_streams.hpp"

#include "engine/core/game_object.hpp"

namespace engine {

ContactStreams& ContactStreams::On(GameObject& go) {
  if (auto* s = go.GetComponent<ContactStreams>()) return *s;
  return *go.AddComponent<ContactStreams>();
}

void ContactStreams::OnDestroy() {
  // Completes all four subjects, so subscribers learn that no more reports will come.
  triggerEnter.OnCompleted();
  triggerExit.OnCompleted();
  collisionEnter.OnCompleted();
  collisionExit.OnCompleted();
}

rx::Observable<Collider*> OnTriggerEnterAsObservable(GameObject& go) { return ContactStreams::On(go).triggerEnter.AsObservable(); }
rx::Observable<Collider*> OnTriggerExitAsObservable(GameObject& go) { return ContactStreams::On(go).triggerExit.AsObservable(); }
rx::Observable<Collision> OnCollisionEnterAsObservable(GameObject& go) {
  return ContactStreams::On(go).collisionEnter.AsObservable();
}
rx::Observable<Collision> OnCollisionExitAsObservable(GameObject& go) {
  return ContactStreams::On(go).collisionExit.AsObservable();
}

}  // namespace engine
