#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

struct TypeInfo;

// Base of everything the engine owns and hands out by weak handle: scene objects,
// components and shared assets. The life token expires when the object is destroyed.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& name() const { return name_; }
  virtual void set_name(std::string name) { name_ = std::move(name); }
  std::uint64_t instance_id() const { return instanceId_; }

  // Type of this object in the reflection registry (null for unregistered types).
  virtual const TypeInfo* type_info() const;

  const std::shared_ptr<const bool>& life_token() const { return life_; }

 protected:
  std::string name_;

 private:
  std::shared_ptr<const bool> life_;
  std::uint64_t instanceId_;
};

}  // namespace engine
