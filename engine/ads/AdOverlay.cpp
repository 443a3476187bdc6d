#include "engine/ads/AdOverlay.h"

#include <cmath>
#include <string>

#include "engine/ads/AdSimulator.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiResources.h"

namespace engine {

namespace {

constexpr int kOverlaySortOrder = 1000;

constexpr Color Hex(uint32_t rgb, float alpha = 1.0f) {
    return {float((rgb >> 16) & 0xFF) / 255.0f, float((rgb >> 8) & 0xFF) / 255.0f, float(rgb & 0xFF) / 255.0f,
            alpha};
}

RectTransform& Place(SceneObject& object, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 position,
                     glm::vec2 size, glm::vec2 pivot = {0.5f, 0.5f}) {
    auto& rect = object.AddComponent<RectTransform>();
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    rect.pivot = pivot;
    return rect;
}

UiImage& Panel(SceneObject& object, const char* sprite, Color color) {
    auto& image = object.AddComponent<UiImage>();
    if (sprite) {
        image.sprite = UiResources::Shared().Sprites().BuiltIn(sprite);
        image.imageType = ImageType::Sliced;
    }
    image.color = color;
    return image;
}

Label& Text(World& world, SceneObject& parent, const char* name, const std::string& text, float size,
            Color color = Color::White()) {
    SceneObject& object = world.CreateObject(name, &parent);
    Place(object, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto& label = object.AddComponent<Label>();
    label.text = text;
    label.fontSize = size;
    label.color = color;
    label.horizontal = HorizontalAlign::Center;
    label.vertical = VerticalAlign::Middle;
    return label;
}

SceneObject& CloseButton(World& world, SceneObject& parent, glm::vec2 position, void (AdSimulator::*close)(),
                         AdSimulator& simulator) {
    SceneObject& object = world.CreateObject("Close", &parent);
    Place(object, {1, 1}, {1, 1}, position, {190, 84});
    Panel(object, "pill", Hex(0xFFFFFF, 0.92f));
    object.AddComponent<Button>().OnClick().Add([&simulator, close](int) { (simulator.*close)(); });
    Text(world, object, "Caption", "Close", 38, Hex(0x1F2430));
    return object;
}

}  // namespace

SceneObject& BuildAdOverlay(World& world, AdSimulator& simulator) {
    SceneObject& root = world.CreateObject("AdOverlay");
    root.KeepAcrossScenes();
    root.SetActive(false);
    root.AddComponent<Canvas>().sortOrder = kOverlaySortOrder;

    SceneObject& banner = world.CreateObject("Banner", &root);
    Place(banner, {0, 0}, {1, 0}, {0, 0}, {0, 110}, {0.5f, 0});
    Panel(banner, nullptr, Hex(0x2B3140));
    Text(world, banner, "Caption", "Advert banner", 34, Hex(0xC9D1E0));

    SceneObject& native = world.CreateObject("Native", &root);
    Place(native, {0.5f, 0}, {0.5f, 0}, {0, 150}, {640, 360}, {0.5f, 0});
    Panel(native, "rounded", Hex(0x2B3140, 0.97f));
    Text(world, native, "Caption", "Native advert", 44, Hex(0xE8ECF4));

    SceneObject& icon = world.CreateObject("Icon", &root);
    Place(icon, {0, 1}, {0, 1}, {0, 0}, {120, 120}, {0, 1});
    Panel(icon, "rounded", Hex(0xE94F37));
    Text(world, icon, "Caption", "AD", 44);

    SceneObject& push = world.CreateObject("Push", &root);
    Place(push, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 460});
    Panel(push, "rounded", Hex(0x253047, 0.98f));
    Text(world, push, "Caption", "More games", 44);
    CloseButton(world, push, {-110, -56}, &AdSimulator::CloseMutualPush, simulator);

    SceneObject& video = world.CreateObject("Video", &root);
    Place(video, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    Panel(video, nullptr, Hex(0x0E1118, 0.97f));  // also takes every tap meant for the game below
    SceneObject& title = world.CreateObject("Title", &video);
    Place(title, {0, 1}, {1, 1}, {0, -200}, {-80, 80}, {0.5f, 1});
    title.AddComponent<Label>();
    SceneObject& screen = world.CreateObject("Screen", &video);
    Place(screen, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {600, 340});
    Panel(screen, "rounded", Hex(0x2E3A55));
    SceneObject& progressBack = world.CreateObject("Progress", &video);
    Place(progressBack, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -190}, {600, 18});
    Panel(progressBack, "pill", Hex(0xFFFFFF, 0.15f));
    SceneObject& progress = world.CreateObject("Fill", &progressBack);
    Place(progress, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    Panel(progress, "pill", Hex(0x4CC26A)).imageType = ImageType::Filled;
    CloseButton(world, video, {-120, -80}, &AdSimulator::CloseVideo, simulator);

    root.AddComponent<AdOverlayView>(&simulator);
    root.SetActive(true);
    return root;
}

void AdOverlayView::OnAlive() {
    SceneObject& root = GetObject();
    _video = root.FindChild("Video");
    _banner = root.FindChild("Banner");
    _native = root.FindChild("Native");
    _icon = root.FindChild("Icon");
    _push = root.FindChild("Push");
    if (_video) {
        if (SceneObject* title = _video->FindChild("Title")) _title = title->FindComponent<Label>();
        if (SceneObject* screen = _video->FindChild("Screen")) {
            _countdown = &screen->AddComponent<Label>();
            _countdown->fontSize = 54;
            _countdown->horizontal = HorizontalAlign::Center;
            _countdown->vertical = VerticalAlign::Middle;
        }
        if (SceneObject* fill = _video->FindChild("Progress/Fill"))
            _progress = fill->FindComponent<UiImage>();
        if (SceneObject* caption = _video->FindChild("Close/Caption"))
            _closeCaption = caption->FindComponent<Label>();
    }
    if (_push) {
        if (SceneObject* caption = _push->FindChild("Caption")) _pushText = caption->FindComponent<Label>();
    }
    if (_icon) _iconRect = _icon->FindComponent<RectTransform>();
    if (_title) {
        _title->fontSize = 46;
        _title->horizontal = HorizontalAlign::Center;
        _title->color = {0.8f, 0.84f, 0.92f, 1};
    }
    Refresh();
}

void AdOverlayView::OnFrame() {
    if (!_simulator) return;
    _simulator->Tick(GetTime().UnscaledDeltaTime());
    Refresh();
}

void AdOverlayView::Refresh() {
    if (!_simulator) return;
    const AdSimulator& ads = *_simulator;
    if (_banner) _banner->SetActive(ads.BannerShowing());
    if (_native) _native->SetActive(ads.BigNativeShowing());
    if (_icon) _icon->SetActive(ads.FloatingIconShowing());
    if (_iconRect)
        _iconRect->anchoredPosition = {ads.FloatingIconPosition().x, -ads.FloatingIconPosition().y};
    if (_push) _push->SetActive(ads.MutualPushShowing());
    if (_pushText)
        _pushText->text =
            "More games\n<color=#9FB3D9>style " + std::to_string(ads.MutualPushStyle()) + "</color>";
    if (!_video) return;
    _video->SetActive(ads.VideoShowing());
    if (!ads.VideoShowing()) return;
    const bool interstitial = ads.VideoKind() == AdKind::Interstitial;
    const int seconds = int(std::ceil(ads.VideoSecondsLeft()));
    if (_title)
        _title->text =
            interstitial ? "Advert" : (ads.VideoKind() == AdKind::Hidden ? "Bonus video" : "Rewarded video");
    if (_countdown) {
        if (ads.VideoEarned()) {
            _countdown->text = interstitial ? "Thanks for watching" : "<color=#7BE08E>Reward earned</color>";
        } else {
            _countdown->text = (interstitial ? "Advert ends in " : "Reward in ") + std::to_string(seconds);
        }
    }
    if (_closeCaption) _closeCaption->text = ads.VideoEarned() ? "Close" : "Skip";
    if (_progress) {
        const float total = interstitial ? _simulator->interstitialSeconds : _simulator->videoSeconds;
        _progress->fillAmount = total > 0 ? 1.0f - ads.VideoSecondsLeft() / total : 1.0f;
    }
}

}  // namespace engine
