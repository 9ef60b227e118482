/*
 * Simulates ad loads and shows from settings and loop time, as a state machine moved on by
 * input(). Each call advances the loads, answers show requests, ends a finished full-screen ad,
 * then delivers queued events and matches input capture to the result. Advancing only queues
 * closures, so listeners run from deliver() and cannot disturb the loops that produced their
 * events. The rewarded video and all interstitials share the single showing_ slot, which open()
 * fills and the closed event or stop() empties. Loads and shows begin once the success queued by
 * initialize() has been delivered.
 */
#include "engine/ads/ad_service.h"

#include <algorithm>
#include <cmath>

#include "engine/ads/placeholder.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine::ads {
namespace {

constexpr const char* kDefaultPlacement = "default";

// An empty view counts as blank too, since all_of is true for an empty range.
bool blank(std::string_view s) {
    return std::all_of(s.begin(), s.end(),
                       [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
}

AdError notInitialized() {
    return {AdErrorCode::NotInitialized, "the ad service is not initialised"};
}

}  // namespace

AdService::AdService(World& world, AdSettings settings, bool showPlaceholder)
    : world_(world), settings_(std::move(settings)), showPlaceholder_(showPlaceholder) {}

// Unscaled time keeps loads and the video countdown running while the game's time scale is 0.
double AdService::now() const {
    return world_.time().unscaledTime();
}

void AdService::initialize(std::string_view appKey) {
    if (stopped_) return;
    // A failed start may be tried again; one under way or finished may not.
    if (start_ == Start::Starting || start_ == Start::Done) {
        log::warning("ads: initialise ignored: already initialised");
        return;
    }
    start_ = Start::Starting;
    // The key itself is never logged: it belongs to the publisher's account.
    std::optional<AdError> error;
    if (blank(appKey))
        error = AdError{AdErrorCode::InvalidAppKey, "the application key is empty"};
    else if (!settings_.initError.empty())
        error = AdError{AdErrorCode::Injected, settings_.initError};
    if (error) {
        queue([this, e = *error] {
            start_ = Start::Failed;
            log::warning("ads: initialisation failed: " + e.message);
            initFailed.emit(e);
        });
        return;
    }
    // The state stays Starting until this runs. advance() precedes deliver() in a frame, so a show
    // requested before that frame is still refused as not initialised, and loads first move in the
    // next frame.
    queue([this] {
        start_ = Start::Done;
        initialized_ = true;
        log::info("ads: initialised");
        InitConfiguration config;
        config.formats = {AdFormat::RewardedVideo, AdFormat::Banner, AdFormat::Interstitial};
        initSucceeded.emit(config);
    });
}

// Passes whenever the service is not stopped, whether or not it has been initialised.
bool AdService::checkIntegration() {
    if (stopped_) {
        log::warning("ads: integration check failed: the service is stopped");
        return false;
    }
    log::info("ads: integration check passed (local mediation)");
    return true;
}

// The list keeps only a weak pointer: the caller owns the banner, and advance() drops the entry
// once the last owner lets go.
std::shared_ptr<Banner> AdService::createBanner(BannerSettings settings) {
    auto banner = std::make_shared<Banner>(std::move(settings));
    banners_.push_back(banner);
    return banner;
}

std::shared_ptr<Interstitial> AdService::createInterstitial(std::string adUnitId) {
    auto ad = std::make_shared<Interstitial>(std::move(adUnitId));
    interstitials_.push_back(ad);
    return ad;
}

void AdService::stop() {
    stopped_ = true;
    // This empties only the waiting queue; a batch already being delivered is cut short by the
    // stopped_ check in deliver().
    queue_.clear();
    if (showing_) world_.input().captured = false;
    showing_.reset();
    // Clearing also marks each entry removed, so an emit already under way skips the listeners it
    // has not reached yet.
    initSucceeded.clear();
    initFailed.clear();
    impressionData.clear();
    rewarded_.clearListeners();
    for (auto& w : banners_)
        if (auto b = w.lock()) b->clearListeners();
    for (auto& w : interstitials_)
        if (auto i = w.lock()) i->clearListeners();
}

// The order matters: events queued by advance() are delivered in the same frame, and coverInput()
// then sees an ad that has just opened or closed.
void AdService::input() {
    if (stopped_) return;
    advance(now());
    deliver();
    coverInput();
}

void AdService::coverInput() {
    // The placeholder stands for a real ad's own screen: the game under it gets no input.
    bool covering = showPlaceholder_ && !stopped_ && showing_ && showing_->opened;
    Input& input = world_.input();
    // Acting only on a change means FocusLost is queued once per covering, not in every frame.
    if (covering == input.captured) return;
    if (covering) input.queue({.kind = InputEvent::Kind::FocusLost});
    input.captured = covering;
}

void AdService::deliver() {
    // Events queued by the listeners themselves wait for the next frame.
    auto batch = std::move(queue_);
    // A moved-from container has no guaranteed contents, so it is emptied explicitly before
    // listeners queue more.
    queue_.clear();
    for (auto& event : batch) {
        // Checked before each event because a listener may have called stop().
        if (stopped_) return;
        event();
    }
}

void AdService::advance(double t) {
    std::erase_if(banners_, [](const auto& w) { return w.expired(); });
    std::erase_if(interstitials_, [](const auto& w) { return w.expired(); });

    if (start_ != Start::Done) {
        // Loads wait for the start-up; shows cannot.
        for (auto& p : rewarded_.showRequests_) {
            (void)p;
            queue([this] { rewarded_.showFailed.emit(notInitialized(), AdInfo{AdFormat::RewardedVideo}); });
        }
        rewarded_.showRequests_.clear();
        for (auto& w : interstitials_) {
            auto ad = w.lock();
            if (!ad) continue;
            for (std::size_t i = 0; i < ad->showRequests_.size(); ++i)
                queue([w, info = ad->info()] {
                    if (auto a = w.lock()) a->displayFailed.emit(notInitialized(), info);
                });
            ad->showRequests_.clear();
        }
        return;
    }

    // A finished ad frees showing_ only when its closed event is delivered, so a show requested
    // for this same frame is still refused as AlreadyShowing.
    advanceFullScreen(t);
    advanceRewarded(t);
    // By index up to today's count: a banner or interstitial made meanwhile joins next frame, and nothing
    // is copied each frame.
    for (std::size_t k = 0, n = banners_.size(); k < n; ++k)
        if (auto b = banners_[k].lock()) advanceBanner(b, t);
    for (std::size_t k = 0, n = interstitials_.size(); k < n; ++k)
        if (auto i = interstitials_[k].lock()) advanceInterstitial(i, t);
}

void AdService::advanceRewarded(double t) {
    const AdInfo info{AdFormat::RewardedVideo};
    // The load moves before the requests are answered, so an ad that fills in this frame can be
    // shown in it.
    switch (rewarded_.load_.advance(t, settings_)) {
        case AdLoad::Outcome::Filled:
            queue([this, info] { rewarded_.available.emit(info); });
            break;
        case AdLoad::Outcome::NoFill:
            queue([this] { rewarded_.unavailable.emit(); });
            break;
        case AdLoad::Outcome::None:
            break;
    }
    // Every request is answered now, shown or refused; none waits for a load. Of two requests with
    // an ad ready, the first opens and the second gets AlreadyShowing.
    auto requests = std::move(rewarded_.showRequests_);
    rewarded_.showRequests_.clear();
    for (auto& placement : requests) {
        if (auto refusal = showRefusal(rewarded_.load_.ready())) {
            queue([this, e = *refusal, info] { rewarded_.showFailed.emit(e, info); });
            continue;
        }
        // The load returns to idle, so another show needs a new load request first.
        rewarded_.load_.consume();
        FullScreenAd ad{AdFormat::RewardedVideo, info, placement.empty() ? kDefaultPlacement : placement};
        // Without a reward the video runs for half its length and ends with the closed event
        // alone.
        ad.pays = settings_.reward;
        ad.length = videoLength(ad.pays);
        open(std::move(ad));
    }
}

void AdService::advanceBanner(const std::shared_ptr<Banner>& banner, double t) {
    if (banner->destroyed_) return;
    std::weak_ptr<Banner> weak = banner;
    // The banner may be released, or destroyed while its owner still holds it, between queueing
    // and delivery; either way the event is dropped.
    auto live = [weak]() -> std::shared_ptr<Banner> {
        auto b = weak.lock();
        return b && !b->destroyed_ ? b : nullptr;
    };
    switch (banner->load_.advance(t, settings_)) {
        case AdLoad::Outcome::Filled:
            queue([live] {
                if (auto b = live()) b->loaded.emit(b->info());
            });
            break;
        case AdLoad::Outcome::NoFill:
            queue([live] {
                if (auto b = live()) b->loadFailed.emit(AdError{AdErrorCode::NoFill, "no ad to show"});
            });
            break;
        case AdLoad::Outcome::None:
            break;
    }
    // While the banner is hidden or has no ad the flag stays set and is tried again next frame.
    // Clearing it here gives one displayed event and one impression per pending display, and the
    // load stays ready because a banner does not consume it.
    if (banner->displayPending_ && banner->visible_ && banner->load_.ready()) {
        banner->displayPending_ = false;
        queue([this, live] {
            auto b = live();
            if (!b) return;
            b->displayed.emit(b->info());
            impressionData.emit(
                ImpressionData{AdFormat::Banner, b->settings_.adUnitId, b->settings_.placement});
        });
    }
}

void AdService::advanceInterstitial(const std::shared_ptr<Interstitial>& ad, double t) {
    std::weak_ptr<Interstitial> weak = ad;
    const AdInfo info = ad->info();
    switch (ad->load_.advance(t, settings_)) {
        case AdLoad::Outcome::Filled:
            queue([weak, info] {
                if (auto a = weak.lock()) a->loaded.emit(info);
            });
            break;
        case AdLoad::Outcome::NoFill:
            queue([weak] {
                if (auto a = weak.lock()) a->loadFailed.emit(AdError{AdErrorCode::NoFill, "no ad to show"});
            });
            break;
        case AdLoad::Outcome::None:
            break;
    }
    auto requests = std::move(ad->showRequests_);
    ad->showRequests_.clear();
    for (auto& placement : requests) {
        if (auto refusal = showRefusal(ad->load_.ready())) {
            queue([weak, e = *refusal, info] {
                if (auto a = weak.lock()) a->displayFailed.emit(e, info);
            });
            continue;
        }
        ad->load_.consume();
        FullScreenAd shown{AdFormat::Interstitial, info, placement, weak};
        // Passing true gives the full length, as the early exit applies only to a rewarded video
        // that does not pay.
        shown.length = videoLength(true);
        open(std::move(shown));
    }
}

// The checks run in order of precedence: an occupied screen hides a missing ad, and the configured
// error appears only when the show would otherwise succeed. A refusal leaves a loaded ad
// unconsumed.
std::optional<AdError> AdService::showRefusal(bool ready) const {
    if (showing_) return AdError{AdErrorCode::AlreadyShowing, "an ad is already showing"};
    if (!ready) return AdError{AdErrorCode::NotReady, "no ad is loaded"};
    if (!settings_.showError.empty()) return AdError{AdErrorCode::Injected, settings_.showError};
    return std::nullopt;
}

// With no placeholder the length is 0 and the ad ends at the first unpaused advance after opening.
// Otherwise a videoSeconds of 10 gives 10 seconds when the video pays and 5 when it does not.
double AdService::videoLength(bool pays) const {
    if (!showPlaceholder_) return 0;
    // A player who closes the video early leaves half way through.
    return pays ? settings_.videoSeconds : settings_.videoSeconds / 2;
}

void AdService::open(FullScreenAd ad) {
    // The slot is taken at once, before the opened event, so later requests in the same frame are
    // refused.
    showing_ = std::move(ad);
    queue([this] {
        if (!showing_) return;
        showing_->opened = true;
        showing_->lastTick = now();
        // A copy, because a listener may call stop(), which resets showing_ while the impression
        // still needs these fields.
        const FullScreenAd shown = *showing_;
        if (shown.format == AdFormat::RewardedVideo) {
            rewarded_.opened.emit(shown.info);
        } else if (auto i = shown.interstitial.lock()) {
            i->displayed.emit(shown.info);
        }
        impressionData.emit(ImpressionData{shown.format, shown.info.adUnitId, shown.placement});
    });
}

void AdService::advanceFullScreen(double t) {
    if (!showing_ || !showing_->opened || showing_->ending) return;
    // In the background the ad neither counts down nor closes.
    if (!paused_) showing_->shownFor += t - showing_->lastTick;
    // The tick moves on even while paused, so resuming adds only the time since the last paused
    // frame, not the whole pause.
    showing_->lastTick = t;
    if (paused_) return;
    // The small tolerance stops a sum of frame steps that falls just short of the length from
    // costing an extra frame.
    if (showing_->shownFor + 1e-9 < showing_->length) return;
    // Marks the end as queued, so the closing events cannot be queued twice before showing_ is
    // reset.
    showing_->ending = true;

    const FullScreenAd& ad = *showing_;
    // The closed event frees the screen for the next ad before its listeners run.
    if (ad.format == AdFormat::Interstitial) {
        queue([this, weak = ad.interstitial, info = ad.info] {
            showing_.reset();
            if (auto i = weak.lock()) i->closed.emit(info);
        });
        return;
    }
    // Both closures carry copies of what they need, because the closed one empties showing_ and,
    // in one of the two orders, the rewarded one runs after it.
    auto closed = [this, info = ad.info] {
        showing_.reset();
        rewarded_.closed.emit(info);
    };
    auto rewarded = [this, info = ad.info, placement = Placement{ad.placement}] {
        rewarded_.rewarded.emit(placement, info);
    };
    if (!ad.pays) {
        queue(closed);
    } else if (settings_.order == AdSettings::Order::RewardedFirst) {
        queue(rewarded);
        queue(closed);
    } else {
        queue(closed);
        queue(rewarded);
    }
}

void AdService::collect(std::vector<ui::DrawItem>& out) const {
    out.clear();
    if (!showPlaceholder_ || stopped_) return;
    for (const auto& w : banners_)
        if (auto b = w.lock(); b && b->isShown()) drawBannerPlaceholder(b->settings(), out);
    // Added after the banners. The countdown rounds up, so 4.2 seconds left shows 5, while the
    // tiny subtraction keeps a rounding error just above 4 from showing 5.
    if (showing_) {
        double left = std::max(0.0, showing_->length - showing_->shownFor);
        drawFullScreenPlaceholder(static_cast<int>(std::ceil(left - 1e-9)), out);
    }
}

}  // namespace engine::ads
