#include "engine/tween/SequenceCore.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/core/Log.h"

namespace engine {
namespace {

// A sequence that loops forever over a near-empty timeline must not spin within one frame.
constexpr int kMaxPassesPerStep = 1000;

bool ValidTime(double t) { return std::isfinite(t) && t >= 0.0; }

}  // namespace

SequenceCore::SequenceCore() {
    // The children carry their own curves; the timeline itself runs straight.
    ease = Ease::Linear;
}

bool SequenceCore::CanAdd(const char* what) const {
    if (phase_ == Phase::Done || phase_ == Phase::Killed) return false;
    if (started_ || position_ > 0.0) {
        Log::Warning("Sequence: {} ignored, the sequence is already playing (a tween given plays on its own)", what);
        return false;
    }
    return true;
}

void SequenceCore::AddItem(Item item) {
    duration = static_cast<float>(std::max<double>(duration, item.end));
    items_.push_back(std::move(item));
}

bool SequenceCore::AddChild(double at, const std::shared_ptr<TweenCore>& child, const char* what) {
    if (!CanAdd(what)) return false;
    if (!child) {
        Log::Warning("Sequence: {} of an empty tween handle ignored", what);
        return false;
    }
    if (child.get() == this || child->inSequence_) {
        Log::Warning("Sequence: {} ignored, the tween already belongs to a sequence", what);
        return false;
    }
    if (child->phase_ != Phase::Killed && (child->started_ || child->position_ > 0.0 || child->phase_ == Phase::Done)) {
        Log::Warning("Sequence: {} ignored, the tween has already started on its own and keeps playing so", what);
        return false;
    }
    if (child->loops < 0) {
        Log::Warning("Sequence: a child tween cannot loop forever; it plays once");
        child->loops = 1;
    }
    child->inSequence_ = true;
    Item item;
    item.at = at;
    item.end = at + child->Length();
    item.tween = child;
    AddItem(std::move(item));
    return true;
}

bool SequenceCore::Append(const std::shared_ptr<TweenCore>& child) {
    // Taken before AddChild stretches the duration. With 2 seconds so far, a 3 second child runs
    // from 2 to 5, and a following Join starts at 2 as well.
    const double at = duration;
    if (!AddChild(at, child, "Append")) return false;
    lastAppendAt_ = at;
    return true;
}

bool SequenceCore::Join(const std::shared_ptr<TweenCore>& child) { return AddChild(lastAppendAt_, child, "Join"); }

bool SequenceCore::Insert(double at, const std::shared_ptr<TweenCore>& child) {
    if (!ValidTime(at)) {
        Log::Warning("Sequence: Insert at {} seconds ignored", at);
        return false;
    }
    if (!AddChild(at, child, "Insert")) return false;
    lastAppendAt_ = at;
    return true;
}

bool SequenceCore::AppendInterval(double seconds) {
    if (!CanAdd("AppendInterval")) return false;
    if (!ValidTime(seconds)) {
        Log::Warning("Sequence: an interval of {} seconds ignored", seconds);
        return false;
    }
    // An interval adds no item, only duration; a Join after it starts where the interval starts.
    lastAppendAt_ = duration;
    duration = static_cast<float>(duration + seconds);
    return true;
}

bool SequenceCore::AppendCallback(std::function<void()> call) { return InsertCallback(duration, std::move(call)); }

bool SequenceCore::InsertCallback(double at, std::function<void()> call) {
    if (!CanAdd("a callback")) return false;
    if (!ValidTime(at)) {
        Log::Warning("Sequence: a callback at {} seconds ignored", at);
        return false;
    }
    if (!call) return false;
    Item item;
    item.at = at;
    item.end = at;
    item.call = std::move(call);
    AddItem(std::move(item));
    return true;
}

void SequenceCore::StartTimeline() {
    started_ = true;
    phase_ = Phase::Playing;
    order_.resize(items_.size());
    std::iota(order_.begin(), order_.end(), size_t{0});
    // Sorting by end makes one long step finish things in timeline order: a callback at 1 runs
    // before a tween spanning 0 to 2 is moved. On equal ends the stable sort keeps insertion
    // order.
    std::stable_sort(order_.begin(), order_.end(),
                     [this](size_t a, size_t b) { return items_[a].end < items_[b].end; });
}

void SequenceCore::RunTo(double s) {
    for (size_t index : order_) {
        if (phase_ != Phase::Playing) return;  // a callback killed or completed the sequence
        Item& item = items_[index];
        if (item.tween) {
            // A child that has already moved is still driven when s falls back before its start,
            // as a curve like InBack can cause.
            if (s >= item.at || item.tween->position_ > 0.0) item.tween->GoTo(s - item.at);
        } else if (!item.fired && s >= item.at) {
            // Set before the call, so a callback that steps the sequence again does not run itself
            // twice.
            item.fired = true;
            Run(item.call, "sequence");
        }
    }
}

void SequenceCore::RewindPass() {
    for (Item& item : items_) {
        item.fired = false;
        if (item.tween) item.tween->Rewind();
    }
}

// Example: delay 0.5, duration 2, three loops, time 5. Local time is 4.5, so passes 0 and 1 run to
// their end and are rewound, and pass 2 runs to 0.5.
void SequenceCore::GoTo(double time) {
    if (phase_ == Phase::Done || phase_ == Phase::Killed) return;
    if (!CheckOwner()) return;
    position_ = std::max(time, 0.0);
    if (position_ < delay) return;
    if (!started_) StartTimeline();
    const double local = position_ - delay;
    const double length = duration;
    const bool forever = loops < 0;
    const int passes = forever ? 1 : std::max(loops, 1);
    // An empty timeline would never satisfy passLocal < length, so it runs once at 0 and finishes,
    // even when set to loop forever.
    if (length <= 0.0) {
        RunTo(0.0);
        if (phase_ == Phase::Playing) Finish();
        return;
    }
    // If the cap is reached, pass_ keeps its count and the next call goes on from there.
    for (int guard = 0; guard < kMaxPassesPerStep; ++guard) {
        const double passLocal = local - pass_ * length;
        if (passLocal < length) {
            RunTo(Evaluate(ease, static_cast<float>(passLocal / length)) * length);
            if (phase_ == Phase::Playing) FireUpdate();
            return;
        }
        // Runs to the full length without the curve, so late pieces are reached before the rewind
        // or the finish.
        RunTo(length);
        if (phase_ != Phase::Playing) return;
        if (!forever && pass_ >= passes - 1) {
            FireUpdate();
            if (phase_ == Phase::Playing) Finish();
            return;
        }
        RewindPass();
        ++pass_;
    }
}

// Finishes the current pass only: callbacks already fired in it stay quiet, and loops still to
// come are skipped.
void SequenceCore::Complete() {
    if (phase_ == Phase::Done || phase_ == Phase::Killed) return;
    if (!CheckOwner()) return;
    if (!started_) StartTimeline();
    position_ = std::max(position_, Length());
    for (size_t index : order_) {
        if (phase_ != Phase::Playing) return;
        Item& item = items_[index];
        if (item.tween) {
            item.tween->Complete();
        } else if (!item.fired) {
            item.fired = true;
            Run(item.call, "sequence");
        }
    }
    if (phase_ != Phase::Playing) return;
    FireUpdate();
    if (phase_ == Phase::Playing) Finish();
}

void SequenceCore::Kill() {
    if (phase_ == Phase::Done || phase_ == Phase::Killed) return;
    // Set before the children are killed, so a Kill that comes back here returns at once.
    phase_ = Phase::Killed;
    for (Item& item : items_)
        if (item.tween) item.tween->Kill();
    ReleaseCallbacks();
}

void SequenceCore::Rewind() {
    TweenCore::Rewind();
    pass_ = 0;
    RewindPass();
}

void SequenceCore::ReleaseCallbacks() {
    // Dropping the callbacks also frees what they captured, which may include a handle to this
    // very sequence.
    TweenCore::ReleaseCallbacks();
    for (Item& item : items_) {
        item.call = nullptr;
        if (item.tween) item.tween->ReleaseCallbacks();
    }
}

}  // namespace engine
