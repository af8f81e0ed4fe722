#include "game/net/InternetConnection.h"

#include <algorithm>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/web/Reachability.h"
#include "game/flow/ABSettings.h"
#include "game/flow/SaveDataManager.h"
#include "game/presentation/LocalizedText.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;

GameObject& Stretched(const std::string& name, GameObject& parent) {
    GameObject& go = GameObject::Create(name, &parent.transform());
    go.AddComponent<engine::RectTransform>().SetAnchors({0, 0}, {1, 1});
    // With the anchors at the parent's corners, a zero size difference makes the child fill the
    // parent exactly.
    go.GetComponent<engine::RectTransform>()->sizeDelta = {0, 0};
    return go;
}

GameObject& Centered(const std::string& name, GameObject& parent, glm::vec2 position, glm::vec2 size) {
    GameObject& go = GameObject::Create(name, &parent.transform());
    auto& rect = go.AddComponent<engine::RectTransform>();
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return go;
}

}  // namespace

InternetConnection& InternetConnection::Build(GameObject& canvas) {
    GameObject& root = Stretched("InternetConnection", canvas);
    auto& watch = root.AddComponent<InternetConnection>();
    GameObject& block = Stretched("BlockUI", root);
    block.AddComponent<engine::Image>().color = Color(0.05f, 0.07f, 0.12f, 0.92f);
    auto text = [&](GameObject& parent, const std::string& name, const std::string& term, glm::vec2 position,
                    glm::vec2 size, float fontSize) -> engine::Text& {
        GameObject& go = Centered(name, parent, position, size);
        auto& t = go.AddComponent<engine::Text>();
        t.fontSize = fontSize;
        go.AddComponent<LocalizedText>().SetTerm(term);
        return t;
    };
    watch.textPleaseConnect =
        engine::Ref<engine::Text>(text(block, "TextPleaseConnect", "internetPleaseConnect", {0, 160}, {900, 260}, 60));
    watch.textWaitInternet =
        engine::Ref<engine::Text>(text(block, "TextWaitInternet", "internetWaiting", {0, 160}, {900, 260}, 60));
    GameObject& retry = Centered("Button", block, {0, -160}, {460, 140});
    auto& bg = retry.AddComponent<engine::Image>();
    bg.color = Color(0.2f, 0.6f, 0.35f);
    bg.cornerRadius = 24;
    auto& b = retry.AddComponent<engine::Button>();
    text(retry, "Label", "internetRetry", {0, 0}, {460, 140}, 56);
    watch.button = engine::Ref<engine::Button>(b);
    watch.blockUI = engine::Ref<GameObject>(block);
    engine::Ref<InternetConnection> self(watch);
    b.onClick.AddListener([self] {
        if (self) self->OnClickCheckConnection();
    });
    block.SetActive(false);
    return watch;
}

void InternetConnection::InitPanel() {
    // Saved before a retry can add dots, because Retry rebuilds the text from this string each
    // time.
    if (auto* t = textWaitInternet.Get()) defaultString = t->text;
    if (!ABSettings::IsCheckInternetConnection()) {
        gameObject().SetActive(false);
        return;
    }
    gameObject().SetActive(true);
    if (auto* b = blockUI.Get()) b->SetActive(false);
    const double played = SaveDataManager::AllPlayTime();
    // A new player is left alone for the rest of kFirstMinute: the delay is that limit less the
    // time already played. Past the limit it is 0 and the first check comes at once.
    StartCoroutine(Watch(played > kFirstMinute ? 0.0f : static_cast<float>(kFirstMinute - played)), "Watch");
}

engine::Routine InternetConnection::Watch(float firstDelay) {
    if (firstDelay > 0) co_await engine::WaitRealSeconds{firstDelay};
    while (true) {
        const bool blockShown = blockUI && blockUI->activeSelf();
        // Reachability is asked last, only when no block is up and no retry is running.
        if (!isShowCheckConnection && !isCheckConnection && !blockShown && !engine::Reachability::IsReachable())
            Block();
        co_await engine::WaitRealSeconds{kWatchSeconds};
    }
}

void InternetConnection::Block() {
    // Taken once for each block and given back in OnInternetConnection, so the two must stay
    // paired.
    modal_.Take();
    isShowCheckConnection = true;
    if (auto* t = textPleaseConnect.Get()) t->gameObject().SetActive(true);
    if (auto* t = textWaitInternet.Get()) t->gameObject().SetActive(false);
    if (auto* b = button.Get()) b->gameObject().SetActive(true);
    if (auto* b = blockUI.Get()) b->SetActive(true);
}

void InternetConnection::OnClickCheckConnection() {
    // A second click during a retry would otherwise start another Retry routine.
    if (isCheckConnection) return;
    isCheckConnection = true;
    if (auto* b = button.Get()) b->gameObject().SetActive(false);
    if (auto* t = textWaitInternet.Get()) t->gameObject().SetActive(true);
    if (auto* t = textPleaseConnect.Get()) t->gameObject().SetActive(false);
    StartCoroutine(Retry(), "Retry");
}

engine::Routine InternetConnection::Retry() {
    int ticks = 0;
    while (isCheckConnection) {
        std::string dots;
        // The remainder cycles the text through none, one, two and three dots, then starts again.
        for (int i = 0; i < ticks % 4; ++i) dots += " .";
        if (auto* t = textWaitInternet.Get()) t->text = defaultString + dots;
        ++ticks;
        // Tested before the wait, so a restored network lifts the block on the first pass. Without
        // one, the loop gives up after kRetryTicks waits of a second each.
        if (engine::Reachability::IsReachable() || ticks > kRetryTicks) {
            isCheckConnection = false;
            break;
        }
        co_await engine::WaitRealSeconds{1.0f};
    }
    // Puts the panel back to its unpressed look before OnInternetConnection hides it all.
    if (auto* b = button.Get()) b->gameObject().SetActive(true);
    if (auto* t = textPleaseConnect.Get()) t->gameObject().SetActive(true);
    if (auto* t = textWaitInternet.Get()) t->gameObject().SetActive(false);
    // After a minute of waiting the block lifts anyway; the next watch may raise it again.
    OnInternetConnection();
}

void InternetConnection::OnInternetConnection() {
    modal_.Release();
    // Clearing this flag and hiding blockUI lets Watch react to the next loss of network.
    isShowCheckConnection = false;
    if (auto* t = textPleaseConnect.Get()) t->gameObject().SetActive(false);
    if (auto* t = textWaitInternet.Get()) t->gameObject().SetActive(false);
    if (auto* b = button.Get()) b->gameObject().SetActive(false);
    if (auto* b = blockUI.Get()) b->SetActive(false);
}

}  // namespace game
