/*
 * Reads JSON in stages: ReadJsonText loads the bytes, FirstTooDeep scans them for nesting, and
 * only then does json::parse build a tree. ReadJsonFile chains all of it, while ParseJsonText
 * serves callers that already hold the text. The functions share no state; Position and
 * LibraryMessage only shape the error text.
 */
#include "engine/core/json_file.hpp"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/core/load_context.hpp"

namespace engine {

using nlohmann::json;

// Counts brackets without parsing or recursion, so the depth of the text costs it no stack. With
// limit 2, "[[[1]]]" reaches depth 3 at i = 2 and the result is 2.
std::size_t FirstTooDeep(const std::string& text, int limit) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // Steps over the escaped character, so an escaped quote does not end the string and a
      // bracket after it is not counted.
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return i;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return std::string::npos;
}

namespace {

// "line 3, column 14" for a byte offset (counted from 0).
std::string Position(const std::string& text, std::size_t byte) {
  byte = std::min(byte, text.size());
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i < byte; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return fmt::format("line {}, column {}", line, column);
}

}  // namespace

std::string LibraryMessage(const std::exception& e) {
  // "[json.exception.parse_error.101] parse error at line 1, ..." without the bracketed id.
  std::string m = e.what();
  if (!m.empty() && m[0] == '[')
    if (const auto close = m.find("] "); close != std::string::npos) m.erase(0, close + 2);
  return m;
}

json ParseJsonText(const std::string& text, const std::string& where) {
  if (const std::size_t deep = FirstTooDeep(text, kMaxJsonDepth); deep != std::string::npos)
    throw ContentError::At(where, "/", fmt::format("arrays and objects nest deeper than {} levels ({}); expected at most {}",
                                                   kMaxJsonDepth, Position(text, deep), kMaxJsonDepth));
  // parse_error derives from json::exception, so its handler has to come first or the general one
  // would take malformed text too.
  try {
    return json::parse(text);
  } catch (const json::parse_error& e) {
    throw ContentError::At(where, "/", "malformed JSON: " + LibraryMessage(e));
  } catch (const json::exception& e) {
    // Out-of-range numbers (1e400) and the like: the text is JSON, the value is not usable.
    throw ContentError::At(where, "/",
                           fmt::format("unusable JSON value: {}; expected numbers that fit a double", LibraryMessage(e)));
  }
}

json ReadJsonFile(const std::filesystem::path& file) { return ParseJsonText(ReadJsonText(file), file.string()); }

std::string ReadJsonText(const std::filesystem::path& file) {
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec))
    throw ContentError::At(file.string(), "/", "is a folder; expected a JSON file");
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    // Saved at once, because the exists() call below may overwrite errno.
    const int err = errno;
    if (!std::filesystem::exists(file, ec))
      throw ContentError::At(file.string(), "/", "file not found");
    throw ContentError::At(file.string(), "/", fmt::format("cannot read the file ({})", std::strerror(err)));
  }
  std::ostringstream buffer;
  buffer << in.rdbuf();
  if (in.bad()) throw ContentError::At(file.string(), "/", "reading the file failed");
  return std::move(buffer).str();
}

}  // namespace engine
