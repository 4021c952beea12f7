#pragma once
// An option check that reads as plain words: CLI11's own range checks quote their bounds as
// doubles, so "--level 0" was answered with a 309-digit upper bound.
#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <cstdint>
#include <string>

namespace app {

// A whole number of at least `least`.
inline CLI::Validator WholeNumberFrom(std::int64_t least) {
  return CLI::Validator(
      [least](std::string& text) -> std::string {
        std::int64_t value = 0;
        if (!CLI::detail::lexical_cast(text, value))
          return fmt::format("expected a whole number from {} up, found \"{}\"", least, text);
        if (value < least) return fmt::format("expected a whole number from {} up, found {}", least, value);
        return {};
      },
      fmt::format("from {} up", least));
}

}  // namespace app
