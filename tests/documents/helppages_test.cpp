// The help pages: every page the program can open is in the repository's data/Help, every link
// and anchor in every page resolves there, and opening a page reports a missing one by name.
#include "documents/helppages.h"

#include "support/recordingplatform.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace statrix {
namespace {

namespace fs = std::filesystem;

// Points into the source tree through the build's STATRIX_SOURCE_DIR, so the tests that read this
// folder check the pages kept there and not an installed copy.
const fs::path kHelpFolder = fs::path(STATRIX_SOURCE_DIR) / "data" / "Help";

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string and no error.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// An attribute value as the browser reads it: character references, then percent escapes.
std::string DecodeLink(std::string text) {
    const std::pair<const char*, const char*> entities[] = {
        {"&amp;", "&"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&lt;", "<"}, {"&gt;", ">"}};
    // The search resumes one past the character just put in, so a replacement is not matched again
    // in the same pass and the loop ends: "a&amp;b" becomes "a&b" and the next search starts at
    // "b".
    for (const auto& [entity, character] : entities)
        for (std::size_t at = text.find(entity); at != std::string::npos;
             at = text.find(entity, at + 1))
            text.replace(at, std::string(entity).size(), character);
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Needs two characters after the percent sign; one nearer the end is copied as it stands.
        // In "a%20b" the sign is at 1, "20" read as hex gives a space, and i moves to 3 so that
        // the loop goes on at "b". Each escape yields one byte, so a UTF-8 letter is put together
        // from several.
        if (text[i] == '%' && i + 2 < text.size()) {
            decoded += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

std::vector<std::string> AttributeValues(const std::string& html, const std::string& names) {
    // `names` is an alternation such as "id|name"; its group does not capture, which leaves the
    // value as group 1. The leading whitespace keeps "data-id" from matching "id". Only values in
    // double quotes are found.
    const std::regex attribute("\\s(?:" + names + ")\\s*=\\s*\"([^\"]*)\"", std::regex::icase);
    std::vector<std::string> values;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), attribute);
         it != std::sregex_iterator(); ++it)
        values.push_back((*it)[1].str());
    return values;
}

// Every file of data/Help with its text and the anchors (id and name attributes) it defines.
struct HelpFolder {
    std::map<std::string, std::string> text;
    // A file that defines no anchor has no entry here, so look it up with contains() before at().
    std::map<std::string, std::set<std::string>> anchors;

    HelpFolder() {
        // Does not descend into subfolders, and throws if the folder does not exist.
        for (const fs::directory_entry& entry : fs::directory_iterator(kHelpFolder)) {
            const std::string name = entry.path().filename().string();
            text[name] = ReadFile(entry.path());
            for (const std::string& id : AttributeValues(text[name], "id|name"))
                anchors[name].insert(id);
        }
    }
};

TEST(HelpPages, EveryPageTheProgramOpensIsInTheRepository) {
    ASSERT_TRUE(fs::is_directory(kHelpFolder)) << kHelpFolder;
    std::set<std::string> files;
    for (HelpPage page : AllHelpPages()) {
        const std::string file = HelpPageFile(page);
        // insert() reports false for a name already in the set, that is, when two pages share one
        // file.
        EXPECT_TRUE(files.insert(file).second) << "two pages named " << file;
        EXPECT_TRUE(fs::is_regular_file(kHelpFolder / file)) << file;
        EXPECT_EQ(HelpPagePath("/opt/statrix/", page), "/opt/statrix/Help/" + file);
    }
    EXPECT_EQ(std::string(HelpPageFile(HelpPage::Support)), "Support.html");
    EXPECT_EQ(std::string(HelpPageFile(HelpPage::Weibayes)), "Weibayes.html");
}

TEST(HelpPages, EveryLinkAndAnchorResolvesAndNothingComesFromOutside) {
    const HelpFolder folder;
    int links = 0;
    for (const auto& [page, html] : folder.text) {
        // Other files, such as the style sheet, are loaded only as possible link targets.
        if (!page.ends_with(".html")) continue;
        EXPECT_EQ(html.find("<script"), std::string::npos) << page;
        EXPECT_NE(html.find("href=\"help.css\""), std::string::npos) << page << " has no style";
        for (const std::string& raw : AttributeValues(html, "href|src")) {
            const std::string link = DecodeLink(raw);
            SCOPED_TRACE(page + ": " + raw);
            ++links;
            // A link with a scheme ("https:", "mailto:") has a colon. The check runs on the
            // decoded link, so an escaped colon counts too.
            ASSERT_EQ(link.find(':'), std::string::npos) << "links only to pages beside it";
            // "//host/page" has no colon but would still leave the folder.
            ASSERT_FALSE(link.starts_with("//"));
            const std::size_t hash = link.find('#');
            const std::string file = hash == std::string::npos ? link : link.substr(0, hash);
            // A link such as "#top" has no file part and means the page it stands on.
            const std::string target = file.empty() ? page : file;
            ASSERT_TRUE(folder.text.contains(target)) << "no file " << target;
            if (hash != std::string::npos) {
                const std::string anchor = link.substr(hash + 1);
                EXPECT_TRUE(folder.anchors.contains(target) &&
                            folder.anchors.at(target).contains(anchor))
                    << "no anchor " << anchor << " in " << target;
            }
        }
    }
    // Without this the test would pass on an empty folder or if the pattern matched nothing.
    EXPECT_GT(links, 0);
}

TEST(HelpPages, TheContentsPageLinksEveryPage) {
    const HelpFolder folder;
    std::set<std::string> linked;
    for (const std::string& raw : AttributeValues(folder.text.at("Support.html"), "href")) {
        const std::string link = DecodeLink(raw);
        // With no "#", find() gives npos and the whole link is kept.
        linked.insert(link.substr(0, link.find('#')));
    }
    // Goes through the files of the folder, not AllHelpPages(), so a page the program never opens
    // must be listed too.
    for (const auto& [file, html] : folder.text) {
        if (file.ends_with(".html") && file != "Support.html") {
            EXPECT_TRUE(linked.contains(file)) << file << " is not in the contents";
        }
    }
}

TEST(HelpPages, OpeningAPageHandsItToTheSystemOrNamesItInAMessage) {
    QTemporaryDir programFolder;
    ASSERT_TRUE(programFolder.isValid());
    const std::string folder = programFolder.path().toStdString() + "/";
    fs::create_directory(folder + "Help");
    // The temporary stream closes at the end of this statement, so the page is on disk before the
    // cases run. It is the only page created, which makes Weibayes the missing one.
    std::ofstream(HelpPagePath(folder, HelpPage::GaugeRR)) << "<html></html>";

    struct Case {
        const char* what;
        HelpPage page;
        bool systemOpens;
        bool opened;
        const char* messagePart; // empty: no message
    };
    const Case cases[] = {
        {"present", HelpPage::GaugeRR, true, true, ""},
        {"missing", HelpPage::Weibayes, true, false, "\"Weibayes.html\" is missing"},
        {"no program for HTML", HelpPage::GaugeRR, false, false, "opens the help page"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new recorder for each case, so the sizes checked below count that case alone.
        testing::RecordingPlatform services;
        services.shell.result = c.systemOpens;
        EXPECT_EQ(OpenHelpPage(services.platform, folder, c.page), c.opened);
        const std::string path = HelpPagePath(folder, c.page);
        // A missing file must be noticed before the shell is asked: this case has systemOpens true
        // and still expects no call.
        if (c.page == HelpPage::Weibayes) {
            EXPECT_TRUE(services.shell.opened.empty());
        } else {
            // The shell is asked once even where it then refuses.
            ASSERT_EQ(services.shell.opened.size(), 1u);
            EXPECT_EQ(services.shell.opened[0], path);
        }
        if (*c.messagePart == '\0') {
            EXPECT_TRUE(services.messages.shown.empty());
        } else {
            ASSERT_EQ(services.messages.shown.size(), 1u);
            const std::string& text = services.messages.shown[0].text;
            EXPECT_NE(text.find(c.messagePart), std::string::npos) << text;
            // The message must give the full path as well, not just the file name.
            EXPECT_NE(text.find(path), std::string::npos) << text;
        }
    }
}

} // namespace
} // namespace statrix
