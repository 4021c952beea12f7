#pragma once
// A shared library opened when first wanted rather than when the program starts: SDL and
// libcurl each pull in dozens of others, which a headless run that never opens a window or
// posts would pay for at start-up. The handle stays open for the rest of the process.
#include <string>

namespace engine {

class SharedLibrary {
 public:
  // `needs` says which version the functions come from, for the message when one is missing.
  SharedLibrary(const char* file, const char* needs);

  // Points `fn` at the library's `name`; a missing function leaves it null and the first
  // one missing is named in error().
  template <class Fn>
  void Bind(Fn*& fn, const char* name) {
    fn = reinterpret_cast<Fn*>(Symbol(name));
  }

  bool ok() const { return error_.empty(); }
  // Why the library or one of its functions could not be had; empty when all went well.
  const std::string& error() const { return error_; }

 private:
  void* Symbol(const char* name);

  std::string file_;
  std::string needs_;
  void* handle_ = nullptr;
  std::string error_;
};

}  // namespace engine
