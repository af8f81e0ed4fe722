// UrlOpener: opens a web page in the system browser. Process-wide; the window build installs the
// system's opener, headless runs and tests keep the recording one (nothing is opened).
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // Only https pages are handed on; false when refused or the system could not open it.
    virtual bool Open(const std::string& url) = 0;

    static UrlOpener& Current();
    // Null puts the recording opener back.
    static void Install(std::shared_ptr<UrlOpener> opener);
    // Whether a page may be opened at all (https with a host).
    static bool IsOpenable(const std::string& url);
};

// Keeps every URL it was asked to open.
class RecordingUrlOpener : public UrlOpener {
public:
    bool Open(const std::string& url) override;
    std::vector<std::string> opened;
};

}  // namespace engine
