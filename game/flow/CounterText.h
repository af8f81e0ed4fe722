// CounterText: the shared count-up/down and icon pop of the game screen's currency counters
// (MoneyText, GemText, OilText). Owned by the game screen; stepped once per frame with Update(dt).
#pragma once

#include <glm/vec3.hpp>

#include <functional>
#include <memory>
#include <string>

namespace game {

class CounterText {
public:
    using Curve = std::function<float(float)>;

    // Authored.
    float scaleToAddOnClick = 0.25f;
    float animationTime = 0.075f;
    Curve animationCurve;  // pop curve over 0..1; empty means 4t(1-t): up and back to rest

    CounterText(const CounterText&) = delete;
    CounterText& operator=(const CounterText&) = delete;
    virtual ~CounterText() = default;

    // One frame: the running count's step, then the pop's.
    virtual void Update(float dt);

    const std::string& Text() const { return text; }
    double LastValue() const { return lastValue; }
    glm::vec3 IconScale() const { return iconScale; }
    glm::vec3 InitialScale() const { return initialScale; }
    bool IsCounting() const { return counting; }
    bool IsPopping() const { return popping; }

    static constexpr float kCountTime = 0.5f;

protected:
    // Money and oil add the frame time before showing a step; gems show first, so their first frame
    // shows the start value.
    enum class CountOrder { AddTimeFirst, ShowFirst };

    explicit CounterText(CountOrder order);

    // Remembers the icon's scale and shows "0"; the subclass then subscribes to its holder.
    void BeginCounter(glm::vec3 iconStartScale);
    // A holder notification: pops when the number rose, then restarts the count towards it.
    void OnNumber(double number);
    virtual void OnCountEnded() {}

    // Lets a subscription outlive this counter harmlessly: holders keep their subscribers.
    std::weak_ptr<int> AliveToken() const { return alive; }

private:
    void Show(double value);
    void StepCount(float dt);
    void StartPop();
    void StepPop(float dt);
    float CurveAt(float t) const;

    CountOrder order;
    std::string text;
    double lastValue = 0.0;
    glm::vec3 initialScale{1.0f};
    glm::vec3 iconScale{1.0f};

    bool counting = false;
    double countStart = 0.0;
    double countTarget = 0.0;
    float countElapsed = 0.0f;

    bool popping = false;
    bool popReversed = false;
    float popTime = 0.0f;
    glm::vec3 popStart{1.0f};
    glm::vec3 popTarget{1.0f};

    std::shared_ptr<int> alive = std::make_shared<int>(0);
};

}  // namespace game
