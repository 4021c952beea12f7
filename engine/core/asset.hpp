#pragma once
#include <string>

#include "engine/core/object.hpp"

namespace engine {

// A shared data asset, loaded once per run from content/ by id when first referenced.
// It outlives every scene. OnEnable runs right after its fields are loaded.
class Asset : public Object {
 public:
  const std::string& asset_id() const { return assetId_; }
  void set_asset_id(std::string id) { assetId_ = std::move(id); }

  virtual void OnEnable() {}
  virtual void OnDisable() {}

 private:
  std::string assetId_;
};

}  // namespace engine
