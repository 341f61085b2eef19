// The help page: every internal link lands on a section, every topic the
// editor opens exists, and the page needs nothing beside itself.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "editor/HelpTopics.h"
#include "tests/support/TestSupport.h"

namespace {

const std::regex kId(R"re(\sid="([^"]*)")re");

std::vector<std::string> allMatches(const std::string& text, const std::regex& pattern) {
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator();
         ++it)
        found.push_back((*it)[1].str());
    return found;
}

std::set<std::string> matches(const std::string& text, const std::regex& pattern) {
    const std::vector<std::string> found = allMatches(text, pattern);
    return {found.begin(), found.end()};
}

class HelpFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        page = testsupport::readFile(LORIKEET_HELP_FILE);
        ASSERT_FALSE(page.empty());
        ids = matches(page, kId);
    }
    std::string page;
    std::set<std::string> ids;
};

}  // namespace

TEST_F(HelpFileTest, EveryInternalLinkResolves) {
    const std::set<std::string> links = matches(page, std::regex(R"re(href="#([^"]*)")re"));
    EXPECT_GT(links.size(), 20u);
    for (const std::string& link : links) EXPECT_TRUE(ids.count(link)) << "#" << link;
}

TEST_F(HelpFileTest, EveryTopicTheEditorOpensExists) {
    EXPECT_TRUE(ids.count(editor::help::kContents.anchor));
    for (const editor::help::Topic& topic : editor::help::kTopics) {
        // A whole section, not a place inside one.
        EXPECT_NE(page.find(std::string("<section id=\"") + topic.anchor + "\""), std::string::npos)
            << topic.caption;
    }
}

TEST_F(HelpFileTest, SelfContained) {
    for (const char* outside : {"<link", "<script", " src=", "url(", "@import"})
        EXPECT_EQ(page.find(outside), std::string::npos) << outside;
    // Ids are unique, so each link has one place to go.
    EXPECT_EQ(allMatches(page, kId).size(), ids.size());
}
