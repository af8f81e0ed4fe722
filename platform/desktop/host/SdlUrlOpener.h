// SdlUrlOpener: the window build's page opener, through SDL's system URL opener.
#pragma once

#include "engine/web/UrlOpener.h"

namespace platform {

class SdlUrlOpener : public engine::UrlOpener {
public:
    bool Open(const std::string& url) override;
};

}  // namespace platform
