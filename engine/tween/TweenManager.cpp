/*
 * Steps the registered tweens once per pass and drops those that are over. New ones wait in
 * incoming_ until the next pass moves them to running_, so a callback can add tweens without
 * disturbing the loop. Counting and killing search both lists but skip sequence members.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

namespace engine {
namespace {

// A tween inside a sequence is dropped as well: the sequence drives it, and a second step from
// here would advance it twice per frame.
bool Finished(const std::shared_ptr<TweenCore>& t) {
    return t->InSequence() || t->phase() == TweenCore::Phase::Done || t->phase() == TweenCore::Phase::Killed;
}

}  // namespace

void TweenManager::Add(std::shared_ptr<TweenCore> tween) {
    if (tween) incoming_.push_back(std::move(tween));
}

void TweenManager::AfterUpdate() {
    const TimeState& time = Runtime::Current().time();
    running_.insert(running_.end(), incoming_.begin(), incoming_.end());
    incoming_.clear();
    // Index loop over a fixed count: callbacks may add tweens (they land in incoming_) or kill any.
    const size_t count = running_.size();
    for (size_t i = 0; i < count; ++i) {
        const std::shared_ptr<TweenCore> tween = running_[i];
        // Tested at its turn, because an earlier callback in this pass may have killed it or put
        // it in a sequence.
        if (Finished(tween)) continue;
        tween->Advance(tween->realTime ? time.unscaledDeltaTime : time.deltaTime);
    }
    std::erase_if(running_, Finished);
}

size_t TweenManager::ActiveCount() const {
    size_t n = 0;
    for (const auto* list : {&running_, &incoming_})
        for (const auto& t : *list)
            if (!t->InSequence() && t->IsActive()) ++n;
    return n;
}

int TweenManager::KillAll() {
    int n = 0;
    for (const auto* list : {&running_, &incoming_})
        for (const auto& t : *list)
            if (!t->InSequence() && t->IsActive()) {
                // The entry stays in its list, which is being iterated; the erase in AfterUpdate
                // removes it.
                t->Kill();
                ++n;
            }
    return n;
}

int TweenManager::KillOwnedBy(const Object& owner) {
    int n = 0;
    for (const auto* list : {&running_, &incoming_})
        for (const auto& t : *list)
            if (!t->InSequence() && t->IsActive() && t->Owner() == &owner) {
                t->Kill();
                ++n;
            }
    return n;
}

}  // namespace engine
