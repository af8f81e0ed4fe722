// IMediationSdk: the ad-mediation SDK as the game uses it: load a placement, ask whether it is
// ready, and hear back through a listener, possibly from another thread. AdvMsg owns the SDK.
#pragma once

#include <map>
#include <memory>
#include <string>

namespace game {

enum class AdvKind { Banner, Interstitial, Rewarded, Native };

// SDK callbacks; any thread may call them.
class IMediationListener {
public:
    virtual ~IMediationListener() = default;
    virtual void OnLoaded(const std::string& placement) = 0;
    virtual void OnLoadFailed(const std::string& placement, const std::string& error) = 0;
    virtual void OnShown(const std::string& placement) = 0;
    virtual void OnClicked(const std::string& placement) = 0;
    virtual void OnClosed(const std::string& placement) = 0;
    virtual void OnPlayFailed(const std::string& placement) = 0;
};

class IMediationSdk {
public:
    virtual ~IMediationSdk() = default;
    virtual void SetListener(AdvKind kind, std::shared_ptr<IMediationListener> listener) = 0;
    virtual void Load(AdvKind kind, const std::string& placement, const std::map<std::string, std::string>& extras) = 0;
    virtual bool IsReady(const std::string& placement) const = 0;
    // The placement's advert has been shown elsewhere (the channel bridge): it is spent.
    virtual void Consume(const std::string& placement) = 0;
    // No callback arrives after this returns.
    virtual void Shutdown() = 0;
};

}  // namespace game
