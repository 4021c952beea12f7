#include "engine/core/hook.hpp"

namespace engine {

void HookBase::InvokePersistent(const Value& dynamic) const {
  // By index, re-reading the list each time: a call may rewire this very hook. Calls
  // added during the walk wait for the next invoke.
  const std::size_t n = persistent_.size();
  for (std::size_t i = 0; i < n && i < persistent_.size(); ++i) {
    const PersistentCall& call = persistent_[i];
    Object* target = call.target.get();
    if (!call.enabled || !target || !call.method) continue;
    void* self = call.targetType->cast ? call.targetType->cast(target) : nullptr;
    if (!self) continue;
    const MethodInfo* method = call.method;
    method->invoke(self, call.hasConstant ? call.constant : dynamic);
  }
}

}  // namespace engine
