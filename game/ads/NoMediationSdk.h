// NoMediationSdk: what AdvMsg works over until the app installs the platform's mediation SDK:
// nothing loads and nothing is ever ready, so every advert is skipped as unfilled. The first load
// says so in the log, so a build that forgot the SDK shows it.
#pragma once

#include "game/ads/IMediationSdk.h"

namespace game {

class NoMediationSdk : public IMediationSdk {
public:
    void SetListener(AdvKind, std::shared_ptr<IMediationListener>) override {}
    void Load(AdvKind kind, const std::string& placement, const std::map<std::string, std::string>& extras) override;
    bool IsReady(const std::string&) const override { return false; }
    void Consume(const std::string&) override {}
    void Shutdown() override {}

private:
    bool told_ = false;
};

}  // namespace game
