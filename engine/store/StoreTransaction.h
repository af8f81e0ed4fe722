// StoreTransaction: a scope guard over one PrefsStore transaction; without Commit it rolls back.
// Created on the stack by whoever writes a group of keys (a save), main thread only.
#pragma once

#include <memory>

namespace engine {

class PrefsStore;

class StoreTransaction {
public:
    // A null store gives an inert guard: Commit reports false (used while Prefs is unbound).
    explicit StoreTransaction(PrefsStore* store);
    ~StoreTransaction();
    StoreTransaction(StoreTransaction&& other) noexcept;
    StoreTransaction& operator=(StoreTransaction&& other) noexcept;
    StoreTransaction(const StoreTransaction&) = delete;
    StoreTransaction& operator=(const StoreTransaction&) = delete;

    // True once the writes are committed (at the outermost level: durable on disk).
    bool Commit();
    void Rollback();
    // Open and not yet committed or rolled back. A guard whose begin failed is still open, so its
    // writes are refused and its Commit fails: the group never lands in part.
    bool Active() const;

private:
    void Finish(bool commit, bool* committed);

    PrefsStore* store_ = nullptr;
    std::weak_ptr<const int> alive_;  // a guard outliving its store must not touch it
    bool active_ = false;
};

}  // namespace engine
