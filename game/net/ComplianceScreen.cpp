#include "game/net/ComplianceScreen.h"

#include "game/presentation/PanelBuilder.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/locale/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/net/PrivacyPolicyButton.h"
#include "game/presentation/LocalizedText.h"
#include "game/presentation/PanelKit.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;

constexpr const char* kObjectName = "ComplianceCanvas";

// A full-screen dimmed layer that swallows every press meant for what lies below.
GameObject& ModalLayer(const std::string& name, GameObject& canvas) {
    GameObject& layer = PanelBuilder::Node(name, canvas, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // Anchors on the parent's opposite corners, together with the zero size above, make the layer
    // follow the canvas size.
    layer.GetComponent<engine::RectTransform>()->SetAnchors({0, 0}, {1, 1});
    auto& veil = layer.AddComponent<engine::Image>();
    veil.color = Color(0, 0, 0, 0.6f);
    return layer;
}

GameObject& Card(GameObject& layer, glm::vec2 size) {
    GameObject& card = PanelBuilder::Node("Card", layer, {0.5f, 0.5f}, {0, 0}, size);
    auto& bg = card.AddComponent<engine::Image>();
    bg.color = Color(0.98f, 0.96f, 0.9f);
    bg.cornerRadius = 36;
    return card;
}

// A text in the player's language (the term's), or empty for one the screen fills in itself.
engine::Text& Label(GameObject& parent, const std::string& name, const std::string& term, glm::vec2 position,
                    glm::vec2 size, float fontSize, Color color = Color(0.2f, 0.16f, 0.1f)) {
    GameObject& go = PanelBuilder::Node(name, parent, {0.5f, 0.5f}, position, size);
    auto& t = go.AddComponent<engine::Text>();
    t.fontSize = fontSize;
    t.color = color;
    // Long lines in either language shrink to their box rather than spill out of the card.
    t.autoSize = true;
    t.minFontSize = fontSize * 0.6f;
    if (!term.empty()) go.AddComponent<LocalizedText>().SetTerm(term);
    return t;
}

engine::Button& ButtonNode(GameObject& parent, const std::string& name, const std::string& text, glm::vec2 position,
                           glm::vec2 size, Color color) {
    GameObject& go = PanelBuilder::Node(name, parent, {0.5f, 0.5f}, position, size);
    auto& bg = go.AddComponent<engine::Image>();
    bg.color = color;
    bg.cornerRadius = 24;
    auto& button = go.AddComponent<engine::Button>();
    Label(go, "Label", text, {0, 0}, size, 48, Color::White());
    return button;
}

engine::InputField& Field(GameObject& parent, const std::string& name, const std::string& promptTerm,
                          glm::vec2 position) {
    const glm::vec2 size{760, 120};
    GameObject& go = PanelBuilder::Node(name, parent, {0.5f, 0.5f}, position, size);
    auto& bg = go.AddComponent<engine::Image>();
    bg.color = Color::White();
    bg.cornerRadius = 16;
    bg.outlineColor = Color(0.6f, 0.5f, 0.35f);
    bg.outlineWidth = 3;
    auto& field = go.AddComponent<engine::InputField>();
    auto& text = Label(go, "Text", "", {0, 0}, size - glm::vec2(40, 0), 46);
    text.alignH = engine::TextAlignH::Left;
    auto& placeholder =
        Label(go, "Placeholder", promptTerm, {0, 0}, size - glm::vec2(40, 0), 46, Color(0.6f, 0.6f, 0.6f));
    placeholder.alignH = engine::TextAlignH::Left;
    field.textComponent = engine::Ref<engine::Text>(text);
    field.placeholder = engine::Ref<engine::Text>(placeholder);
    return field;
}

void BuildForm(GameObject& canvas, ComplianceScreen& screen) {
    GameObject& layer = ModalLayer("UserInfoUI", canvas);
    // Short enough for a wide screen, whose height holds 1080 units of the game screen.
    GameObject& card = Card(layer, {900, 1020});
    Label(card, "Title", "realNameTitle", {0, 440}, {800, 100}, 64);
    Label(card, "Intro", "realNameInfo", {0, 315}, {780, 130}, 38);
    auto& ui = layer.AddComponent<UserInfoUI>();
    ui.container = engine::Ref<GameObject>(layer);
    ui.userName = engine::Ref<engine::InputField>(Field(card, "UserName", "realNameName", {0, 170}));
    ui.userName->characterLimit = 20;
    ui.userId = engine::Ref<engine::InputField>(Field(card, "UserId", "realNameIdNumber", {0, 25}));
    ui.userId->characterLimit = 18;
    ui.userId->contentType = engine::InputContentType::Alphanumeric;
    auto& hint = Label(card, "HintText", "", {0, -90}, {780, 80}, 38, Color(0.85f, 0.2f, 0.15f));
    ui.hintText = engine::Ref<engine::Text>(hint);
    auto& commit = ButtonNode(card, "BtnCommit", "buttonSubmit", {0, -225}, {500, 120}, Color(0.2f, 0.6f, 0.35f));
    ui.btn_commit = engine::Ref<engine::Button>(commit);
    auto& age =
        ButtonNode(card, "AgeAppropriateTipsBtn", "ageRatingTitle", {-200, -400}, {360, 100}, Color(0.45f, 0.5f, 0.6f));
    auto& privacy =
        ButtonNode(card, "PrivacyPolicyLink", "privacyPolicy", {200, -400}, {360, 100}, Color(0.45f, 0.5f, 0.6f));
    privacy.onClick.AddListener([] { PrivacyPolicyButton::OpenPolicy(); });
    ui.Age_appropriateTipsBtn = engine::Ref<engine::Button>(age);
    engine::Ref<UserInfoUI> self(ui);
    commit.onClick.AddListener([self] {
        if (self) self->OnCommitBntClick();
    });
    age.onClick.AddListener([self] {
        if (self) self->OnAgeAppropriateClick();
    });
    layer.SetActive(false);
    screen.userInfo = self;
}

void BuildHint(GameObject& canvas, ComplianceScreen& screen) {
    GameObject& layer = ModalLayer("AntiAddictionHint", canvas);
    // Short enough to leave the loader's progress line below it in view: the notice may come up
    // while the first island is still loading.
    GameObject& card = Card(layer, {900, 760});
    auto& hint = layer.AddComponent<AntiAddictionHint>();
    hint.container = engine::Ref<GameObject>(layer);
    Label(card, "Title", "antiAddictionTitle", {0, 280}, {800, 100}, 64);
    auto& img = Label(card, "ImgText", "antiAddictionText", {0, 40}, {780, 340}, 46);
    hint.imgText = engine::Ref<GameObject>(img.gameObject());
    hint.context = engine::Ref<engine::Text>(Label(card, "Context", "", {0, 40}, {780, 340}, 44));
    auto& confirm = ButtonNode(card, "ConfirmBtn", "buttonQuit", {0, -260}, {500, 130}, Color(0.85f, 0.35f, 0.25f));
    hint.confirmBtn = engine::Ref<engine::Button>(confirm);
    engine::Ref<AntiAddictionHint> self(hint);
    confirm.onClick.AddListener([self] {
        if (self) self->OnConfirmClick();
    });
    layer.SetActive(false);
    screen.hint = self;
}

void BuildAgeTips(GameObject& canvas, ComplianceScreen& screen) {
    GameObject& layer = ModalLayer("AgeAppropriateTips", canvas);
    GameObject& card = Card(layer, {860, 800});
    Label(card, "Title", "ageRatingTitle", {0, 300}, {760, 100}, 60);
    Label(card, "Text", "ageRatingText", {0, 40}, {760, 380}, 42);
    auto& tips = layer.AddComponent<AgeAppropriateTips>();
    tips.container = engine::Ref<GameObject>(layer);
    auto& close = ButtonNode(card, "BtnClose", "buttonClose", {0, -290}, {360, 110}, Color(0.45f, 0.5f, 0.6f));
    tips.btnClose = engine::Ref<engine::Button>(close);
    engine::Ref<AgeAppropriateTips> self(tips);
    close.onClick.AddListener([self] {
        if (self) self->Close();
    });
    layer.SetActive(false);
    screen.ageTips = self;
}

}  // namespace

std::vector<std::string> ComplianceScreen::Texts() {
    // The form's hints, set from code rather than by a label's term, in the player's language.
    std::vector<std::string> texts;
    for (const char* term : {UserInfoUI::kWrongInputTerm, UserInfoUI::kVerifyingTerm, UserInfoUI::kNoResponseTerm,
                             UserInfoUI::kNoNetworkTerm})
        texts.push_back(engine::Localization::Text(term));
    return texts;
}

void ComplianceScreen::NeedGlyphs(const std::vector<std::string>& texts, bool commonChinese) {
    engine::UiSystem& ui = engine::Runtime::Current().Module<engine::UiSystem>();
    // Works on a copy of the current settings and only adds to it, so texts requested by others
    // stay.
    engine::UiFontSettings fonts = ui.fontSettings();
    // Texts already listed are skipped: a list of A asked for A and B becomes A, B.
    for (const auto& text : texts)
        if (std::find(fonts.glyphTexts.begin(), fonts.glyphTexts.end(), text) == fonts.glyphTexts.end())
            fonts.glyphTexts.push_back(text);
    // Once on, the flag stays on: a later call passing false does not drop the common characters.
    fonts.commonChinese = fonts.commonChinese || commonChinese;
    // Handed over only when something changed, so repeating a request leaves the font system
    // untouched.
    if (!(fonts == ui.fontSettings())) ui.SetFontSettings(fonts);
}

ComplianceScreen& ComplianceScreen::Get() {
    if (GameObject* existing = GameObject::Find(kObjectName))
        if (auto* screen = existing->GetComponent<ComplianceScreen>()) return *screen;
    engine::Runtime& rt = engine::Runtime::Current();
    // Names typed into the form may use any common character, so the atlas carries them all.
    NeedGlyphs(Texts(), true);

    engine::Runtime::BuildScope scope;
    GameObject& canvasGo = rt.scenes().Survivors().CreateObject(kObjectName);
    canvasGo.AddComponent<engine::RectTransform>();
    // At the game screen's scale, so the form reads the same held either way.
    PanelKit::ScreenCanvas(canvasGo, kSortOrder);
    auto& screen = canvasGo.AddComponent<ComplianceScreen>();
    BuildForm(canvasGo, screen);
    BuildHint(canvasGo, screen);
    BuildAgeTips(canvasGo, screen);
    return screen;
}

}  // namespace game
