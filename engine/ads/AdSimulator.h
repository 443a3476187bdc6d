#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/scene/Systems.h"

namespace engine {

class World;

enum class AdKind { Interstitial, Rewarded, Hidden, BigNative, Banner, FloatingIcon, MutualPush };
const char* AdKindName(AdKind kind);

// How the simulated advert network behaves this run (--ads ready|none|fail):
//   Ready  every advert is available and plays
//   None   nothing is ever ready, so nothing shows and no result ever comes
//   Fail   videos report ready but fail to play: result "0" at the next frame
enum class AdSetting { Ready, None, Fail };
std::optional<AdSetting> ParseAdSetting(std::string_view text);

// The advert SDK the game talks to, simulated: readiness per kind; interstitial, rewarded and
// hidden videos played as a full-screen overlay with a countdown and a close button; the single
// result slot, called once per finished video with "1" (watched to the end) or "0" (closed
// early, or failed); banner, big native advert, floating icon and mutual-push display shown as
// labelled placeholders. Time runs on the world's unscaled frame time, so a paused game still
// finishes its advert. With autoComplete (headless runs) a video ends by itself after its
// countdown, as if the player had watched it and closed it.
// Plug it into a world with AddSystem; the game's advert service reaches it with Of(world).
class AdSimulator final : public WorldSystem {
public:
    using ResultHandler = std::function<void(const std::string& code)>;

    // A network that plays keeps the advert band (SetAdvertBand) for as long as it lives.
    AdSimulator(World& world, AdSetting setting = AdSetting::Ready);
    ~AdSimulator() override;

    // The height of the band at the bottom of the screen, in canvas units, where the banner,
    // native advert, icon and cross-promotion are drawn.
    static constexpr float kBandHeight = 120;

    static AdSimulator* Of(const World& world);

    AdSetting Setting() const { return _setting; }
    float interstitialSeconds = 3;
    float videoSeconds = 5;       // rewarded and hidden
    float reloadSeconds = 0;      // a kind is not ready again until this long after it was shown
    float mutualPushSeconds = 4;  // with autoComplete, the push display closes itself after this
    bool autoComplete = false;
    // Build the overlay and placeholders as interface objects (off: state only, for tests).
    bool showOverlay = true;

    // Readiness -------------------------------------------------------------------------------
    bool IsReady(AdKind kind) const;
    bool IsInterstitialReady() const { return IsReady(AdKind::Interstitial); }
    bool IsRewardedReady() const { return IsReady(AdKind::Rewarded); }
    bool IsHiddenReady() const { return IsReady(AdKind::Hidden); }
    bool IsBigNativeReady() const { return IsReady(AdKind::BigNative); }
    // Tests can take one kind off the network (or put it back).
    void SetAvailable(AdKind kind, bool available);

    // Requests (each shows only when ready; a video asked for while one plays is dropped) -----
    void ShowInterstitial() { ShowVideo(AdKind::Interstitial); }
    void ShowRewarded() { ShowVideo(AdKind::Rewarded); }
    void ShowHidden() { ShowVideo(AdKind::Hidden); }
    // One slot for both kinds of rewarded video: the last handler installed gets the next result.
    void SetResultHandler(ResultHandler handler) { _handler = std::move(handler); }
    void ShowBanner(const std::string& argument);
    void HideBanner();
    void ShowBigNative();
    void HideBigNative();
    // The icon sits in the advert band, x canvas units from its left end; y is kept as given.
    void ShowFloatingIcon(float x, float y);
    void ShowMutualPush(int style);

    // The player -----------------------------------------------------------------------------
    // The overlay's close button: before the countdown ends the video is skipped ("0").
    void CloseVideo();
    void CloseMutualPush();
    // Moves the countdowns on and delivers what is due. The overlay calls it every frame.
    void Tick(float seconds);

    // What is on screen ---------------------------------------------------------------------
    bool VideoShowing() const { return _video.active; }
    AdKind VideoKind() const { return _video.kind; }
    float VideoSecondsLeft() const { return _video.active ? std::max(0.0f, _video.remaining) : 0.0f; }
    bool VideoEarned() const { return _video.active && _video.finished; }
    bool BannerShowing() const { return _bannerShowing; }
    const std::string& BannerArgument() const { return _bannerArgument; }
    bool BigNativeShowing() const { return _nativeShowing; }
    bool FloatingIconShowing() const { return _iconShowing; }
    glm::vec2 FloatingIconPosition() const { return _iconPosition; }
    bool MutualPushShowing() const { return _pushShowing; }
    int MutualPushStyle() const { return _pushStyle; }
    int ShowCount(AdKind kind) const { return _shows[size_t(kind)]; }
    int ResultsDelivered() const { return _results; }

private:
    struct Video {
        bool active = false;
        bool finished = false;  // the countdown ran out
        AdKind kind = AdKind::Interstitial;
        float remaining = 0;
    };

    void ShowVideo(AdKind kind);
    void Finish(bool watched);
    void Deliver(const std::string& code);
    bool Offered(AdKind kind) const;
    void EnsureOverlay();

    World& _world;
    AdSetting _setting;
    ResultHandler _handler;
    Video _video;
    std::optional<std::string> _pendingFailure;
    std::array<int, 7> _shows{};
    std::array<float, 7> _reloading{};
    std::array<bool, 7> _unavailable{};
    bool _bannerShowing = false;
    std::string _bannerArgument;
    bool _nativeShowing = false;
    bool _iconShowing = false;
    glm::vec2 _iconPosition{0};
    bool _pushShowing = false;
    int _pushStyle = 0;
    float _pushRemaining = 0;
    int _results = 0;
    bool _overlayMade = false;
};

}  // namespace engine
