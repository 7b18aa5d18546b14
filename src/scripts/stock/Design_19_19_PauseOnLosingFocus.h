#pragma once
// Pauses the game when the window loses focus and shows it: the screen dimmed and a "Paused"
// text centred on it, until the next click resumes the game. A named control pauses and resumes
// the game too, without the dimming. A pause that another script made (the pause menu) is never
// ended by the click that follows a focus loss, and a loss during such a pause pauses the game
// when that pause ends, unless a click or the focus came back first. A scene being left cannot
// pause: the scene entered next hears of the loss as it starts (the engine tells it) and pauses.

#include "scripts/ScriptShapes.h"

namespace scripts {

class Design_19_19_PauseOnLosingFocus : public shape::Design_19_19_PauseOnLosingFocus {
public:
    void init() override;

protected:
    // Its click ends the pause.
    bool hearsTheMouseWhilePaused() const override { return true; }

private:
    void focusChanged(bool lost);
    void released();
    void controlReleased();
    void draw(zentrel::G& g);
    void setFocusLost(bool value);

    void pauseForFocus();

    // The engine's pause is the one this behaviour made at a focus loss: only that pause is
    // ended by the click. Any other script's pause or unpause afterwards takes it over.
    bool madePause = false;
    // The focus was lost while another script held the game paused (a soldier's freeze, the
    // menu) and is still away: when that pause ends before a click, this behaviour's pause begins.
    bool owed = false;
    // Set while this behaviour itself pauses the engine, so that its pause listener can tell its
    // own pause from another script's.
    bool pausing = false;
};

}  // namespace scripts
