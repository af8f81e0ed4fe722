// Which game folder may call which: the table in docs/architecture.md ("Which game folder calls
// which, and why") is the one list of allowed pairs, and an include from one game folder into
// another that the table does not name is a fault. Checked over the real tree and over a fixture
// tree with one include of each kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "RuleLines.h"

namespace {

namespace fs = std::filesystem;

const char* const kHeading = "## Which game folder calls which, and why";
const char* const kEvery = "every area";

std::string Trim(const std::string& text) {
    const size_t from = text.find_first_not_of(" \t");
    if (from == std::string::npos) return {};
    return text.substr(from, text.find_last_not_of(" \t") - from + 1);
}

std::vector<std::string> Cells(const std::string& row) {
    std::vector<std::string> cells;
    std::stringstream in(row);
    std::string cell;
    std::getline(in, cell, '|');  // before the first bar
    while (std::getline(in, cell, '|')) cells.push_back(Trim(cell));
    if (!cells.empty() && cells.back().empty()) cells.pop_back();
    return cells;
}

// "economy, mining" or "every area" as folder names.
std::vector<std::string> Folders(const std::string& cell, const std::set<std::string>& all) {
    if (cell == kEvery) return {all.begin(), all.end()};
    std::vector<std::string> out;
    std::stringstream in(cell);
    std::string name;
    while (std::getline(in, name, ',')) out.push_back(Trim(name));
    return out;
}

struct Rules {
    std::set<std::pair<std::string, std::string>> allowed;  // (from, into)
    std::vector<std::string> problems;                      // of the table itself
};

// The table's rows under the heading, up to the next heading; `all` is the game's folders.
Rules ReadTable(const fs::path& doc, const std::set<std::string>& all) {
    Rules rules;
    std::ifstream in(doc);
    if (!in) {
        rules.problems.push_back(doc.generic_string() + ": cannot be read");
        return rules;
    }
    std::string line;
    bool inSection = false;
    int rows = 0;
    while (std::getline(in, line)) {
        if (line.rfind("## ", 0) == 0) {
            inSection = line == kHeading;
            continue;
        }
        if (!inSection || line.rfind("|", 0) != 0) continue;
        const std::vector<std::string> cells = Cells(line);
        if (cells.size() != 3 || cells[0] == "from" || cells[0].find_first_not_of("-: ") == std::string::npos) continue;
        ++rows;
        if (cells[2].empty()) rules.problems.push_back("the row \"" + cells[0] + " | " + cells[1] + "\" gives no why");
        const auto from = Folders(cells[0], all);
        const auto into = Folders(cells[1], all);
        for (const auto& list : {from, into})
            for (const std::string& folder : list)
                if (!all.count(folder)) rules.problems.push_back("the table names \"" + folder + "\", no game folder");
        for (const std::string& f : from)
            for (const std::string& t : into)
                if (f != t) rules.allowed.insert({f, t});
    }
    if (rows == 0) rules.problems.push_back(doc.generic_string() + ": no table under \"" + kHeading + "\"");
    return rules;
}

// Every fault as "file: header (why)", sorted; `root` holds docs/architecture.md and game/.
std::vector<std::string> Violations(const fs::path& root) {
    std::set<std::string> folders;
    for (const auto& entry : fs::directory_iterator(root / "game"))
        if (entry.is_directory()) folders.insert(entry.path().filename().string());
    const Rules rules = ReadTable(root / "docs" / "architecture.md", folders);
    std::vector<std::string> found = rules.problems;
    static const std::regex include(R"(^\s*#\s*include\s*"game/([^/"]+)/[^"]+")");
    for (const auto& entry : fs::recursive_directory_iterator(root / "game")) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        const std::string file = fs::relative(entry.path(), root).generic_string();
        const std::string from = file.substr(5, file.find('/', 5) - 5);
        if (file.find('/', 5) == std::string::npos) continue;  // a file of game/ itself
        std::ifstream in(entry.path());
        std::string line;
        while (std::getline(in, line)) {
            std::smatch m;
            if (!std::regex_search(line, m, include)) continue;
            const std::string into = m[1].str();
            if (into == from || rules.allowed.count({from, into})) continue;
            const std::string header = line.substr(line.find('"') + 1, line.rfind('"') - line.find('"') - 1);
            found.push_back(file + ": " + header + " (" + from + " may not call " + into +
                            ": no row of the folder table allows it)");
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace

TEST(FolderRule, EveryIncludeBetweenGameFoldersIsOneTheDocsTableAllows) {
    const std::vector<std::string> found = Violations(DEEPISLE_SOURCE_DIR);
    EXPECT_TRUE(found.empty()) << "includes between game folders that docs/architecture.md does not allow:"
                               << RuleLines(found);
}

// A small tree with its own table: an allowed include, one against the table's direction, one the
// table never names, "every area" both ways, and a table naming a folder that does not exist.
TEST(FolderRule, NamesEveryIncludeAFixturesTableDoesNotAllow) {
    const std::vector<std::string> found =
        Violations(fs::path(DEEPISLE_SOURCE_DIR) / "tests" / "platform" / "folder_rule_fixture");
    const std::vector<std::string> expected = {
        "game/flow/Wrong.cpp: game/mining/LevelController.h (flow may not call mining: no row of the folder table "
        "allows it)",
        "game/mining/Wrong.h: game/presentation/Popups.h (mining may not call presentation: no row of the folder "
        "table allows it)",
        "the table names \"shops\", no game folder",
    };
    EXPECT_EQ(found, expected) << RuleLines(found);
}
