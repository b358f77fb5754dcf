// The project's version (CMakeLists.txt's project()) where a file writes it itself instead of taking it from the
// build: the window's caption, as the design writes it, and the newest entry of each release history the packages
// carry. A version bumped in CMakeLists.txt alone fails here until these follow. And where the build writes it: the
// manual page as built.
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>

#include "window_design.h"
#include "window_test_text.h"

namespace {

const std::string ProjectVersion = LUNAR_PROJECT_VERSION;

TEST(ProjectVersion, IsTheVersionTheWindowCaptionShows) {
    // The design's caption: the product's name, the version and a space.
    const std::u16string version(ProjectVersion.begin(), ProjectVersion.end());
    const std::u16string ending = u" " + version + u" ";
    const std::u16string_view caption = window_design::WindowCaption;
    EXPECT_TRUE(caption.size() > ending.size() && caption.ends_with(ending))
        << "the caption \"" << window_test_text::Utf8(caption) << "\" does not end in the version " << ProjectVersion
        << " and a space";
}

// A release history and how its newest entry names its version: the first match in the file.
struct History {
    const char* name;
    const char* path;
    const char* newestVersion;  // a pattern whose first group is the version
};

// A failure names the history, not its bytes.
void PrintTo(const History& history, std::ostream* out) {
    *out << history.name;
}

class ReleaseHistory : public testing::TestWithParam<History> {};

TEST_P(ReleaseHistory, NewestEntryIsTheProjectsVersion) {
    const History& history = GetParam();
    std::ifstream file(history.path, std::ios::binary);
    ASSERT_TRUE(file) << "cannot read " << history.path;
    std::ostringstream text;
    text << file.rdbuf();
    const std::string content = text.str();
    std::smatch newest;
    ASSERT_TRUE(std::regex_search(content, newest, std::regex(history.newestVersion)))
        << history.path << " names no release";
    EXPECT_EQ(newest[1].str(), ProjectVersion) << "the newest release in " << history.path;
}

// Debian's changelogs start with the newest entry, "package (version-revision) ..."; AppStream lists the releases
// newest first.
const History Histories[] = {
    {"ProgramsChangelog", LUNAR_PROGRAM_CHANGELOG, R"(^[a-z0-9.+-]+ \(([^)-]+)-[^)]*\))"},
    {"LibrarysChangelog", LUNAR_LIBRARY_CHANGELOG, R"(^[a-z0-9.+-]+ \(([^)-]+)-[^)]*\))"},
    {"Metainfo", LUNAR_METAINFO, R"re(<release\s+version="([^"]+)")re"},
};

// The manual page's header line, .TH, gives the page's name, section and date, then what its footer shows: the
// package and its version, "lunar-converter 1.0".
TEST(ProjectVersion, IsTheVersionTheManualPagesFooterShows) {
    std::ifstream file(LUNAR_MANUAL_PAGE, std::ios::binary);
    ASSERT_TRUE(file) << "cannot read " << LUNAR_MANUAL_PAGE;
    std::string line;
    while (std::getline(file, line) && !line.starts_with(".TH ")) {
    }
    std::smatch header;
    ASSERT_TRUE(std::regex_match(line, header, std::regex(R"re(\.TH +\S+ +\S+ +"[^"]*" +"([^"]*)".*)re")))
        << "no header line in " << LUNAR_MANUAL_PAGE << ": " << line;
    EXPECT_EQ(header[1].str(), "lunar-converter " + ProjectVersion);
}

INSTANTIATE_TEST_SUITE_P(ProjectVersion, ReleaseHistory, testing::ValuesIn(Histories),
                         [](const testing::TestParamInfo<History>& info) { return std::string(info.param.name); });

}  // namespace
