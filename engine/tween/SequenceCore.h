// SequenceCore: a timeline of child tweens, intervals and callbacks that plays as one tween.
// Owned like any TweenCore; it drives its children itself, so the TweenManager never steps them.
// Build it completely before it starts (the first frame after creation); later additions are refused.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace engine {

class SequenceCore : public TweenCore {
public:
    SequenceCore();

    // After everything added so far.
    bool Append(const std::shared_ptr<TweenCore>& child);
    // In parallel with the last appended (or inserted) piece; at 0 in an empty sequence.
    bool Join(const std::shared_ptr<TweenCore>& child);
    bool Insert(double at, const std::shared_ptr<TweenCore>& child);
    bool AppendInterval(double seconds);
    bool AppendCallback(std::function<void()> call);
    bool InsertCallback(double at, std::function<void()> call);

    void GoTo(double time) override;
    void Complete() override;
    void Kill() override;

protected:
    void Rewind() override;
    void ReleaseCallbacks() override;

private:
    struct Item {
        double at = 0.0;
        double end = 0.0;
        std::shared_ptr<TweenCore> tween;  // or, when empty, a callback
        std::function<void()> call;
        bool fired = false;
    };

    bool CanAdd(const char* what) const;
    bool AddChild(double at, const std::shared_ptr<TweenCore>& child, const char* what);
    void AddItem(Item item);
    void StartTimeline();
    void RunTo(double s);
    void RewindPass();

    std::vector<Item> items_;
    std::vector<size_t> order_;  // items by the time they finish, then by insertion
    double lastAppendAt_ = 0.0;
    int pass_ = 0;
};

}  // namespace engine
