/*
 * Simulates the advert network as plain state that an overlay can draw. Show requests check
 * readiness and set that state, Tick moves the countdowns, and closing or finishing a video leads
 * through Finish to Deliver. No show request calls the result handler itself: results leave only
 * from Tick or CloseVideo. Handlers may therefore make new requests, and the state is cleared
 * before each one is called to allow that.
 */
#include "engine/ads/AdSimulator.h"

#include <algorithm>

#include "engine/ads/AdOverlay.h"
#include "engine/audio/AudioSystem.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/UiScreen.h"

namespace engine {

const char* AdKindName(AdKind kind) {
    switch (kind) {
        case AdKind::Interstitial:
            return "interstitial";
        case AdKind::Rewarded:
            return "rewarded video";
        case AdKind::Hidden:
            return "hidden video";
        case AdKind::BigNative:
            return "big native advert";
        case AdKind::Banner:
            return "banner";
        case AdKind::FloatingIcon:
            return "floating icon";
        case AdKind::MutualPush:
            return "mutual push";
    }
    return "advert";
}

std::optional<AdSetting> ParseAdSetting(std::string_view text) {
    if (text == "ready") return AdSetting::Ready;
    if (text == "none") return AdSetting::None;
    if (text == "fail") return AdSetting::Fail;
    return std::nullopt;
}

AdSimulator::AdSimulator(World& world, AdSetting setting) : _world(world), _setting(setting) {
    // Only a network that plays shows its surfaces: none and fail leave the whole screen to the game.
    if (_setting == AdSetting::Ready) SetAdvertBand(kBandHeight);
}

AdSimulator::~AdSimulator() {
    if (_setting == AdSetting::Ready) SetAdvertBand(0.0f);
}

AdSimulator* AdSimulator::Of(const World& world) {
    return world.GetSystem<AdSimulator>();
}

// Fail still counts as offered, which is why videos report ready and only then fail. Reload time
// is left to IsReady.
bool AdSimulator::Offered(AdKind kind) const {
    return _setting != AdSetting::None && !_unavailable[size_t(kind)];
}

bool AdSimulator::IsReady(AdKind kind) const {
    return Offered(kind) && _reloading[size_t(kind)] <= 0;
}

// Stored inverted, so the zero-filled array starts with every kind available.
void AdSimulator::SetAvailable(AdKind kind, bool available) {
    _unavailable[size_t(kind)] = !available;
}

// Builds the overlay at the first show that needs it, and once only. While showOverlay is off
// nothing is marked as made, so switching it on later still builds the overlay at the next
// accepted show.
void AdSimulator::EnsureOverlay() {
    if (_overlayMade || !showOverlay) return;
    _overlayMade = true;
    BuildAdOverlay(_world, *this);
}

void AdSimulator::ShowVideo(AdKind kind) {
    if (!IsReady(kind)) {
        Log::Info(std::string("Advert: no ") + AdKindName(kind) + " ready");
        return;
    }
    if (_video.active) {
        Log::Info(std::string("Advert: ") + AdKindName(kind) + " asked for while another plays; dropped");
        return;
    }
    EnsureOverlay();
    ++_shows[size_t(kind)];
    // The wait starts when the video is shown, not when it ends: with 30 seconds of reload and a 5
    // second video, about 25 remain when the countdown runs out. A failed play also counts as a
    // show and starts the wait.
    _reloading[size_t(kind)] = reloadSeconds;
    if (_setting == AdSetting::Fail) {
        Log::Info(std::string("Advert: ") + AdKindName(kind) + " failed to play");
        // Held for the next Tick, so the caller's request returns before its handler runs.
        if (kind != AdKind::Interstitial) _pendingFailure = "0";
        return;
    }
    Log::Info(std::string("Advert: ") + AdKindName(kind) + " shown");
    PlayEffect(_world, "ad_start");
    // A length that is not a number would never run out (a headless run waiting for ever), and
    // one beyond an int cannot be shown as a countdown: keep it between none and an hour.
    const float length = kind == AdKind::Interstitial ? interstitialSeconds : videoSeconds;
    // NaN fails the comparison and becomes 0, as does -2; infinity becomes 3600.
    _video = {true, false, kind, length >= 0 ? std::min(length, 3600.0f) : 0.0f};
}

// Closing with 2 seconds left reports "0"; once Tick has marked the video finished, the same call
// reports "1".
void AdSimulator::CloseVideo() {
    if (!_video.active) return;
    Finish(_video.finished);
}

void AdSimulator::Finish(bool watched) {
    // The kind is read before the reset wipes it, and the reset comes before Deliver: a handler
    // that starts the next video would otherwise find this one active and have its request
    // dropped.
    const AdKind kind = _video.kind;
    _video = Video{};
    Log::Info(std::string("Advert: ") + AdKindName(kind) + (watched ? " watched" : " closed early"));
    PlayEffect(_world, "ad_end");
    // Interstitials have nothing to earn and report nothing.
    if (kind != AdKind::Interstitial) Deliver(watched ? "1" : "0");
}

void AdSimulator::Deliver(const std::string& code) {
    ++_results;
    // The handler may install another or start the next video; call a copy.
    if (ResultHandler handler = _handler) handler(code);
}

void AdSimulator::Tick(float seconds) {
    // A negative or NaN step counts as no time, so countdowns never run backwards.
    seconds = std::max(0.0f, seconds);
    for (float& left : _reloading) left -= seconds;
    if (_pendingFailure) {
        // Copied and cleared before delivery, because the handler may ask again and fail again.
        // That new failure must survive for the next Tick, not be erased by this one.
        const std::string code = *_pendingFailure;
        _pendingFailure.reset();
        Deliver(code);
    }
    // With 5 seconds left and steps of 2, the remainder goes 3, 1, -1 and the third step finishes
    // the video. Without autoComplete it then stays on screen, earned, until CloseVideo.
    if (_video.active && !_video.finished) {
        _video.remaining -= seconds;
        if (_video.remaining <= 0) _video.finished = true;
    }
    if (_video.active && _video.finished && autoComplete) Finish(true);
    if (_pushShowing && autoComplete) {
        _pushRemaining -= seconds;
        if (_pushRemaining <= 0) CloseMutualPush();
    }
}

// Checks Offered alone, since only videos start a reload wait. Calling it while a banner shows
// replaces the argument and counts as another show.
void AdSimulator::ShowBanner(const std::string& argument) {
    if (!Offered(AdKind::Banner) || _setting == AdSetting::Fail) return;
    EnsureOverlay();
    ++_shows[size_t(AdKind::Banner)];
    _bannerShowing = true;
    _bannerArgument = argument;
}

void AdSimulator::HideBanner() {
    _bannerShowing = false;
}

void AdSimulator::ShowBigNative() {
    if (!IsReady(AdKind::BigNative) || _setting == AdSetting::Fail) return;
    EnsureOverlay();
    ++_shows[size_t(AdKind::BigNative)];
    _nativeShowing = true;
}

void AdSimulator::HideBigNative() {
    _nativeShowing = false;
}

void AdSimulator::ShowFloatingIcon(float x, float y) {
    if (!Offered(AdKind::FloatingIcon) || _setting == AdSetting::Fail) return;
    EnsureOverlay();
    ++_shows[size_t(AdKind::FloatingIcon)];
    _iconShowing = true;
    _iconPosition = {x, y};
}

// A call while the display is up takes the new style and restarts its countdown, which Tick runs
// only with autoComplete.
void AdSimulator::ShowMutualPush(int style) {
    if (!Offered(AdKind::MutualPush) || _setting == AdSetting::Fail) return;
    EnsureOverlay();
    ++_shows[size_t(AdKind::MutualPush)];
    _pushShowing = true;
    _pushStyle = style;
    _pushRemaining = mutualPushSeconds;
}

void AdSimulator::CloseMutualPush() {
    _pushShowing = false;
}

}  // namespace engine
