#include "engine/input/Input.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

// Real SDL event records, filled by hand as SDL's queue would deliver them (no window needed).
SDL_Event MouseButton(bool down, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    // SDL marks the mouse events it makes up from touches with SDL_TOUCH_MOUSEID; the default 0
    // stands for a real mouse.
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    // Finger coordinates are fractions from 0 to 1 measured from the top left, unlike the pixel
    // coordinates of mouse events.
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event KeyEvent(bool down, SDL_Scancode code, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    // An auto-repeat has the same type as a real press, so this field is the one thing that tells
    // them apart.
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event WindowEvent(Uint8 event, int data1 = 0, int data2 = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    // The meaning of data1 and data2 depends on the event: width and height for a size change,
    // unused for focus loss.
    e.window.data1 = data1;
    e.window.data2 = data2;
    return e;
}

class InputSdl : public ::testing::Test {
protected:
    void SetUp() override { input.SetScreenSize(800, 600); }
    void Send(const SDL_Event& e) { input.HandleSdlEvent(&e); }
    Input input;
};

TEST_F(InputSdl, PointerFlagsLastOneFrame) {
    Send(MouseButton(true, 10, 10));
    EXPECT_TRUE(input.PointerPressed());
    EXPECT_TRUE(input.PointerHeld());
    input.BeginFrame();
    EXPECT_FALSE(input.PointerPressed());
    EXPECT_TRUE(input.PointerHeld());
    Send(MouseButton(false, 10, 10));
    EXPECT_TRUE(input.PointerReleased());
    EXPECT_FALSE(input.PointerHeld());
    input.BeginFrame();
    EXPECT_FALSE(input.PointerReleased());

    // A click inside one frame is seen as both pressed and released.
    Send(MouseButton(true, 10, 10));
    // No BeginFrame comes between down and up, so the up must clear held without wiping pressed,
    // or a quick click would be lost.
    Send(MouseButton(false, 10, 10));
    EXPECT_TRUE(input.PointerPressed());
    EXPECT_TRUE(input.PointerReleased());
    EXPECT_FALSE(input.PointerHeld());
}

TEST_F(InputSdl, PositionsCountYFromTheBottom) {
    Send(MouseButton(true, 100, 50));
    // SDL counts y from the top, so 50 becomes 600 - 50 = 550.
    EXPECT_EQ(input.PointerPosition(), glm::vec2(100.0f, 550.0f));
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 0;
    motion.motion.y = 600;
    Send(motion);
    EXPECT_EQ(input.PointerPosition(), glm::vec2(0.0f, 0.0f));
    Send(MouseButton(false, 0, 600));

    Send(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.75f));
    // 0.25 x 800 = 200 across, and 600 - 0.75 x 600 = 150 up.
    EXPECT_EQ(input.PointerPosition(), glm::vec2(200.0f, 150.0f));
}

TEST_F(InputSdl, FirstFingerIsThePointerAndTouchMouseCopiesAreIgnored) {
    Send(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
    // Repeats finger 1's touch as a mouse press at the same spot, as SDL does; it must not count
    // as a second touch.
    Send(MouseButton(true, 400, 300, SDL_TOUCH_MOUSEID));
    EXPECT_TRUE(input.PointerPressed());
    EXPECT_EQ(input.TouchCount(), 1);
    input.BeginFrame();
    Send(Finger(SDL_FINGERDOWN, 2, 0.9f, 0.9f));
    EXPECT_EQ(input.TouchCount(), 2);
    EXPECT_FALSE(input.PointerPressed());
    // The second finger adds to the count but neither presses nor moves the pointer, which stays
    // with finger 1.
    EXPECT_EQ(input.PointerPosition(), glm::vec2(400.0f, 300.0f));
    Send(Finger(SDL_FINGERMOTION, 1, 0.0f, 0.0f));
    EXPECT_EQ(input.PointerPosition(), glm::vec2(0.0f, 600.0f));
    // The copied mouse-up must not end the press while finger 1 is still down.
    Send(MouseButton(false, 0, 0, SDL_TOUCH_MOUSEID));
    EXPECT_TRUE(input.PointerHeld());
    Send(Finger(SDL_FINGERUP, 1, 0.0f, 0.0f));
    EXPECT_TRUE(input.PointerReleased());
    EXPECT_FALSE(input.PointerHeld());
    EXPECT_EQ(input.TouchCount(), 1);
}

// The testers' corner gesture counts a tap only when exactly one finger touches and it has just gone
// down: a second finger beside a held one is no fresh pointer press and makes the count two.
TEST_F(InputSdl, OnlyALoneFreshFingerReadsAsATapForTheCornerGesture) {
    auto tapSeen = [&] { return input.TouchCount() == 1 && input.PointerPressed(); };
    Send(Finger(SDL_FINGERDOWN, 1, 0.05f, 0.05f));
    EXPECT_TRUE(tapSeen());
    input.BeginFrame();
    Send(Finger(SDL_FINGERDOWN, 2, 0.95f, 0.05f));
    EXPECT_FALSE(tapSeen());
    EXPECT_EQ(input.TouchCount(), 2);
    input.BeginFrame();
    Send(Finger(SDL_FINGERUP, 1, 0.05f, 0.05f));
    Send(Finger(SDL_FINGERUP, 2, 0.95f, 0.05f));
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_EQ(input.Fingers().size(), 2u) << "lifted fingers are still seen in the frame they lift";
    input.BeginFrame();
    EXPECT_TRUE(input.Fingers().empty());
    Send(Finger(SDL_FINGERDOWN, 3, 0.95f, 0.05f));
    EXPECT_TRUE(tapSeen()) << "a new lone finger is a tap again";
    EXPECT_EQ(input.PointerPosition(), glm::vec2(760.0f, 570.0f));
}

TEST_F(InputSdl, KeysMapToOurNamesAndRepeatsAreNotPresses) {
    const std::pair<SDL_Scancode, Key> table[] = {
        {SDL_SCANCODE_W, Key::W},          {SDL_SCANCODE_A, Key::A},       {SDL_SCANCODE_Z, Key::Z},
        {SDL_SCANCODE_LEFT, Key::Left},    {SDL_SCANCODE_DOWN, Key::Down}, {SDL_SCANCODE_ESCAPE, Key::Escape},
        {SDL_SCANCODE_F11, Key::F11},      {SDL_SCANCODE_F1, Key::F1},     {SDL_SCANCODE_SPACE, Key::Space},
        {SDL_SCANCODE_0, Key::Num0},       {SDL_SCANCODE_1, Key::Num1},    {SDL_SCANCODE_RETURN, Key::Enter},
        {SDL_SCANCODE_AC_BACK, Key::Back},
    };
    for (const auto& [code, key] : table) {
        input.BeginFrame();
        Send(KeyEvent(true, code));
        EXPECT_TRUE(input.KeyDown(key)) << static_cast<int>(key);
        EXPECT_TRUE(input.KeyHeld(key));
        input.BeginFrame();
        Send(KeyEvent(true, code, true));
        EXPECT_FALSE(input.KeyDown(key));
        EXPECT_TRUE(input.KeyHeld(key));
        Send(KeyEvent(false, code));
        EXPECT_TRUE(input.KeyUp(key));
        EXPECT_FALSE(input.KeyHeld(key));
    }
}

TEST_F(InputSdl, FocusLossReleasesEverythingAndResizeSetsTheScreen) {
    Send(KeyEvent(true, SDL_SCANCODE_D));
    Send(MouseButton(true, 1, 1));
    input.BeginFrame();
    // Releases made while another window has focus may not arrive, so held input ends here, with
    // the same release flags as a normal release.
    Send(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_FALSE(input.KeyHeld(Key::D));
    EXPECT_TRUE(input.KeyUp(Key::D));
    EXPECT_FALSE(input.PointerHeld());
    EXPECT_TRUE(input.PointerReleased());

    Send(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 1920, 1080));
    EXPECT_EQ(input.ScreenSize(), glm::ivec2(1920, 1080));
}

TEST_F(InputSdl, GamepadStickGrowsUpwards) {
    SDL_Event axis{};
    axis.type = SDL_CONTROLLERAXISMOTION;
    axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    axis.caxis.value = -32768;  // pushed away from the player
    Send(axis);
    // An event carries a single axis, so this one must leave the y value set above untouched.
    axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    axis.caxis.value = 16384;
    Send(axis);
    EXPECT_FLOAT_EQ(input.GamepadLeftStick().y, 1.0f);
    // 16384 / 32768 is 0.5 and 16384 / 32767 is slightly more; the tolerance accepts either scale.
    EXPECT_NEAR(input.GamepadLeftStick().x, 0.5f, 1e-3f);

    SDL_Event button{};
    button.type = SDL_CONTROLLERBUTTONDOWN;
    button.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    Send(button);
    EXPECT_TRUE(input.GamepadButtonDown(GamepadButton::A));
    input.BeginFrame();
    EXPECT_FALSE(input.GamepadButtonDown(GamepadButton::A));
    EXPECT_TRUE(input.GamepadButtonHeld(GamepadButton::A));
}

TEST(InputCurrent, DefaultInstanceInstallAndStaticAccessors) {
    // Taken before anything is installed, so this is the instance Current falls back to.
    Input& fallback = Input::Current();
    {
        Input mine;
        Input::SetCurrent(&mine);
        EXPECT_EQ(&Input::Current(), &mine);
        mine.InjectKey(Key::Space, true);
        // Injected positions are stored as given: {5, 6} reads back as {5, 6}, with no flip of y.
        mine.InjectPointer(true, {5.0f, 6.0f});
        EXPECT_TRUE(Input::GetKeyDown(Key::Space));
        EXPECT_TRUE(Input::GetKey(Key::Space));
        EXPECT_TRUE(Input::GetPointerDown());
        EXPECT_EQ(Input::GetPointerPosition(), glm::vec2(5.0f, 6.0f));
        EXPECT_FALSE(fallback.KeyHeld(Key::Space));
    }
    // Destroying the installed instance uninstalls it.
    EXPECT_EQ(&Input::Current(), &fallback);
    // Leaves nothing installed for later tests in the same process.
    Input::SetCurrent(nullptr);
}

}  // namespace
}  // namespace engine
