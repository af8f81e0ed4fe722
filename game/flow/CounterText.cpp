/*
 * Animates a number towards its latest value while an icon pops. OnNumber sets up the count and,
 * on a rise, the pop; each Update then advances both independently, the count first. The count
 * interpolates between two values over kCountTime, and the pop scales the icon along a curve over
 * animationTime.
 */
#include "game/flow/CounterText.h"

#include "game/flow/Helper.h"

#include <algorithm>
#include <cmath>

namespace game {

CounterText::CounterText(CountOrder countOrder) : order(countOrder) {}

void CounterText::BeginCounter(glm::vec3 iconStartScale) {
    initialScale = iconStartScale;
    iconScale = iconStartScale;
    text.assign(1, '0');  // not `= "0"`: g++ 12 raises a false -Wrestrict on that
}

// The comparison and the new start both use the value now on screen, so a change in mid-count
// continues from there without a jump.
void CounterText::OnNumber(double number) {
    if (number > lastValue) StartPop();
    counting = true;
    countStart = lastValue;
    countTarget = number;
    countElapsed = 0.0f;
}

void CounterText::Update(float dt) {
    StepCount(dt);
    StepPop(dt);
}

void CounterText::Show(double value) {
    lastValue = value;
    text = Helper::ToShortView(value);
}

void CounterText::StepCount(float dt) {
    if (!counting) return;
    if (countElapsed >= kCountTime) {
        Show(countTarget);
        // Cleared before the hook runs, so an override that calls OnNumber starts a count that
        // keeps running.
        counting = false;
        OnCountEnded();
        return;
    }
    const double difference = countTarget - countStart;
    if (order == CountOrder::AddTimeFirst) {
        countElapsed += dt;
        Show(countStart + difference * countElapsed / kCountTime);
    } else {
        Show(countStart + difference * countElapsed / kCountTime);
        countElapsed += dt;
    }
}

float CounterText::CurveAt(float t) const {
    if (animationCurve) return animationCurve(t);
    // Gives 0 at both ends and 1 at t = 0.5, so an icon of scale 1 with 0.25 to add peaks at 1.25.
    return 4.0f * t * (1.0f - t);
}

void CounterText::StartPop() {
    // Restarting from the rest scale stops quick repeated pops from adding up.
    iconScale = initialScale;
    popStart = initialScale;
    popTarget = initialScale + glm::vec3(scaleToAddOnClick);
    // A curve authored falling (first key above last) is read backwards for a growing scale.
    popReversed = scaleToAddOnClick > 0.0f && CurveAt(0.0f) > CurveAt(1.0f);
    popTime = 0.0f;
    popping = true;
}

void CounterText::StepPop(float dt) {
    if (!popping) return;
    popTime = std::min(popTime + dt, animationTime);
    // A zero animationTime finishes the pop in one step instead of dividing by zero.
    const float t = animationTime > 0.0f ? popTime / animationTime : 1.0f;
    const float factor = popReversed ? 1.0f - CurveAt(1.0f - t) : CurveAt(t);
    iconScale = popStart + (popTarget - popStart) * factor;
    if (t >= 1.0f) popping = false;
}

}  // namespace game
