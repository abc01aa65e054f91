/*
 * Turns interface events into changes of screens, time, sound and settings for one level. A screen
 * request runs as a sequence: after its wait it shows the screen, slows the clock and hides the
 * other interface, unless the failed screen is already up, and BtnOnResumeClick reverses this for
 * the pause screen. ToSetTimeScle keeps the clock, isGamePause and the static inLevelUiPaused in
 * step; the static flag outlives the scene, so Awake and OnDestroy clear it. Sound, auto fire and
 * sensitivity live in the settings store, and icons and scene objects are brought into line from
 * there.
 */
#include "game/mission/ui_manager_script.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/input/input_module.h"
#include "engine/services/ad_service.h"
#include "engine/services/device.h"
#include "engine/store/store_module.h"
#include "game/mission/game_manager_script.h"
#include "game/player/weapons/raycastfire.h"
#include "game/shell/mm_stats_holder.h"
#include "game/shell/saved_data.h"
#include "game/shell/scene_flow.h"
#include "game/shell/sound_handler_script.h"
#include "game/shell/time_manager_script.h"

namespace game {

namespace {

const eng::Name kIsFire("isFire");
constexpr int kBannerPlacement = 1; // banners use the main menu placement

// A handle that no longer resolves is skipped, so one empty slot in a group does not stop the rest
// from switching.
void setActive(const eng::ObjectHandle& h, bool active) {
    if (eng::SceneObject* o = h.get()) o->setActive(active);
}

void setActiveAll(const UIManagerScript::Objects& list, bool active) {
    for (const eng::ObjectHandle& h : list)
        setActive(h, active);
}

eng::AudioSource* soundOf(const eng::ObjectHandle& h) {
    eng::SceneObject* o = h.get();
    return o ? o->getComponent<eng::AudioSource>() : nullptr;
}

SoundHandlerScript* audioManager() {
    return SoundHandlerScript::Insatnce.get();
}

} // namespace

// ---------------------------------------------------------------- lifecycle

void UIManagerScript::Awake() {
    // The first live instance keeps the handle; another takes it only once the handle gives null.
    if (!Insatnce.get()) Insatnce = eng::Handle<UIManagerScript>(this);
    // A new level starts unpaused, whatever screen the previous scene was left on.
    TimeManagerScript::inLevelUiPaused = false;
    // Capture the flag is always played with auto fire, and the setting stays on afterwards.
    if (mode() == kModeCaptureTheFlag) eng::prefs().setInt(keys::kIsAutoFire, 1);
    // This reads the stored value, so it has to follow the capture the flag write above.
    SetFireState();
    // A firer that is not in the world yet is passed over by SetFireState, so the setting is
    // applied again a second later.
    invoke("ToSetState", 1.f);
    fire1_ = eng::InputModule::of(eng::World::require()).buttonId("Fire1");
}

void UIManagerScript::OnEnable() {
    // False means display only: the icon follows the stored setting without toggling it.
    OnSoundClick(false);
    if (eng::Slider* s = sensitivityHandler.get()) s->setValue(eng::prefs().getFloat(keys::kSensitivity));
}

void UIManagerScript::OnDestroy() {
    // Only the registered instance clears the flag, so destroying a duplicate does not lift a
    // pause that is in force.
    if (Insatnce.get() == this) TimeManagerScript::inLevelUiPaused = false;
}

void UIManagerScript::Update() {
    eng::Image* cross = crossHair.get();
    if (!cross) return;
    eng::Animator* anim = cross->getComponent<eng::Animator>();
    if (!anim || !anim->isActiveAndEnabled() || !anim->hasParameter(kIsFire)) return;
    const eng::InputSystem& input = eng::InputModule::of(eng::World::require());
    // The flag changes only on the press and the release, and keeps its value while the button is
    // held.
    if (input.buttonPressed(fire1_))
        anim->SetBool(kIsFire, true);
    else if (input.buttonReleased(fire1_))
        anim->SetBool(kIsFire, false);
}

// Without a stats holder the level counts as solo.
int UIManagerScript::mode() const {
    const MMStatsHolder* msh = MMStatsHolder::Instance.get();
    return msh ? msh->selectedMode : kModeSolo;
}

// ---------------------------------------------------------------- screens

bool UIManagerScript::isScreenShown(int screenID) const {
    if (screenID < 0 || screenID >= static_cast<int>(Screens.size())) return false;
    const eng::SceneObject* o = Screens[static_cast<size_t>(screenID)].get();
    // A screen that is active itself but sits under an inactive parent counts as not shown.
    return o && o->activeInHierarchy();
}

void UIManagerScript::TriggerScreen(int screenID, float time) {
    startSequence(TriggerInGameScreenWithDelay(screenID, time));
}

void UIManagerScript::TriggerScreenWithoutDelay(int screenID) {
    // Pausing silences the warning and the music at once, before the sequence starts; the other
    // screens leave both playing.
    if (screenID == kScreenPause) {
        if (SoundHandlerScript* s = audioManager()) s->TriggerBtnPauseSfx();
        if (GameManagerScript* gm = GameManagerScript::Instance.get())
            if (eng::AudioSource* warning = soundOf(gm->timeRunningOut)) warning->Stop();
        source = eng::Handle<eng::AudioSource>(musicSource());
        if (eng::AudioSource* s = source.get()) s->setVolume(0.f);
    }
    startSequence(TriggerInGameScreenWithDelay(screenID, 0.f));
}

eng::Sequence UIManagerScript::TriggerInGameScreenWithDelay(int screenID, float time) {
    // The wait uses real time, so it still ends while another screen has slowed the clock. The
    // manager is fetched after it because it may have gone in the meantime.
    co_await eng::WaitForRealSeconds(time);
    GameManagerScript* gm = GameManagerScript::Instance.get();
    // The check comes after the wait, so a failed screen raised during the delay also counts. If
    // complete is asked for with 3 seconds and failed with 1, failed appears first and the later
    // request shows nothing.
    if (!isScreenShown(kScreenFailed)) {
        if (screenID >= 0 && screenID < static_cast<int>(Screens.size())) {
            setActive(Screens[static_cast<size_t>(screenID)], true);
        } else {
            eng::logError("UIManagerScript: no screen ", screenID, " (", Screens.size(), " screens)");
        }
        ToSetTimeScle(false);
        ToSetOtherUI(false);
        // The bombs are hidden behind the screen, and BtnOnResumeClick shows them again.
        if (mode() == kModeBombDiffusal && gm) setActiveAll(gm->bombs, false);
        if (gm && screenID == kScreenFailed) gm->TriggerAds(4);
        if (gm && screenID == kScreenComplete) gm->TriggerAds(3);
    }
    // The fade image goes in either case, even when the failed screen blocked the request.
    if (gm) setActive(gm->fadeInImage, false);
}

void UIManagerScript::BtnOnResumeClick() {
    if (!Screens.empty()) setActive(Screens[kScreenPause], false);
    ToSetTimeScle(true);
    ToSetOtherUI(true);
    source = eng::Handle<eng::AudioSource>(musicSource());
    // The music returns to the stored volume, not to whatever it was before the pause.
    if (eng::AudioSource* s = source.get()) s->setVolume(eng::prefs().getFloat(keys::kMusic));

    GameManagerScript* gm = GameManagerScript::Instance.get();
    // The rest concerns only the bomb mode, whose countdown warning was stopped by the pause.
    if (mode() != kModeBombDiffusal || !gm) return;
    setActiveAll(gm->bombs, true);
    const float left = gm->times;
    // With 25 seconds left no warning starts; with 15 it plays at pitch 1, and with 7 at 1.7.
    // Exactly 20 stays silent, and exactly 10 still gets pitch 1.
    if (left >= 20.f) return;
    setActive(gm->timeRunningOut, true);
    if (eng::AudioSource* warning = soundOf(gm->timeRunningOut)) {
        warning->setPitch(left >= 10.f ? 1.f : 1.7f);
        warning->Play();
    }
}

// True means the game runs, so both pause flags take the opposite value. All three are written
// here so that they cannot drift apart.
void UIManagerScript::ToSetTimeScle(bool toSet) {
    eng::World::require().clock().setTimeScale(toSet ? 1.f : kPausedTimeScale);
    isGamePause = !toSet;
    TimeManagerScript::inLevelUiPaused = !toSet;
}

// ---------------------------------------------------------------- interface groups

void UIManagerScript::ToSetOtherUI(bool toSet) {
    setActiveAll(otherUI, toSet);
}
void UIManagerScript::ToSetPlayerUI(bool toSet) {
    setActiveAll(controllerUI, toSet);
}

void UIManagerScript::ToSetTDMPlayerUI(bool toSet) {
    setActiveAll(TDMPlayerUI, toSet);
    if (eng::Canvas* c = touchControlsCanvas.get()) c->setEnabled(toSet);
}

void UIManagerScript::DisableSoloModeOtherUI() {
    setActiveAll(soloModeUI, false);
}
void UIManagerScript::DisableUIOnDance() {
    ToSetOtherUI(false);
}
void UIManagerScript::OnCTFPause() {
    setActive(miniMap, false);
}
void UIManagerScript::OnCTFResume() {
    setActive(miniMap, true);
}

void UIManagerScript::TriggerPopUpMessage(std::string message) {
    if (eng::Text* t = popupText.get()) {
        t->text.clear();
        t->text = std::move(message);
    }
    setActive(popupDialog, true);
    // The hide is timed in game time. At the paused scale the default 2 seconds would last 200,000
    // real ones, so a message caught by a pause stays until play resumes.
    invoke("DisablingPopupDialogue", popupStayTime);
}

void UIManagerScript::DisablingPopupDialogue() {
    setActive(popupDialog, false);
}

// ---------------------------------------------------------------- sound and auto fire

void UIManagerScript::showSprite(const eng::Handle<eng::Image>& image, const Sprites& sprites, size_t index) {
    eng::Image* img = image.get();
    // An index beyond the list leaves the present sprite in place.
    if (img && index < sprites.size()) img->sprite = sprites[index];
}

// Muted, nothing is heard: every ear of the scene is switched off, and the listener volume goes
// to 0 so an ear that arrives later (the dead body's view, the next scene's camera) stays silent.
void UIManagerScript::setHeard(bool heard) {
    std::vector<eng::AudioListener*> ears;
    eng::World::require().findAll(ears);
    for (eng::AudioListener* ear : ears)
        ear->setEnabled(heard);
    eng::AudioListener::setVolume(heard ? 1.f : 0.f);
}

void UIManagerScript::OnSoundClick(bool isOnClick) {
    eng::SettingsStore& store = eng::prefs();
    // The stored value is 1 for muted and 0 for audible, the reverse of what the key's name
    // suggests.
    const bool muted = store.getInt(keys::kIsSound) != 0;
    if (!isOnClick) {
        showSprite(btnIsMusic, onOffSprites, muted ? 0 : 1);
        // The button says muted: make the ears agree, so a fresh start does not play sound
        // behind a muted icon.
        if (muted) setHeard(false);
        return;
    }
    store.setInt(keys::kIsSound, muted ? 0 : 1);
    showSprite(btnIsMusic, onOffSprites, muted ? 1 : 0);
    // `muted` is still the state before the click, which equals the new heard state: a stored 1
    // becomes 0, the icon becomes sprite 1 and the ears are switched on.
    setHeard(muted);
}

void UIManagerScript::setFirerAutoFire(bool on) {
    if (raycastfire* firer = eng::World::require().findFirst<raycastfire>()) firer->isAutoFire = on;
}

void UIManagerScript::SetFireState() {
    if (eng::prefs().getInt(keys::kIsAutoFire) == 1) {
        setFirerAutoFire(true);
        showSprite(btnAutoFireImage, autoFireSprites, 1);
    } else {
        // Turning auto fire off also resets the crosshair, which could otherwise keep its red
        // enemy tint.
        SetCrossHairOnEnemy(false);
        showSprite(btnAutoFireImage, autoFireSprites, 0);
        setFirerAutoFire(false);
    }
}

// Refreshes only the firer, leaving the icon and crosshair as SetFireState set them.
void UIManagerScript::ToSetState() {
    setFirerAutoFire(eng::prefs().getInt(keys::kIsAutoFire) == 1);
}

void UIManagerScript::OnAutoFireClick() {
    if (SoundHandlerScript* s = audioManager()) s->PlaySFX(s->AutoFireBtn);
    eng::SettingsStore& store = eng::prefs();
    // A stored 0 becomes 1 and any other value becomes 0. SetFireState must follow, since it reads
    // the new value back.
    store.setInt(keys::kIsAutoFire, store.getInt(keys::kIsAutoFire) == 0 ? 1 : 0);
    SetFireState();
}

void UIManagerScript::SetCrossHairOnEnemy(bool onEnemy) {
    const eng::Color tint = onEnemy ? eng::Color::red() : eng::Color::white();
    // Only the main crosshair changes size; the extra images are tinted, and the enemy markers are
    // switched on or off.
    const float scale = onEnemy ? 2.1f : 1.8f;
    if (eng::Image* cross = crossHair.get()) {
        cross->color = tint;
        cross->transform().setLocalScale(glm::vec3(scale));
    }
    for (const auto& h : crossHairImages)
        if (eng::Image* img = h.get()) img->color = tint;
    setActiveAll(onEnemyCrossHair, onEnemy);
}

void UIManagerScript::ToSetTouchSensitivity(float toSet) {
    if (GameManagerScript* gm = GameManagerScript::Instance.get()) gm->ToSetTouchSensitivity(toSet);
    // The value is stored even without a game manager, and OnEnable later puts it back on the
    // slider.
    eng::prefs().setFloat(keys::kSensitivity, toSet);
}

void UIManagerScript::ToSetSensitivity(float value) {
    ToSetTouchSensitivity(value);
}

// ---------------------------------------------------------------- button sounds

void UIManagerScript::TriggerIronSightSFX() {
    if (SoundHandlerScript* s = audioManager()) s->TriggerIronSightSFX();
}
void UIManagerScript::TriggerInventoryEnabler() {
    if (SoundHandlerScript* s = audioManager()) s->TriggerShowInventorySFX();
}
void UIManagerScript::TriggerCoinAdOnClick() {
    if (SoundHandlerScript* s = audioManager()) s->TriggerCoinAdOnSFX();
}
void UIManagerScript::TriggerBackOnClick() {
    if (SoundHandlerScript* s = audioManager()) s->TriggerBackSFX();
}
void UIManagerScript::TriggerNextOnClick() {
    if (SoundHandlerScript* s = audioManager()) s->TriggerForwardSFX();
}
void UIManagerScript::TriggerNormalClick() {
    if (SoundHandlerScript* s = audioManager()) s->TriggerBtnNormalSFX();
}

// ---------------------------------------------------------------- scene loads

void UIManagerScript::LoadSceneWithName(std::string sceneName) {
    startSequence(LoadLevel(std::move(sceneName)));
}
void UIManagerScript::BtnOnMainClick(std::string sceneName) {
    startSequence(LoadLevel(std::move(sceneName)));
}

void UIManagerScript::BtnOnRestartClick() {
    startSequence(LoadLevel(eng::World::require().scenes().activeSceneName()));
}

void UIManagerScript::BtnOnNextClick() {
    if (SoundHandlerScript* s = audioManager()) s->BtnClickSFX(0);
    // The same scene is loaded again; the level number decides what it plays.
    startSequence(LoadLevel(eng::World::require().scenes().activeSceneName()));
    // The load is asynchronous: the next scene reads the new level when it starts.
    if (MMStatsHolder* msh = MMStatsHolder::Instance.get()) msh->selectedLevelID += 1;
}

eng::Sequence UIManagerScript::LoadLevel(std::string sceneName) {
    // The name is a by-value parameter, so it lives in the coroutine and stays valid after the
    // button handler returns.
    co_await loadLevelSequence(std::move(sceneName), loadingScreen, progressionBar);
}

void UIManagerScript::BtnOnRateUSClick() {
    // Without a link the button does nothing.
    if (!rateUsLink.empty()) eng::Device::openUrl(rateUsLink);
}

void UIManagerScript::GameplayHideBanner() {
    if (eng::AdService* ads = eng::AdService::instance()) ads->hideBanner();
}

void UIManagerScript::GameplayShowBanner() {
    if (eng::AdService* ads = eng::AdService::instance()) ads->showBanner(kBannerPlacement);
}

eng::AudioSource* UIManagerScript::musicSource() const {
    SoundHandlerScript* s = audioManager();
    // The music source is expected on the first child of the sound handler's object, so the order
    // of its children matters. Callers must check for null.
    eng::Transform* first = s ? s->object().transform().child(0) : nullptr;
    return first ? first->object().getComponent<eng::AudioSource>() : nullptr;
}

} // namespace game
