// The offline ad provider: a short skippable panel for an interstitial, a counted-down panel
// for a rewarded video, and a banner strip. Panels live on their own top canvas that survives
// scene loads, and count in real time because the game is often frozen behind them.

#include "engine/core/world.h"
#include "engine/services/ad_service.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

#include <cmath>

namespace eng {
namespace {

constexpr float kInterstitialSkipAfter = 2.f;  // seconds before "Close" appears
constexpr float kRewardedLength = 5.f;         // seconds a video must run to pay

// Runs both full-screen ads through one panel. A load call only sets a flag, the matching show
// call uses that flag up and calls open, update counts the time, and close destroys the panel and
// passes the result to the stored callback. Since panel_, elapsed_ and done_ are shared, an
// interstitial and a video can't be open together. The banner is separate and reports no result.
class LocalAdProvider : public AdProvider {
public:
    explicit LocalAdProvider(World& world) : world_(world) {}

    void loadInterstitial() override { interstitialLoaded_ = true; }
    bool isInterstitialAvailable(int placement) const override { return interstitialLoaded_ && placement > 0; }
    void showInterstitial(int placement, std::function<void(bool)> done) override {
        // Refused at once with false when nothing is loaded, the placement is zero or negative, or
        // a panel of either kind is open; the loaded flag is then left as it was.
        if (!isInterstitialAvailable(placement) || panel_.get()) {
            done(false);
            return;
        }
        interstitialLoaded_ = false;
        open(false, std::move(done));
    }
    void loadRewardedVideo() override { rewardedLoaded_ = true; }
    bool isRewardedVideoAvailable(int placement) const override { return rewardedLoaded_ && placement > 0; }
    void showRewardedVideo(int placement, std::function<void(bool)> done) override {
        if (!isRewardedVideoAvailable(placement) || panel_.get()) {
            done(false);
            return;
        }
        // One load pays for one video, so the next one needs loadRewardedVideo again, even if this
        // one is skipped.
        rewardedLoaded_ = false;
        open(true, std::move(done));
    }
    void showBanner(int) override {
        SceneObject* canvas = overlay();
        if (banner_.get()) {
            banner_->setActive(true);
            return;
        }
        SceneObject* b = makeRect(canvas, "Banner", {0, 0}, {1, 0}, {0, 0}, {0, 60}, {0.1f, 0.1f, 0.12f, 0.9f});
        makeText(b, "Text", "Ad banner: offline build", 22);
        banner_ = ObjectHandle(b);
    }
    void hideBanner() override {
        if (SceneObject* b = banner_.get()) b->setActive(false);
    }
    bool bannerVisible() const override {
        SceneObject* b = banner_.get();
        return b && b->activeInHierarchy();
    }
    void update(float realDt) override {
        SceneObject* p = panel_.get();
        if (!p) return;
        elapsed_ += realDt;
        Text* t = countdown_.get();
        if (rewarded_) {
            // Rounds up so the number reaches 0 only when the time is over: at 3.2 s elapsed, 1.8
            // s remain and the text says 2.
            const int left = static_cast<int>(std::ceil(kRewardedLength - elapsed_));
            if (t) t->text = left > 0 ? "Reward in " + std::to_string(left) + " s" : "Reward earned";
            // Last step of this branch, because the callback run by close may open another ad and
            // replace the state read above.
            if (elapsed_ >= kRewardedLength) close(true);
        } else {
            if (t) t->text = elapsed_ >= kInterstitialSkipAfter ? "" : "Close in " + std::to_string(static_cast<int>(std::ceil(kInterstitialSkipAfter - elapsed_))) + " s";
            // An interstitial doesn't close by itself; after the wait it only offers the button
            // and stays until that is pressed.
            if (SceneObject* c = closeButton_.get()) c->setActive(elapsed_ >= kInterstitialSkipAfter);
        }
    }

    // Closing early: an interstitial counts as shown, a video pays nothing.
    void closePressed() { close(!rewarded_); }

private:
    SceneObject* overlay() {
        if (SceneObject* o = overlay_.get()) return o;
        SceneObject* o = world_.createObject("AdOverlay");
        auto* canvas = o->addComponent<Canvas>();
        canvas->sortingOrder = 30000;
        o->addComponent<RectTransform>();
        world_.keepAcrossLoads(o);
        overlay_ = ObjectHandle(o);
        return o;
    }
    SceneObject* makeRect(SceneObject* parent, const char* name, glm::vec2 anchorMin, glm::vec2 anchorMax,
                          glm::vec2 pos, glm::vec2 size, Color color) {
        SceneObject* o = world_.createObject(name, parent);
        auto* rt = o->addComponent<RectTransform>();
        rt->anchorMin = anchorMin;
        rt->anchorMax = anchorMax;
        rt->pivot = {0.5f, 0.f};
        rt->anchoredPosition = pos;
        rt->sizeDelta = size;
        o->addComponent<Image>()->color = color;
        return o;
    }
    Text* makeText(SceneObject* parent, const char* name, std::string text, int size) {
        SceneObject* o = world_.createObject(name, parent);
        o->addComponent<RectTransform>()->fillParent();
        auto* t = o->addComponent<Text>();
        t->text = std::move(text);
        t->fontSize = size;
        t->alignment = TextAnchor::MiddleCenter;
        // Keeps the label from taking the click meant for the button under it.
        t->raycastTarget = false;
        return t;
    }
    void open(bool rewarded, std::function<void(bool)> done) {
        rewarded_ = rewarded;
        done_ = std::move(done);
        elapsed_ = 0.f;
        SceneObject* p = makeRect(overlay(), rewarded ? "RewardedVideo" : "Interstitial", {0, 0}, {1, 1}, {0, 0},
                                  {0, 0}, {0.02f, 0.02f, 0.05f, 0.96f});
        makeText(p, "Title", rewarded ? "Rewarded video" : "Advertisement", 48);
        Text* count = makeText(p, "Countdown", "", 30);
        count->object().getComponent<RectTransform>()->anchoredPosition = {0, -80};
        countdown_ = Handle<Text>(count);
        // makeRect sets the pivot to the bottom centre, so this box keeps 20 units to both edges
        // of its anchor corner: 110 - 180 / 2 across and 90 - 70 upwards.
        SceneObject* close = makeRect(p, "Close", {1, 1}, {1, 1}, {-110, -90}, {180, 70}, {0.3f, 0.3f, 0.35f, 1});
        makeText(close, "Label", rewarded ? "Skip" : "Close", 28);
        close->addComponent<Button>()->onClick.addListener([this] { closePressed(); });
        // A video can be skipped from the start, without reward; an interstitial's button stays
        // hidden until update shows it.
        close->setActive(rewarded);
        closeButton_ = ObjectHandle(close);
        panel_ = ObjectHandle(p);
        // Writes the first countdown text at once. It has to follow the line that sets panel_,
        // since update returns early without a panel.
        update(0.f);
    }
    void close(bool result) {
        if (SceneObject* p = panel_.get()) world_.destroy(p);
        panel_.reset();
        // The callback is moved out and panel_ cleared before the call, so that it can start the
        // next ad from inside: the show methods refuse while panel_ is set, and open stores a new
        // done_ that must not be cleared afterwards.
        auto done = std::move(done_);
        done_ = nullptr;
        if (done) done(result);
    }

    World& world_;
    ObjectHandle overlay_, panel_, banner_, closeButton_;
    Handle<Text> countdown_;
    std::function<void(bool)> done_;
    float elapsed_ = 0.f;
    bool rewarded_ = false;
    bool interstitialLoaded_ = false;
    bool rewardedLoaded_ = false;
};

}  // namespace

std::unique_ptr<AdProvider> makeLocalAdProvider(World& world) { return std::make_unique<LocalAdProvider>(world); }

}  // namespace eng
