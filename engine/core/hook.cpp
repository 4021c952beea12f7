#include "engine/core/hook.hpp"

namespace engine {

void HookBase::InvokePersistent(const Value& dynamic) const {
  if (persistent_.empty()) return;
  // Copy: a call may rewire this very hook.
  const auto calls = persistent_;
  for (const auto& call : calls) {
    Object* target = call.target.get();
    if (!target || !call.method) continue;
    void* self = call.targetType->cast ? call.targetType->cast(target) : nullptr;
    if (!self) continue;
    call.method->invoke(self, call.hasConstant ? call.constant : dynamic);
  }
}

}  // namespace engine
