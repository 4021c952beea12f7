/*
 * Damages content for a fuzzer and returns a short description of what was done. MutateJson
 * applies one to three changes to a parsed document, each made by MutateOnce on values collected
 * by Nodes, so the result is still a JSON document with wrong contents. MutateText works on the
 * bytes of a file instead and can leave text that does not parse. Every choice is drawn through
 * Below, so adding or reordering draws changes which damage follows from the same sequence. Code
 * that indexes with a draw relies on it being less than the argument, which is why empty
 * containers are turned away first.
 */
#include "tools/fuzz/content_mutator.hpp"

#include <fmt/format.h>

namespace fuzz {

using nlohmann::json;

namespace {

// Values that content has been seen to hold by mistake, and the edges of every kind.
json Nasty(std::size_t i) {
  // The default branch is the 28th value, so a new case needs this 28 raised together with the one
  // in MutateOnce.
  switch (i % 28) {
    case 0: return 1e308;
    case 1: return -1e308;
    // Fits a double but lies just past the largest float, about 3.4e38.
    case 2: return 3.5e38;
    case 3: return 99999999999LL;
    case 4: return -99999999999LL;
    case 5: return std::numeric_limits<std::uint64_t>::max();
    case 6: return std::numeric_limits<std::int64_t>::min();
    // One more than the largest 32-bit signed integer.
    case 7: return 2147483648LL;
    case 8: return -1;
    case 9: return 0;
    case 10: return 1e-300;
    case 11: return 0.5;
    case 12: return "";
    case 13: return "#zzzzzz";
    case 14: return "prefabs/Nope";
    case 15: return "assets/events/Steal";
    case 16: return nullptr;
    case 17: return true;
    case 18: return json::array();
    case 19: return json::object();
    case 20: return json::array({1e300, 0, 0});
    case 21: return json{{"prefab", "prefabs/Baby"}};
    case 22: return json::array({json::object()});
    case 23: return "../../etc/passwd";
    case 24: return 31;
    case 25: return 32;
    case 26: return std::string(4096, 'x');
    default: return -0.0;
  }
}

// Starts from an empty array and wraps it depth times: a depth of 2 gives [[[]]].
json Nested(int depth) {
  json j = json::array();
  for (int i = 0; i < depth; ++i) j = json::array({j});
  return j;
}

// Built from the leaf outwards, so the highest number is outermost: a depth of 2 gives n1 holding
// n0 holding leaf.
json ChildChain(int depth) {
  json j = {{"name", "leaf"}};
  for (int i = 0; i < depth; ++i) j = json{{"name", fmt::format("n{}", i)}, {"children", json::array({j})}};
  return j;
}

// The root object of a prefab document, or null.
json* PrefabRoot(json& doc) {
  if (!doc.is_object() || !doc.contains("root") || !doc["root"].is_object()) return nullptr;
  return &doc["root"];
}

}  // namespace

// Lists every value of the document breadth first, with the vector serving as both queue and
// result. The document itself comes first, so the list is never empty; {"a": [1, 2]} gives the
// object, the array, 1 and 2. The pointers lead into doc and may dangle once a value above them is
// replaced or a container changes.
std::vector<json*> Nodes(json& doc) {
  std::vector<json*> out{&doc};
  // Goes by index because push_back may move the vector's storage. The reference n stays good, as
  // it refers to the JSON value and not to the vector's slot.
  for (std::size_t i = 0; i < out.size(); ++i) {
    json& n = *out[i];
    if (n.is_object() || n.is_array())
      for (auto& child : n) out.push_back(&child);
  }
  return out;
}

// Makes at most one change. The nodes are collected anew on each call, since an earlier change may
// have freed values, and each branch returns right after its change. The chosen node can be the
// document's root, so the whole document may become a number or a string. A draw that does not
// suit the document changes nothing and says so.
std::string ContentMutator::MutateOnce(json& doc, const std::string& id, const std::vector<std::string>& prefabIds) {
  std::vector<json*> nodes = Nodes(doc);
  json& node = *nodes[Below(nodes.size())];
  switch (Below(9)) {
    case 0:
    case 1: {
      const std::size_t k = Below(28);
      node = Nasty(k);
      // The description is cut to 60 characters because one of the values is a string of 4096.
      return fmt::format("a value set to {}", Nasty(k).dump().substr(0, 60));
    }
    case 2: {
      std::vector<json*> objects;
      for (json* n : nodes)
        if (n->is_object() && !n->empty()) objects.push_back(n);
      if (objects.empty()) return "nothing to remove";
      json& o = *objects[Below(objects.size())];
      auto it = o.begin();
      std::advance(it, static_cast<long>(Below(o.size())));
      // Copied out before the erase, which invalidates the iterator.
      const std::string key = it.key();
      if (Below(2) == 0) {
        o.erase(key);
        return fmt::format("key \"{}\" removed", key);
      }
      o[key] = nullptr;
      return fmt::format("key \"{}\" set to null", key);
    }
    case 3: {
      // Taken by value because the source may contain the target or lie inside it. The size limit
      // below keeps repeated copies of large parts from blowing the document up.
      const json copy = *nodes[Below(nodes.size())];
      if (copy.dump().size() > 20000) return "copy too large, skipped";
      node = copy;
      return "a value replaced by another value of the file";
    }
    case 4: {
      std::vector<json*> arrays;
      for (json* n : nodes)
        if (n->is_array() && !n->empty()) arrays.push_back(n);
      if (arrays.empty()) return "no array";
      json& a = *arrays[Below(arrays.size())];
      const std::size_t i = Below(a.size());
      if (Below(2) == 0) {
        a.push_back(a[i]);
        return "an array element doubled";
      }
      a.erase(i);
      return "an array element removed";
    }
    case 5: {
      json* root = PrefabRoot(doc);
      if (!root) return "not a prefab";
      // By default the prefab is made to hold itself, a cycle the loader has to cope with. About
      // half the time another id from the list is tried, when there is one.
      std::string other = id;
      if (!prefabIds.empty() && Below(2) == 0) other = prefabIds[Below(prefabIds.size())];
      (*root)["children"] = json::array({json{{"prefab", other}}});
      return fmt::format("the prefab holds an instance of {}", other);
    }
    case 6: {
      // Past the reader's limit, but not so deep that writing the file out (a recursive
      // dump) overflows the fuzzer's own stack under the sanitizers.
      const int depth = Below(2) == 0 ? 120 : 400;
      node = Nested(depth);
      return fmt::format("a value nested {} arrays deep", depth);
    }
    case 7: {
      // Gives a depth from 20 to 59. The chain replaces any children the object already had.
      const int depth = static_cast<int>(20 + Below(40));
      if (!node.is_object()) return "not an object";
      node["children"] = json::array({ChildChain(depth)});
      return fmt::format("an object given a chain of {} children", depth);
    }
    default: {
      if (!node.is_string()) return "not a string";
      node = node.get<std::string>() + (Below(2) == 0 ? "x" : "/");
      return "a name or id changed";
    }
  }
}

std::string ContentMutator::MutateJson(json& doc, const std::string& id, const std::vector<std::string>& prefabIds) {
  std::string what;
  const std::size_t n = 1 + Below(3);
  // Each change works on the result of the one before, so a later one may overwrite an earlier one
  // that is still named in the description.
  for (std::size_t i = 0; i < n; ++i) what += (what.empty() ? "" : "; ") + MutateOnce(doc, id, prefabIds);
  return what;
}

std::string ContentMutator::MutateText(std::string& text) {
  if (text.empty()) return "empty";
  switch (Below(3)) {
    case 0: {
      // Always less than the length, so at least one byte goes; a draw of 0 leaves an empty text.
      const std::size_t at = Below(text.size());
      text.resize(at);
      return fmt::format("cut short at byte {}", at);
    }
    case 1: {
      const std::size_t at = Below(text.size());
      text[at] = static_cast<char>(Below(256));
      return fmt::format("byte {} changed", at);
    }
    default: {
      // Looks for a digit at up to 20 random places, so that the number usually lands inside
      // another one. Before the 5 of "x": 5 it gives 1e4005, far past the largest double of about
      // 1.8e308. If no digit turns up, the number goes at the end of the text.
      for (std::size_t tries = 0; tries < 20; ++tries) {
        const std::size_t at = Below(text.size());
        if (text[at] >= '0' && text[at] <= '9') {
          text.insert(at, "1e400");
          return fmt::format("1e400 written at byte {}", at);
        }
      }
      text += "1e400";
      return "1e400 added at the end";
    }
  }
}

}  // namespace fuzz
