// HttpErr: the short log hints of the HTTP task layer, one per layer. Main loop only.
// Answers of tasks marked quiet (they may echo personal data) are never written to the log.
#pragma once

#include <string>

namespace game {

class HttpTaskBask;

class HttpErr {
public:
    // No network, or less than a second left of the timeout, or the web layer's own timeout text:
    // the hint goes to the log and the failure counts as a timeout.
    bool IsTimeOut(float consumeTime, int timeout, const std::string& err);
    void Hint(const std::string& text);
    // The answer's text.
    void Err(const HttpTaskBask& task);
    // The text under "error" -> "message" of the answer, if there is one.
    void ErrHint(const HttpTaskBask& task);
};

}  // namespace game
