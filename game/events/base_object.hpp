#pragma once
// Roots of the event architecture: the asset base, the component base, and the stack-trace
// debugging interface whose entries are never made at run time.
#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/asset.hpp"
#include "engine/core/component.hpp"

namespace Relayworks {

// A designer's note on an asset or component; nothing reads it.
struct DeveloperDescription {
  std::string _description;
};

struct StackTraceEntry {
  int _id = 0;
  int _frameCount = 0;
  std::string _stackTrace;
  std::string _value;
  bool _constructedWithValue = false;
};

class IStackTraceObject {
 public:
  virtual ~IStackTraceObject() = default;
  virtual const std::vector<StackTraceEntry>& StackTraces() const = 0;
  virtual void AddStackTrace() = 0;
  virtual void AddStackTrace(const std::any& value) = 0;
};

class RelaykitBaseObject : public engine::Asset {
 public:
  DeveloperDescription DeveloperDescription_;
  virtual std::string ToString() const { return name(); }
};

class RelaykitBaseBehaviour : public engine::Component {
 public:
  DeveloperDescription DeveloperDescription_;
};

}  // namespace Relayworks
