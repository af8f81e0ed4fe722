// PackageFileReader: a FileReader over files held in memory, as a phone's package holds its assets:
// the tests install it to show that nothing they load is read from the file system. Paths are matched
// after normalising ("fonts/../fonts/a.ttc" is "fonts/a.ttc"); every request is recorded.
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/FileReader.h"

namespace testing_support {

class PackageFileReader final : public engine::FileReader {
public:
    void Add(const std::filesystem::path& path, std::string bytes) { files_[Key(path)] = std::move(bytes); }
    void Remove(const std::filesystem::path& path) { files_.erase(Key(path)); }

    // Every file under `folder` on disk, under `prefix` here (the test's way of packing a package).
    void AddFolder(const std::filesystem::path& folder, const std::filesystem::path& prefix) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            Add(prefix / std::filesystem::relative(entry.path(), folder), bytes.str());
        }
    }

    bool Read(const std::filesystem::path& path, std::string& out, std::string* error,
              std::size_t maxBytes = kMaxBytes) const override {
        std::lock_guard lock(mutex_);
        const std::string key = Key(path);
        requests_.push_back(key);
        const auto it = files_.find(key);
        if (it == files_.end()) {
            misses_.push_back(key);
            if (error) *error = "cannot open '" + path.string() + "': not in the package";
            return false;
        }
        if (it->second.size() > maxBytes) {
            if (error)
                *error = "cannot read '" + path.string() + "': longer than " + std::to_string(maxBytes) + " bytes";
            return false;
        }
        out = it->second;
        return true;
    }

    std::vector<std::string> requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    std::vector<std::string> misses() const {
        std::lock_guard lock(mutex_);
        return misses_;
    }
    bool WasRead(const std::string& path) const {
        std::lock_guard lock(mutex_);
        for (const auto& r : requests_)
            if (r == path && files_.count(r) != 0) return true;
        return false;
    }

private:
    static std::string Key(const std::filesystem::path& path) { return path.lexically_normal().generic_string(); }

    std::map<std::string, std::string> files_;
    mutable std::mutex mutex_;
    mutable std::vector<std::string> requests_;
    mutable std::vector<std::string> misses_;
};

}  // namespace testing_support
