/*
 * Counts a click and passes it on; the counter rises before onClick runs, so listeners already
 * read the new total.
 */
#include "engine/ui/button.hpp"

#include "engine/core/field_io.hpp"

namespace engine {

ENGINE_REFLECT(Button, "Button") {
  type.base<Component>()
      .ENGINE_FIELD(onClick)
      .ENGINE_FIELD(interactable)
      .ENGINE_METHOD(Click);
}

void Button::Click() {
  if (!interactable) return;
  ++clicks_;
  onClick.Invoke();
}

}  // namespace engine
