// The docs' generated parts stand between marker comments: what is between them is
// replaced and everything else kept; a page without its markers is an error that names the
// page and the markers, never a page written without the table.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/load_context.hpp"
#include "tools/report/level_docs.hpp"

namespace report {
namespace {

TEST(LevelDocs, ReplacesBetweenTheMarkersAndRefusesAPageWithoutThem) {
  struct Case {
    const char* page;
    const char* result;  // null: refused
  };
  const Case cases[] = {
      {"intro\n<!-- begin level table -->\nold\nrows\n<!-- end level table -->\nafter\n",
       "intro\n<!-- begin level table -->\nNEW\n<!-- end level table -->\nafter\n"},
      {"<!-- begin level table -->\n<!-- end level table -->", "<!-- begin level table -->\nNEW\n<!-- end level table -->"},
      {"intro\n<!-- begin level table -->\nold\n", nullptr},
      {"<!-- end level table -->\n<!-- begin level table -->\n", nullptr},
      {"no markers at all\n", nullptr},
  };
  for (const Case& c : cases) {
    try {
      const std::string out = ReplaceBetween(c.page, kTableMarker, "NEW\n", "docs/levels.md");
      ASSERT_NE(c.result, nullptr) << c.page << " gave " << out;
      EXPECT_EQ(out, c.result);
    } catch (const engine::ContentError& e) {
      EXPECT_EQ(c.result, nullptr) << c.page << ": " << e.what();
      const std::string why = e.what();
      EXPECT_NE(why.find("docs/levels.md"), std::string::npos) << why;
      EXPECT_NE(why.find("<!-- begin level table -->"), std::string::npos) << why;
    }
  }
}

}  // namespace
}  // namespace report
