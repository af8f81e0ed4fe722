// Sequence: a handle to a timeline of tweens, intervals and callbacks that plays as one tween.
// Made with Tweens::NewSequence(); build it in the same frame, it starts with the next tween pass.
// Kill and Complete apply to its children; its time scale or real time applies to all of them.
#pragma once

#include <functional>
#include <memory>

#include "engine/tween/SequenceCore.h"
#include "engine/tween/Tween.h"

namespace engine {

class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<SequenceCore> core) : Tween(core), sequence_(std::move(core)) {}

    // After everything added so far.
    Sequence& Append(const Tween& tween);
    // Alongside the last appended piece (starts with it); at 0 while nothing was appended.
    Sequence& Join(const Tween& tween);
    // At a fixed time of the sequence.
    Sequence& Insert(float atSeconds, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> call);
    Sequence& InsertCallback(float atSeconds, std::function<void()> call);

private:
    std::shared_ptr<SequenceCore> sequence_;
};

}  // namespace engine
