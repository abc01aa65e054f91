/*
 * Drives the main menu by showing and hiding entries of one list of screen objects; which entry is
 * active is itself the state that the Play button reads. Awake finds the stats holder that
 * OnEnable and the click handlers use, so it has to run first. OnEnable then brings the stored
 * settings and counters into the widgets. Choices for the coming match go into the holder, while
 * preferences and one-time flags go into the settings store. Scene changes go through startLoad,
 * which runs LoadLevel as a sequence spread over frames.
 */
#include "game/menu/mm_handler.h"

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/services/device.h"
#include "engine/store/store_module.h"
#include "game/menu/menu_scenes.h"
#include "game/menu/menu_services.h"
#include "game/shell/mm_stats_holder.h"
#include "game/shell/saved_data.h"
#include "game/shell/sound_handler_script.h"

#include <array>

namespace game {

namespace {

namespace k {
constexpr const char* kLanguageID = "languageID";
constexpr const char* kSelectedFlagID = "SelectedFlagID";
constexpr const char* kPlayerIconID = "playerIconID";
constexpr const char* kName = "name";
constexpr const char* kMMT = "MMT";
constexpr const char* kMMTutorial = "MMTutorial";
constexpr const char* kFirstTimerCheck = "FirstTimerCheck";
constexpr const char* kFirstTimeSlider = "FirstTimeSlider";
constexpr const char* kIsOnce = "isOnce";
constexpr const char* kIsTDMT = "isTDMT";
constexpr const char* kFirstAd = "firstad";
} // namespace k

// Coins above which the menu counts TDM as introduced.
constexpr int kTdmIntroCoins = 1000;
// The survival arena is environment 3 of the level data.
constexpr int kSurvivalEnvID = 3;
constexpr float kRankPopupDelay = 1.5f;

// OnBtnPlayClick indexes this with the selected mode, so the order must follow the mode constants
// from kModeSolo to kModeCaptureTheFlag.
const std::array<const char*, 4> kModeEventTexts = {"Solo Mode", "TDM Mode", "Bomb Diffusal Mode",
                                                    "Capture The Flag Mode"};

// The element at a stored index, or nullptr when the index is outside the list: stored
// indexes come from the settings store and are not trusted.
template <class T>
const T* element(const std::vector<T>& list, int index) {
    // With four entries, 3 is accepted while 4 and -1 give nullptr. The result points into the
    // list, so it must not be kept across a change of the list.
    return index >= 0 && index < static_cast<int>(list.size()) ? &list[static_cast<size_t>(index)] : nullptr;
}

void setText(const eng::Handle<eng::Text>& text, std::string value) {
    if (eng::Text* t = text.get()) t->setText(std::move(value));
}

// A null sprite leaves the image as it is, so the result of element() can be passed straight in
// and a bad index keeps the old picture.
void setSprite(const eng::Handle<eng::Image>& image, const eng::AssetRef<eng::Sprite>* sprite) {
    if (eng::Image* i = image.get(); i && sprite) i->sprite = *sprite;
}

eng::AudioSource* sourceTagged(const char* tag) {
    eng::SceneObject* o = eng::World::require().findWithTag(eng::Name(tag));
    return o ? o->getComponent<eng::AudioSource>() : nullptr;
}

} // namespace

// ---------------------------------------------------------------- lifecycle

void MMHandler::Awake() {
    // A second handler does not take over while the first one is alive.
    if (!instance.get()) instance = eng::Handle<MMHandler>(this);
    setText(playerNameTag, eng::prefs().getString(k::kName));
    // The surviving holder, not the copy a reloaded menu brings (it is on its way out).
    MMStatsHolder* holderFound = MMStatsHolder::Instance.get();
    if (!holderFound) holderFound = eng::findObjectOfType<MMStatsHolder>();
    // The handle may stay empty when no holder exists, which is why its users test it before each
    // access.
    msh = eng::Handle<MMStatsHolder>(holderFound);
    SetPlayerMIcon();
    showMenuBanner();
}

void MMHandler::OnEnable() {
    eng::SettingsStore& store = eng::prefs();
    // The 1 written below makes this a one-time opening; later enables skip it.
    if (store.getInt(k::kFirstTimerCheck) == 0) {
        showObject(dailyrewardPanel, true);
        store.setInt(k::kFirstTimerCheck, 1);
    }
    // This flag is only read here. TriggerMMProfileT sets it, so the country choice opens on each
    // enable until that has run.
    if (store.getInt(k::kMMT) == 0) showObject(CountrySelectionScreen, true);
    if (SoundHandlerScript* shs = audioManager()) shs->TriggerMMSelectionBG();

    bgSource = eng::Handle<eng::AudioSource>(sourceTagged("BGSource"));
    sfxSource = eng::Handle<eng::AudioSource>(sourceTagged("SFXSource"));

    setText(playerKills, std::to_string(store.getInt(keys::kPlayerKills)));
    setText(playerHeadshots, std::to_string(store.getInt(keys::kPlayerHeadshots)));

    const float music = store.getFloat(keys::kMusic);
    if (eng::AudioSource* bg = bgSource.get(); bg && music > 0.f) bg->setVolume(music);
    const float sound = store.getFloat(keys::kSound);
    if (eng::AudioSource* sfx = sfxSource.get(); sfx && sound > 0.f) sfx->setVolume(sound);

    UpdatedMMPlayerFlag();
    // Restores the stored language by replaying the click, which also plays the forward cue and
    // writes the same id back.
    BtnOnLanguageFlagClick(store.getInt(k::kLanguageID));
    showMenuBanner();
    setText(coinsCounter, std::to_string(store.getInt(keys::kHaveCoins)));

    eng::Clock& clock = eng::World::require().clock();
    // Ends a pause or slow motion still in force when the menu opens; a scale of 1 or more is left
    // alone.
    if (clock.timeScale() < 1.f) clock.setTimeScale(1.f);

    if (SoundHandlerScript* shs = audioManager()) shs->TriggerMMSelectionBG();

    if (eng::Slider* slider = sensitivityHandler.get()) {
        slider->setValue(store.getFloat(keys::kSensitivity));
        // Only the first enable gets the starting sensitivity; once the flag is 1, the slider
        // keeps the stored value set just above.
        if (store.getInt(k::kFirstTimeSlider) != 1) {
            ToSetSensitivity(eng::ObjectHandle(&slider->object()));
            slider->setValue(kFirstSensitivity);
            store.setInt(k::kFirstTimeSlider, 1);
        }
    }

    setText(coinTextProfile, std::to_string(store.getInt(keys::kHaveCoins)));
    // Exactly 1000 coins leave the flag at 0 and 1001 set it. It is not taken back here when the
    // coins are spent later.
    if (store.getInt(k::kIsTDMT) == 0 && store.getInt(keys::kHaveCoins) > kTdmIntroCoins)
        store.setInt(k::kIsTDMT, 1);

    if (MMStatsHolder* holderNow = msh.get()) {
        // Every match draws fresh teams.
        holderNow->TeamANames.clear();
        holderNow->TeamAFlagSprites.clear();
        holderNow->TeamBNames.clear();
        holderNow->TeamBFlagSprites.clear();
        if (holderNow->isModeSelection) {
            // Back from a TDM result's next-match button: straight to the map choice.
            setScreen(kHome, false);
            setScreen(kTdmMaps, true);
            // The request is used up here. The holder outlives a menu reload, so a flag left set
            // would skip the home screen on the next visit too.
            holderNow->isModeSelection = false;
            showObject(btnModeSelectionT, true);
        }
    }
}

void MMHandler::Start() {
    // The audio manager keeps its two sources on its first two children.
    SoundHandlerScript* shs = audioManager();
    if (!shs) return;
    eng::Transform& t = shs->transform();
    // A missing child or a child without an audio source is passed over, so fewer than two sources
    // do no harm.
    for (size_t i = 0; i < 2; ++i)
        if (eng::Transform* child = t.child(i))
            if (eng::AudioSource* src = child->object().getComponent<eng::AudioSource>())
                src->setEnabled(true);
}

void MMHandler::Update() {
    // A rename in the profile shows at once.
    if (eng::Text* t = playerNameTag.get()) {
        std::string name = eng::prefs().getString(k::kName);
        // The comparison keeps the text from being set again on each frame while the name is
        // unchanged.
        if (t->text != name) t->setText(std::move(name));
    }
}

// ---------------------------------------------------------------- screens

bool MMHandler::isScreenActive(int index) const {
    const eng::ObjectHandle* h = element(screen, index);
    const eng::SceneObject* o = h ? h->get() : nullptr;
    // Looks at the object's own switch, not at its parents, so a screen under an inactive parent
    // still counts as open. A bad index or an empty handle counts as closed.
    return o && o->activeSelf();
}

void MMHandler::setScreen(int index, bool active) {
    if (const eng::ObjectHandle* h = element(screen, index)) showObject(*h, active);
}

// This includes the home screen, so the handlers below show their own screen after calling it, not
// before.
void MMHandler::hideAllScreens() {
    for (const eng::ObjectHandle& h : screen)
        showObject(h, false);
}

// Touches just these two entries: any other screen that is open stays open, so the caller must
// know that `from` is the one showing.
void MMHandler::switchScreen(int from, int to) {
    setScreen(from, false);
    setScreen(to, true);
    TriggerApperingSFX();
}

void MMHandler::showObject(const eng::ObjectHandle& object, bool active) {
    if (eng::SceneObject* o = object.get()) o->setActive(active);
}

int MMHandler::selectedMode() const {
    const MMStatsHolder* h = msh.get();
    // Without a holder the menu behaves as if solo had been chosen.
    return h ? h->selectedMode : kModeSolo;
}

void MMHandler::OnBtnPlayClick() {
    // One Play button serves the whole flow, and the first active screen in this order decides
    // what it does. A solo game goes from mode choice to loadout to level choice; TDM goes from
    // loadout to maps to roster.
    if (isScreenActive(kModeChoice)) {
        const int mode = selectedMode();
        // The range test also guards the index into the event texts. A mode outside it sends no
        // event and stays on this screen, but the ad request below still runs.
        if (mode >= kModeSolo && mode <= kModeCaptureTheFlag) {
            progressionStart(kModeEventTexts[static_cast<size_t>(mode)]);
            switchScreen(kModeChoice, kLoadout);
        }
        TriggerAds(0);
    } else if (isScreenActive(kLevelChoice)) {
        // The level selection starts the scene itself. When nothing answers the call, the menu
        // only logs it and stays on the level choice.
        if (!callOnComponentOfType("LevelSelectionHandler", eng::Name("TriggerGameplyaScene")))
            eng::logWarning("the level choice has no level selection to start the level");
        TriggerApperingSFX();
    } else if (isScreenActive(kTdmMaps)) {
        switchScreen(kTdmMaps, kTdmRoster);
    } else if (isScreenActive(kLoadout)) {
        // The loadout is shared by the modes, so the way on from it depends on the mode chosen
        // earlier.
        switch (selectedMode()) {
        case kModeSolo:
        case kModeBombDiffusal:
        case kModeCaptureTheFlag:
            switchScreen(kLoadout, kLevelChoice);
            break;
        case kModeTdm:
            switchScreen(kLoadout, kTdmMaps);
            break;
        case kModeSurvival:
            setScreen(kLoadout, false);
            // Survival has no level or map screen to set the environment, so it is fixed here
            // before the load starts.
            if (MMStatsHolder* h = msh.get()) h->selectedEnvID = kSurvivalEnvID;
            startLoad(scenes::kSurvivalArena);
            TriggerApperingSFX();
            break;
        default:
            break;
        }
    } else {
        // Reached from any screen outside the flow, such as home or settings: the flow starts over
        // at the mode choice.
        hideAllScreens();
        setScreen(kModeChoice, true);
        TriggerApperingSFX();
        showObject(cutSceneAudio, false);
    }
    // Runs after each branch, even one that changed no screen.
    showObject(logo, false);
}

void MMHandler::BtnHomeClick() {
    // A click on the screen already open ends here, before any sound is played or any screen
    // hidden. The map, rank, store, coins and settings handlers start with the same guard.
    if (isScreenActive(kHome)) return;
    playCue(eng::Name("BtnClickSFX"), 0);
    hideAllScreens();
    setScreen(kHome, true);
    showObject(logo, true);
    TriggerApperingSFX();
}

void MMHandler::BtnOnMapClick() {
    if (isScreenActive(kModeChoice)) return;
    hideAllScreens();
    showObject(logo, false);
    setScreen(kModeChoice, true);
    TriggerApperingSFX();
}

void MMHandler::BtnOnRankClick() {
    if (isScreenActive(kRanks)) return;
    hideAllScreens();
    showObject(logo, false);
    setScreen(kRanks, true);
    TriggerApperingSFX();
}

void MMHandler::BtnOnWeaponStoreClick() {
    if (isScreenActive(kLoadout)) return;
    hideAllScreens();
    showObject(logo, false);
    setScreen(kLoadout, true);
    TriggerApperingSFX();
}

void MMHandler::BtnOnFreeCoinsClick() {
    if (isScreenActive(kFreeCoins)) return;
    hideAllScreens();
    showObject(logo, false);
    setScreen(kFreeCoins, true);
    TriggerApperingSFX();
}

void MMHandler::BtnOnSettingClick() {
    if (isScreenActive(kSettings)) return;
    hideAllScreens();
    // The icons are brought up to date before the screen is shown, so it opens with the stored
    // on/off states.
    SetSettingsSprites();
    setScreen(kSettings, true);
    showObject(logo, false);
    TriggerApperingSFX();
}

void MMHandler::BtnOnPlayerProfileIconClick() {
    const eng::SettingsStore& store = eng::prefs();
    // The texts are refreshed ahead of the guard below, so a click while the profile is already
    // open still updates the coins and the name.
    setText(coinTextProfile, std::to_string(store.getInt(keys::kHaveCoins)));
    const std::string name = store.getString(k::kName);
    setText(playerNameTag, name);
    setText(holder, name);
    if (isScreenActive(kProfile)) return;
    hideAllScreens();
    setScreen(kProfile, true);
    showObject(logo, false);
}

void MMHandler::CloseScreen() {
    setScreen(kProfile, false);
}

void MMHandler::ModeSelectionBack() {
    setScreen(kModeChoice, false);
    // Switches back on what OnBtnPlayClick switched off when it opened the mode choice.
    showObject(cutSceneAudio, true);
    TriggerApperingSFX();
}

// This and the next two handlers undo the steps of OnBtnPlayClick one at a time.
void MMHandler::WeaponSelectionBack() {
    switchScreen(kLoadout, kModeChoice);
}
void MMHandler::LevelSelectionBack() {
    switchScreen(kLevelChoice, kLoadout);
}
void MMHandler::BattleGroundBack() {
    switchScreen(kTdmMaps, kLoadout);
}
void MMHandler::DifficultyScreenBack() {
    switchScreen(kDifficulty, kLevelChoice);
}

void MMHandler::TryMultiplayerMode() {
    if (MMStatsHolder* h = msh.get()) {
        // Selecting the mode here keeps later Play clicks consistent with the jump to the maps,
        // the same step Play takes from the loadout in TDM.
        h->selectedMode = kModeTdm;
        h->selectedEnvID = 0;
    }
    switchScreen(kLoadout, kTdmMaps);
}

void MMHandler::TDMID(int id) {
    // Goes through the holder's static handle instead of msh, so it does not depend on what Awake
    // found.
    if (MMStatsHolder* h = MMStatsHolder::Instance.get()) h->selectedTDMLevel = id;
}

void MMHandler::OnEnvClick(int env_ID) {
    if (MMStatsHolder* h = msh.get()) h->selectedEnvID = env_ID;
}

// ---------------------------------------------------------------- scene loads

void MMHandler::TriggerGameplay() {
    const MMStatsHolder* h = msh.get();
    if (!h) return;
    // The environment id is used directly as an index into the scene names. An id without an entry
    // is logged and the menu stays as it is.
    const std::string* scene = element(h->envSceneName, h->selectedEnvID);
    if (!scene) {
        eng::logError("no environment scene is configured for environment ", h->selectedEnvID);
        return;
    }
    startLoad(*scene);
}

void MMHandler::BtnOnStoreClick() {
    startLoad(scenes::kWeaponShop);
}

void MMHandler::BtnOnDemoEnvSelection() {
    if (MMStatsHolder* h = msh.get()) h->selectedLevelID = 0;
    startLoad(scenes::kDemoEnvironment);
    // startLoad does not wait for the load to finish, so this line runs while the loading screen
    // is up.
    eng::prefs().setInt(k::kMMTutorial, 1);
}

void MMHandler::DirectInGameplay() {
    eng::SettingsStore& store = eng::prefs();
    // Works once per settings store: after the flag is written, further calls do nothing.
    if (store.getInt(k::kIsOnce) != 0) return;
    startLoad(scenes::kFirstSoloEnvironment);
    store.setInt(k::kIsOnce, 1);
}

void MMHandler::startLoad(const std::string& sceneName) {
    startSequence(LoadLevel(sceneName));
}

// The name is taken by value because the sequence outlives the call that started it; a reference
// to the caller's string, often a temporary made from a constant, would dangle after the first
// wait.
eng::Sequence MMHandler::LoadLevel(std::string sceneName) {
    showObject(loadingScreen, true);
    asyncLoadLevel = eng::World::require().scenes().loadSceneAsync(sceneName);
    // The local pointer keeps this operation alive and in view even if another load replaces
    // asyncLoadLevel while the sequence waits.
    const std::shared_ptr<eng::SceneLoadOperation> load = asyncLoadLevel;
    while (!load->isDone())
        co_await eng::NextFrame();
    // A load that switched scenes ends this sequence with the menu; still here means it failed.
    if (load->failed()) {
        eng::logError("the menu could not load '", sceneName, "': ", load->error());
        // Taking the loading screen away gives the player the menu back after a failed load.
        showObject(loadingScreen, false);
    }
}

void MMHandler::TriggerMMProfileT() {
    eng::SettingsStore& store = eng::prefs();
    // The profile opens this way only once. The 1 written below also stops OnEnable from opening
    // the country choice.
    if (store.getInt(k::kMMT) != 0) return;
    BtnOnPlayerProfileIconClick();
    store.setInt(k::kMMT, 1);
}

// ---------------------------------------------------------------- settings

void MMHandler::SetMusic() {
    eng::SettingsStore& store = eng::prefs();
    // The flag decides the direction of the toggle, not the volume. A stored value other than 0 or
    // 1 changes nothing.
    const int on = store.getInt(keys::kMusicOn);
    if (on == 1) {
        store.setInt(keys::kMusicOn, 0);
        if (eng::AudioSource* bg = bgSource.get()) bg->setVolume(0.f);
        store.setFloat(keys::kMusic, 0.f);
        if (eng::Image* i = musicImg.get()) i->sprite = offSprite;
    } else if (on == 0) {
        store.setInt(keys::kMusicOn, 1);
        if (eng::AudioSource* bg = bgSource.get()) bg->setVolume(1.f);
        store.setFloat(keys::kMusic, 0.5f);
        if (eng::Image* i = musicImg.get()) i->sprite = onSprite;
    }
}

void MMHandler::SetSound() {
    eng::SettingsStore& store = eng::prefs();
    const int on = store.getInt(keys::kSoundOn);
    if (on == 1) {
        store.setInt(keys::kSoundOn, 0);
        // A missing source or icon is skipped, and the stored flag and volume change all the same.
        if (eng::AudioSource* sfx = sfxSource.get()) sfx->setVolume(0.f);
        store.setFloat(keys::kSound, 0.f);
        if (eng::Image* i = sfxImg.get()) i->sprite = offSprite;
    } else if (on == 0) {
        store.setInt(keys::kSoundOn, 1);
        if (eng::AudioSource* sfx = sfxSource.get()) sfx->setVolume(1.f);
        store.setFloat(keys::kSound, 1.f);
        if (eng::Image* i = sfxImg.get()) i->sprite = onSprite;
    }
}

void MMHandler::SetSettingsSprites() {
    const eng::SettingsStore& store = eng::prefs();
    auto iconFor = [&](const eng::Handle<eng::Image>& image, const char* key) {
        eng::Image* i = image.get();
        if (!i) return;
        // Reads the on/off flags, not the volumes. A value other than 0 or 1 leaves the icon as it
        // was.
        const int on = store.getInt(key);
        if (on == 1) i->sprite = onSprite;
        if (on == 0) i->sprite = offSprite;
    };
    iconFor(sfxImg, keys::kSoundOn);
    iconFor(musicImg, keys::kMusicOn);
}

void MMHandler::ToSetSensitivity(eng::ObjectHandle slider) {
    eng::SceneObject* o = slider.get();
    eng::Slider* s = o ? o->getComponent<eng::Slider>() : nullptr;
    // Takes the value from the slider object, while AdjustSensitivity is handed the number; both
    // write the same key.
    if (s) eng::prefs().setFloat(keys::kSensitivity, s->value);
}

void MMHandler::AdjustSensitivity(float value) {
    eng::prefs().setFloat(keys::kSensitivity, value);
}

void MMHandler::BtnOnLanguageFlagClick(int flagID) {
    BtnForwardSFX();
    // Stored before any range check. An id outside the lists leaves each flag unchosen and the
    // name and picture unchanged.
    eng::prefs().setInt(k::kLanguageID, flagID);
    for (int i = 0; i < static_cast<int>(btnFlags.size()); ++i) {
        // Each flag is set on each call, which also clears the previous choice: with id 2, flag 2
        // gets the chosen scale and its mark, and the others lose theirs.
        const bool chosen = i == flagID;
        if (eng::Button* b = btnFlags[static_cast<size_t>(i)].get())
            b->transform().setLocalScale(glm::vec3(chosen ? kChosenFlagScale : kOtherFlagScale));
        // The marks may be fewer than the buttons; element() gives nullptr for the rest.
        if (const eng::ObjectHandle* mark = element(selectedImage, i)) showObject(*mark, chosen);
    }
    if (const std::string* name = element(flagsName, flagID)) setText(flagNameT, *name);
    if (eng::Image* i = mmFlagImage.get())
        if (const eng::AssetRef<eng::Sprite>* flag = element(flagsSprites_, flagID))
            i->overrideSprite = *flag;
    selectedFlagID = flagID;
}

void MMHandler::UpdatedMMPlayerFlag() {
    // The player's own flag has its own key and its own list: flagsSprites here, flagsSprites_ for
    // the languages.
    const eng::AssetRef<eng::Sprite>* flag = element(flagsSprites, eng::prefs().getInt(k::kSelectedFlagID));
    setSprite(selectedPlayerFlag, flag);
    setSprite(profileFlag, flag);
}

void MMHandler::SetPlayerMIcon() {
    // One stored index feeds both images, so the menu and the profile show the same icon.
    const eng::AssetRef<eng::Sprite>* icon = element(playerIcons, eng::prefs().getInt(k::kPlayerIconID));
    setSprite(playerMIcon, icon);
    setSprite(playerProfileIcon, icon);
}

// ---------------------------------------------------------------- exit, links, pop-ups

void MMHandler::OnMMExit() {
    showObject(exitPanel, true);
}
void MMHandler::OnNoExit() {
    showObject(exitPanel, false);
}
void MMHandler::OnYesExit() {
    eng::World::require().requestQuit();
}
void MMHandler::BtnOnQuit() {
    eng::World::require().requestQuit();
}

void MMHandler::BtnOnRateUSClick() {
    eng::Device::openUrl(rateUsLink);
}
void MMHandler::BtnOnMoreGameClick() {
    eng::Device::openUrl(moreGameLink);
}

void MMHandler::OnDailyRewardBtn() {
    showObject(dailyreward, true);
}

void MMHandler::OnRankOK() {
    // The delayed call finds its method by this name, so renaming RankPopUP means changing the
    // string as well. The pop-up closes 1.5 after the click, not at once.
    invoke(eng::Name("RankPopUP"), kRankPopupDelay);
}
void MMHandler::RankPopUP() {
    showObject(rankPopup, false);
}

void MMHandler::AllLevelUnlockdDemo() {
    eng::SettingsStore& store = eng::prefs();
    // The values are written without reading the old ones, so progress already stored under these
    // keys is replaced.
    for (const char* key : {"Env_1", "Env_2", "Env_3", "Env_11", "Env_22", "Env_33"})
        store.setInt(key, 41);
    for (int env = 1; env <= 7; ++env)
        store.setInt(envLevelsKey(env, 3), 9);
}

void MMHandler::TriggerAds(int sceneID) {
    // No interstitial is requested until the stored flag is 1. The argument is the game's own
    // interstitial number: the 0 passed by OnBtnPlayClick ends up at placement 1.
    if (eng::prefs().getInt(k::kFirstAd) == 1) requestInterstitial(sceneID);
}

// ---------------------------------------------------------------- sound relays

void MMHandler::TriggerApperingSFX() {
    // The cue names in these relays are looked up at run time, so a misspelt one still compiles.
    // Without an audio manager the call does nothing.
    playCue(eng::Name("TriggerWindowApperSFX"));
}
void MMHandler::BtnBackSFX() {
    playCue(eng::Name("TriggerBackSFX"));
}
void MMHandler::BtnForwardSFX() {
    // Heard on each enable of the menu too, since OnEnable replays the language click.
    playCue(eng::Name("TriggerForwardSFX"));
}
void MMHandler::BtnStoreSFX() {
    playCue(eng::Name("TriggerStoreSFX"));
}
void MMHandler::BtnAdCoinSFX() {
    playCue(eng::Name("TriggerCoinAdOnSFX"));
}
void MMHandler::BtnYesSFX() {
    playCue(eng::Name("TriggerBtnYesSFX"));
}
void MMHandler::BtnNoSFX() {
    playCue(eng::Name("TriggerBtnNoSFX"));
}
void MMHandler::BtnNormalSFX() {
    playCue(eng::Name("TriggerBtnNormalSFX"));
}
void MMHandler::BtnLevelClicklSFX() {
    playCue(eng::Name("TriggerLevelClickSFX"));
}
void MMHandler::BtnEnvClickSFX() {
    playCue(eng::Name("TriggerEnvSFX"));
}

} // namespace game
