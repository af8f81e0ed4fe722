/*
 * Keeps one list of build and check functions keyed by section name and hands out sorted copies of
 * it.
 */
#include "game/level/IslandParts.h"

#include <algorithm>

namespace game {

namespace {
// A function-local static is created on first use, so registering during static initialisation
// works in any order.
std::vector<IslandParts::Entry>& Registry() {
    static std::vector<IslandParts::Entry> entries;
    return entries;
}
}  // namespace

void IslandParts::Register(const std::string& section, int order, BuildFn build, CheckFn check, bool alwaysRun) {
    auto& entries = Registry();
    Entry entry{section, order, std::move(build), std::move(check), alwaysRun};
    for (auto& e : entries)
        if (e.section == section) {
            // Replacing in place keeps section names unique, which makes the sort below a total
            // order.
            e = std::move(entry);
            return;
        }
    entries.push_back(std::move(entry));
}

void IslandParts::Clear() { Registry().clear(); }

std::vector<IslandParts::Entry> IslandParts::Ordered() {
    // Sorting a copy lets a running part register others without disturbing the caller's loop.
    std::vector<Entry> out = Registry();
    std::sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) {
        return a.order != b.order ? a.order < b.order : a.section < b.section;
    });
    return out;
}

bool IslandParts::Has(const std::string& section) {
    for (const auto& e : Registry())
        if (e.section == section) return true;
    return false;
}

}  // namespace game
