/*
 * Builds the simulated adverts' screen objects and keeps them in step with AdSimulator.
 * BuildAdOverlay creates the whole tree once, and AdOverlayView then finds the parts by name,
 * advances the simulator each frame and copies its state into visibility, texts and the progress
 * bar. Close buttons call the simulator, not the view, so a tap shows its effect at the next
 * Refresh. The buttons and the view refer to the simulator without owning it, so it must outlive
 * the overlay.
 */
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

// Splits 0xRRGGBB into channels from 0 to 1: 0x4CC26A gives 76, 194 and 106 over 255, about 0.30,
// 0.76 and 0.42.
constexpr Color Hex(uint32_t rgb, float alpha = 1.0f) {
    return {float((rgb >> 16) & 0xFF) / 255.0f, float((rgb >> 8) & 0xFF) / 255.0f, float(rgb & 0xFF) / 255.0f,
            alpha};
}

// Where the two anchors differ on an axis, `size` is added to the stretched span instead of being
// the full size: anchors 0 to 1 with -16 leave 8 units free on each side.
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

// A null `sprite` leaves a plain rectangle. Tap blocking is on by default, so a panel that must
// let touches through has to pass false.
UiImage& Panel(SceneObject& object, const char* sprite, Color color, bool takesTaps = true) {
    auto& image = object.AddComponent<UiImage>();
    if (sprite) {
        image.sprite = UiResources::Shared().Sprites().BuiltIn(sprite);
        image.imageType = ImageType::Sliced;
    }
    image.color = color;
    image.raycastTarget = takesTaps;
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

// `anchor` serves as both minimum and maximum, so the button keeps its fixed size and `position`
// is the offset of its centre from that point.
SceneObject& CloseButton(World& world, SceneObject& parent, glm::vec2 anchor, glm::vec2 position,
                         glm::vec2 size, void (AdSimulator::*close)(), AdSimulator& simulator) {
    SceneObject& object = world.CreateObject("Close", &parent);
    Place(object, anchor, anchor, position, size);
    Panel(object, "pill", Hex(0xFFFFFF, 0.92f));
    // The member pointer is captured by value because the parameter is gone by the time of a tap;
    // the simulator is captured by reference.
    object.AddComponent<Button>().OnClick().Add([&simulator, close](int) { (simulator.*close)(); });
    Text(world, object, "Caption", "Close", 38, Hex(0x1F2430));
    return object;
}

}  // namespace

SceneObject& BuildAdOverlay(World& world, AdSimulator& simulator) {
    SceneObject& root = world.CreateObject("AdOverlay");
    root.KeepAcrossScenes();
    // Kept inactive while the tree is built, and switched on once the children and the view are in
    // place.
    root.SetActive(false);
    root.AddComponent<Canvas>().sortOrder = kOverlaySortOrder;

    // Banner, native advert, icon and cross-promotion share the band at the bottom that the
    // game's layout keeps free (SafeArea), so none of them ever lies over a dialog or a control.
    // Only the cross-promotion's close button takes taps.
    SceneObject& band = world.CreateObject("Band", &root);
    // Stretches over the full width and, with the pivot at the bottom edge, grows upwards from the
    // screen's lower border.
    Place(band, {0, 0}, {1, 0}, {0, 0}, {0, AdSimulator::kBandHeight}, {0.5f, 0});

    SceneObject& banner = world.CreateObject("Banner", &band);
    Place(banner, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    Panel(banner, nullptr, Hex(0x2B3140), false);
    Text(world, banner, "Caption", "Advert banner", 34, Hex(0xC9D1E0));

    SceneObject& native = world.CreateObject("Native", &band);
    Place(native, {0, 0}, {1, 1}, {0, 0}, {-16, -10});
    Panel(native, "rounded", Hex(0x2B3140, 0.97f), false);
    Text(world, native, "Caption", "Native advert", 44, Hex(0xE8ECF4));

    SceneObject& icon = world.CreateObject("Icon", &band);
    // Anchor and pivot both sit at the middle of the left edge, so x = 0 puts the icon flush with
    // the band's left end; Refresh moves only x.
    Place(icon, {0, 0.5f}, {0, 0.5f}, {0, 0}, {100, 100}, {0, 0.5f});
    Panel(icon, "rounded", Hex(0xE94F37), false);
    Text(world, icon, "Caption", "AD", 44);

    SceneObject& push = world.CreateObject("Push", &band);
    Place(push, {0, 0}, {1, 1}, {0, 0}, {-16, -10});
    Panel(push, "rounded", Hex(0x253047, 0.98f), false);
    Text(world, push, "Caption", "More games", 40);
    CloseButton(world, push, {1, 0.5f}, {-100, 0}, {170, 80}, &AdSimulator::CloseMutualPush, simulator);

    SceneObject& video = world.CreateObject("Video", &root);
    Place(video, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    Panel(video, nullptr, Hex(0x0E1118, 0.97f));  // also takes every tap meant for the game below
    SceneObject& title = world.CreateObject("Title", &video);
    Place(title, {0, 1}, {1, 1}, {0, -200}, {-80, 80}, {0.5f, 1});
    // Left without text or style here: OnAlive sets the style and Refresh the words.
    title.AddComponent<Label>();
    SceneObject& screen = world.CreateObject("Screen", &video);
    Place(screen, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {600, 340});
    Panel(screen, "rounded", Hex(0x2E3A55));
    SceneObject& progressBack = world.CreateObject("Progress", &video);
    // The screen above ends at 40 - 170 = -130 and this bar starts at -190 + 9 = -181, which
    // leaves a gap of 51.
    Place(progressBack, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -190}, {600, 18});
    Panel(progressBack, "pill", Hex(0xFFFFFF, 0.15f));
    SceneObject& progress = world.CreateObject("Fill", &progressBack);
    Place(progress, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    // Panel sets Sliced for a named sprite; Filled replaces it so that `fillAmount` can cut the
    // bar to the share watched.
    Panel(progress, "pill", Hex(0x4CC26A)).imageType = ImageType::Filled;
    // Offsets are to the button's centre, so its right edge lies 120 - 95 = 25 units inside the
    // screen and its top 80 - 42 = 38 below the upper border.
    CloseButton(world, video, {1, 1}, {-120, -80}, {190, 84}, &AdSimulator::CloseVideo, simulator);

    root.AddComponent<AdOverlayView>(&simulator);
    root.SetActive(true);
    return root;
}

// The paths must match the names given in BuildAdOverlay. A part that is not found leaves its
// pointer null, and Refresh then skips it.
void AdOverlayView::OnAlive() {
    SceneObject& root = GetObject();
    _video = root.FindChild("Video");
    _banner = root.FindChild("Band/Banner");
    _native = root.FindChild("Band/Native");
    _icon = root.FindChild("Band/Icon");
    _push = root.FindChild("Band/Push");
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
    // Brings the parts in line with the simulator at once, without waiting for the first frame.
    Refresh();
}

void AdOverlayView::OnFrame() {
    if (!_simulator) return;
    // Unscaled time keeps an advert running while the game's time is slowed or paused. Tick comes
    // before Refresh so that the frame shows the new state.
    _simulator->Tick(GetTime().UnscaledDeltaTime());
    Refresh();
}

void AdOverlayView::Refresh() {
    if (!_simulator) return;
    const AdSimulator& ads = *_simulator;
    if (_banner) _banner->SetActive(ads.BannerShowing());
    if (_native) _native->SetActive(ads.BigNativeShowing());
    if (_icon) _icon->SetActive(ads.FloatingIconShowing());
    // The icon slides along the band: x is its distance from the band's left end.
    if (_iconRect) _iconRect->anchoredPosition = {ads.FloatingIconPosition().x, 0.0f};
    if (_push) _push->SetActive(ads.MutualPushShowing());
    if (_pushText)
        _pushText->text =
            "More games <color=#9FB3D9>style " + std::to_string(ads.MutualPushStyle()) + "</color>";
    if (!_video) return;
    _video->SetActive(ads.VideoShowing());
    // The parts below belong to the video, so their texts and fill are left alone while it is
    // hidden.
    if (!ads.VideoShowing()) return;
    const bool interstitial = ads.VideoKind() == AdKind::Interstitial;
    // Rounded up, so 4.2 seconds left reads 5 and the count stays at 1 until the time has fully
    // run out.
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
        // The bar grows as time runs down: 2.5 seconds left of 10 fill 0.75. Kinds other than the
        // interstitial share `videoSeconds`, and a length of 0 shows a full bar instead of
        // dividing by zero.
        const float total = interstitial ? _simulator->interstitialSeconds : _simulator->videoSeconds;
        _progress->fillAmount = total > 0 ? 1.0f - ads.VideoSecondsLeft() / total : 1.0f;
    }
}

}  // namespace engine
