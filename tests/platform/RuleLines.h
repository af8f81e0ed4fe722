// The faults a source-tree rule finds, one to a line, for a test's failure message.
#pragma once

#include <string>
#include <vector>

inline std::string RuleLines(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines) all += "\n  " + l;
    return all;
}
