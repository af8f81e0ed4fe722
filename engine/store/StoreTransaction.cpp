#include "engine/store/StoreTransaction.h"

#include "engine/core/Log.h"
#include "engine/store/PrefsStore.h"

#include <utility>

namespace engine {

StoreTransaction::StoreTransaction(PrefsStore* store) : store_(store) {
    if (store_ == nullptr) return;
    alive_ = store_->LifeToken();
    store_->BeginTransaction();
    active_ = true;
}

StoreTransaction::~StoreTransaction() {
    if (active_) Finish(false, nullptr);
}

StoreTransaction::StoreTransaction(StoreTransaction&& other) noexcept
    : store_(std::exchange(other.store_, nullptr)),
      alive_(std::move(other.alive_)),
      active_(std::exchange(other.active_, false)) {}

StoreTransaction& StoreTransaction::operator=(StoreTransaction&& other) noexcept {
    if (this != &other) {
        if (active_) Finish(false, nullptr);
        store_ = std::exchange(other.store_, nullptr);
        alive_ = std::move(other.alive_);
        active_ = std::exchange(other.active_, false);
    }
    return *this;
}

bool StoreTransaction::Commit() {
    if (!active_) return false;
    bool committed = false;
    Finish(true, &committed);
    return committed;
}

void StoreTransaction::Rollback() {
    if (active_) Finish(false, nullptr);
}

bool StoreTransaction::Active() const { return active_ && !alive_.expired(); }

void StoreTransaction::Finish(bool commit, bool* committed) {
    active_ = false;
    if (alive_.expired()) {
        Log::Error("StoreTransaction: the store was closed before this transaction ended; its writes are lost");
        return;
    }
    if (commit) {
        *committed = store_->Commit();
    } else {
        store_->Rollback();
    }
}

}  // namespace engine
