/*
 * Each building call goes to the shared core and returns this handle, so calls chain. On an empty
 * handle they do nothing. The core's bool result is dropped, so a caller cannot tell from the
 * chain that a piece was refused.
 */
#include "engine/tween/Sequence.h"

namespace engine {

Sequence& Sequence::Append(const Tween& tween) {
    if (sequence_) sequence_->Append(tween.core());
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (sequence_) sequence_->Join(tween.core());
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
    if (sequence_) sequence_->Insert(atSeconds, tween.core());
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (sequence_) sequence_->AppendInterval(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> call) {
    if (sequence_) sequence_->AppendCallback(std::move(call));
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> call) {
    if (sequence_) sequence_->InsertCallback(atSeconds, std::move(call));
    return *this;
}

}  // namespace engine
