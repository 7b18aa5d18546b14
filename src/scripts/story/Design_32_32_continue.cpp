#include "scripts/story/Design_32_32_continue.h"

#include "actors/Actor.h"
#include "behavior/TimedTask.h"
#include "graphics/G.h"
#include "models/Scene.h"
#include "platform/Log.h"
#include "scripts/ActorTypes.h"
#include "scripts/levels/LiveActors.h"
#include "scripts/levels/SavedProgress.h"

namespace scripts {

using zentrel::Script;

void Design_32_32_continue::setClickTo(bool value) {
    _clickto = value;
    propertyChanged("_clickto", _clickto);
}

void Design_32_32_continue::setRoar(bool value) {
    _roar = value;
    propertyChanged("_roar", _roar);
}

void Design_32_32_continue::init() {
    setRoar(true);
    setClickTo(false);
    hideCursor();
    createRecycledActor(getActorType(types::CURSOR), 0, 0, FRONT);
    // The load completes inside the call: the progress exists before anything below runs.
    loadProgress([this](bool) { onTitleLoaded(); });
    runLater(TEXT_DELAY, [this](zentrel::TimedTask&) {
        setClickTo(true);
        recycleIntro();
    });
    addMouseReleasedListener(guarded([this](auto&) {
        runLater(RELOAD_DELAY,
                 [this](zentrel::TimedTask&) { loadProgress([this](bool ok) { onClickLoaded(ok); }); });
    }));
    addMousePressedListener(guarded([this](auto&) { recycleIntro(); }));
    addWhenDrawingListener(nullptr, guarded([this](zentrel::G& g, double, double, auto&) {
                               if (!_clickto) return;
                               g.setFont(getFont(TEXT_FONT));
                               g.drawString("click to continue", 320, 417);
                           }));
}

void Design_32_32_continue::loadProgress(const Script::Completion& then) {
    const platform::ValueMap before = SavedProgress::snapshot();
    loadGame(SavedProgress::SAVE_NAME, [before, then](bool loaded) {
        if (loaded) SavedProgress::mend(before);
        then(loaded);
    });
}

void Design_32_32_continue::onTitleLoaded() {
    if (isSet(getGameAttribute("music"))) {
        setVolumeForChannel(MUSIC_VOLUME, MUSIC_CHANNEL);
        loopSoundOnChannel(getSound(TITLE_MUSIC), MUSIC_CHANNEL);
    }
    if (isSet(getGameAttribute("first time"))) {
        setGameAttribute("scared perm", 0);
        setGameAttribute("crushed perm", 0);
        setGameAttribute("devoured perm", 0);
        setGameAttribute("fullscreen", true);
        // The list object stays the key's value: it is emptied and refilled in place.
        const platform::Value status = SavedProgress::levelStatus();
        status.listRef()->clear();
        setGameAttribute("first time", false);
        SavedProgress::fillLevelStatus(status, SavedProgress::FIRST_START_LEVELS);
        saveGame(SavedProgress::SAVE_NAME, [](bool) {});
    }
    // Into full screen only from a window: toggling would leave a full screen already there.
    if (isSet(getGameAttribute("fullscreen")) && !isFullScreen()) toggleFullScreen();
}

void Design_32_32_continue::onClickLoaded(bool loaded) {
    // A save that cannot be read leaves the table as it was; the title goes on with that
    // rather than holding the player on it.
    if (!loaded) platform::trace("The title goes on without the saved game");
    if (!_roar) return;
    // A switch during the title's own fade-in would be refused and the click lost for good (later
    // clicks find the roar spent): the click waits for the fade-in to end.
    if (isTransitioning()) {
        runLater(RETRY_MS, [this, loaded](zentrel::TimedTask&) { onClickLoaded(loaded); });
        return;
    }
    const auto* scene = platform::detail::objectAs<zentrel::Scene>(_newscene);
    if (!scene) {
        platform::trace("continue: no scene to go to (\"new scene\" is " + _newscene.toString() + ")");
        return;
    }
    setRoar(false);
    if (isSet(getGameAttribute("music"))) {
        stopAllSounds();
        loopSoundOnChannel(getSound(GAME_MUSIC), MUSIC_CHANNEL);
        setVolumeForChannel(MUSIC_VOLUME, MUSIC_CHANNEL);
    }
    if (isSet(getGameAttribute("sound on"))) playSound(getSound(ROAR));
    switchScene(scene->getID(), createFadeOut(2.0), createFadeIn(1.0));
}

void Design_32_32_continue::recycleIntro() {
    for (zentrel::Actor* a : LiveActors::ofType(types::INTRO)) recycleActor(a);
}

}  // namespace scripts
