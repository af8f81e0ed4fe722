// RealNameFiller: types a given name and ID number into the real-name form when it shows and
// presses submit, and presses the limit notice's only button a moment after it shows, as a player
// would (--real-name). For headless runs and the compliance scenarios.
#pragma once

#include <string>

#include "engine/core/Runtime.h"

namespace deepisle {

class RealNameFiller : public engine::RuntimeModule {
public:
    int Order() const override { return -800; }  // after input, before the UI reads its pointer
    void BeginFrame() override;
    // "NAME,NUMBER" (or a space or a colon before the number).
    void SetIdentity(const std::string& nameAndNumber);
    // The same split; false unless both a name and a well-formed ID number are there.
    static bool Split(const std::string& nameAndNumber, std::string& name, std::string& number);

    static constexpr double kNoticeReadSeconds = 2.0;

private:
    std::string name_, number_;
    bool submitted_ = false;
    double noticeSince_ = -1;
};

}  // namespace deepisle
