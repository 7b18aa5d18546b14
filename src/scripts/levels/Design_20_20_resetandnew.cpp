#include "scripts/levels/Design_20_20_resetandnew.h"

#include <cmath>

#include "core/Engine.h"
#include "models/SoundChannel.h"
#include "scripts/ActorTypes.h"
#include "scripts/levels/LevelFlow.h"
#include "steamwrap/SteamWrap.h"

namespace scripts {

using platform::Value;

namespace {

// The level's pause menu in the order its actors are made, at their top-left corners.
constexpr MenuActor kMenu[] = {{types::MENU_BACKDROP, 0, 0},    {types::RESUME, 100, 100},
                               {types::BACK_TO_HUB, 100, 140},  {types::FULLSCREEN, 100, 220},
                               {types::MENU_ELEMENT, 580, 320}, {types::SAVE_AND_QUIT, 100, 180},
                               {types::MUSIC, 100, 280},        {types::SOUND, 100, 320}};
constexpr int kCloseOrder[] = {types::RESUME,        types::SAVE_AND_QUIT, types::BACK_TO_HUB,
                               types::MENU_BACKDROP, types::FULLSCREEN,    types::MENU_ELEMENT,
                               types::MUSIC,         types::SOUND};
constexpr int kResumeOrder[] = {types::RESUME,     types::SAVE_AND_QUIT, types::BACK_TO_HUB,
                                types::FULLSCREEN, types::MENU_ELEMENT,  types::MENU_BACKDROP,
                                types::MUSIC,      types::SOUND};

void toHub() {
    zentrel::Script::switchScene(Design_20_20_resetandnew::HUB, zentrel::Script::createFadeOut(1),
                                 zentrel::Script::createFadeIn(1));
}

}  // namespace

int Design_20_20_resetandnew::level() const {
    return static_cast<int>(std::trunc(_levelnumber));
}

void Design_20_20_resetandnew::init() {
    LevelFlow::startRun(_devournumber);
    // The newest actor goes in front of its layer, before the level's cursor is made. Only a
    // live one: the last created actor may have been recycled since.
    if (zentrel::Actor* last = getLastCreatedActor(); last && last->isAlive()) last->bringToFront();
    createRecycledActor(getActorType(types::CURSOR), 0, 0, FRONT);

    addWhenUpdatedListener(nullptr, guarded([this](double, auto&) { step(); }));
    addKeyStateListener("proceed", guarded([this](bool, bool released, auto&) {
                            if (released && !engine->isPaused()) skip();
                        }));
    listenForMenu(kMenu, kCloseOrder);
    // A paused game steps no boulder, and "can move" goes back to true only on a release a
    // boulder sees: a release made during a pause (the menu, a focus loss, a freeze) would leave
    // it false for good. The game takes the button up as it is when it runs again.
    addPauseListener(guarded([](bool paused, auto&) {
        if (!paused && !isMouseDown()) setGameAttribute("can move", true);
    }));
}

void Design_20_20_resetandnew::step() {
    if (!engine->isPaused() && isKeyDown("reset"))
        LevelFlow::startAgain("R was pressed", createFadeOut(0), createFadeIn(1));
    // The level is solved only when its switch to the hub can happen: during a transition the
    // engine ignores the switch, and a level marked solved would never be left (a level whose
    // intruders are all gone during its fade-in waits for the fade-in to end). A caught Vorrim
    // has lost the level: a count that comes in the moments before it starts again (a man still
    // running off the screen, a devour under way) wins nothing.
    const Value deaths = getGameAttribute("deaths");
    if (!isTransitioning() && deaths.isNumber() && deaths.asFloat() < 1 &&
        !isSet(getGameAttribute("captured")))
        solve();
    // "mute" switches all sound off and, the next time, on again at full volume: a player who
    // muted once can have the sound back without leaving the game.
    if (isKeyReleased("mute")) setVolumeForAllSounds(zentrel::SoundChannel::masterVolume > 0 ? 0 : 1);
}

void Design_20_20_resetandnew::solve() {
    setGameAttribute("deaths", Value(3));
    toHub();
    const int l = level();
    if (!LevelFlow::entryIs(l, "solved"))
        setGameAttribute("levels complete", Value(LevelFlow::counter("levels complete") + 1));
    LevelFlow::setEntry(l, "solved");
    for (const char* kind : {"crushed", "scared", "devoured"}) {
        const std::string perm = std::string(kind) + " perm";
        setGameAttribute(perm, Value(LevelFlow::counter(kind) + LevelFlow::counter(perm)));
    }
    saveGame("mySave", nullptr);
}

void Design_20_20_resetandnew::skip() {
    // A skip the engine would not carry out (a transition is running) changes nothing.
    if (isTransitioning()) return;
    zentrel::SteamWrap::setAchievement("ACH_7");
    toHub();
    // A solved level stays solved: skipping it again neither loses the win nor lets a later
    // solve count it twice.
    if (!LevelFlow::entryIs(level(), "solved")) LevelFlow::setEntry(level(), "skipped");
    saveGame("mySave", nullptr);
}

void Design_20_20_resetandnew::_customEvent_resume(const platform::ValueList&) {
    closeMenu(kResumeOrder);
}

}  // namespace scripts
