#include "scripts/stock/Design_19_19_PauseOnLosingFocus.h"

#include "core/Engine.h"
#include "graphics/G.h"
#include "graphics/fonts/BitmapFont.h"
#include "models/Font.h"

namespace scripts {

using zentrel::Engine;

void Design_19_19_PauseOnLosingFocus::init() {
    addFocusChangeListener(guarded([this](bool lost, auto&) { focusChanged(lost); }));
    addMouseReleasedListener(guarded([this](auto&) { released(); }));
    const std::string control = _PauseControl.isString() ? _PauseControl.asString() : "";
    if (!control.empty())
        addKeyStateListener(control, guarded([this](bool, bool up, auto&) {
                                if (up) controlReleased();
                            }));
    addWhenDrawingListener(nullptr, guarded([this](zentrel::G& g, double, double, auto&) { draw(g); }));
    addPauseListener(guarded([this](bool paused, auto&) {
        if (pausing) return;
        madePause = false;
        // Another script's pause ended with the focus still away: nobody watches the game.
        if (!paused && owed && _FocusLost) pauseForFocus();
    }));
}

void Design_19_19_PauseOnLosingFocus::setFocusLost(bool value) {
    _FocusLost = value;
    propertyChanged("_FocusLost", _FocusLost);
}

void Design_19_19_PauseOnLosingFocus::focusChanged(bool lost) {
    if (!engine) return;
    if (!lost) {
        // Focus coming back leaves this behaviour's own pause to the click. A pause still owed
        // to the loss is not: the player is back before anything was kept from him.
        if (owed) {
            owed = false;
            setFocusLost(false);
        }
        return;
    }
    setFocusLost(true);
    // A second loss before the click keeps the pause this behaviour made; a loss while another
    // script holds the game paused leaves that pause to it, and takes over when it ends.
    if (!madePause && engine->isPaused()) {
        owed = true;
        return;
    }
    pauseForFocus();
}

void Design_19_19_PauseOnLosingFocus::pauseForFocus() {
    owed = false;
    pausing = true;
    engine->pause();
    pausing = false;
    // The engine refuses to pause while a scene is being left: then there is no pause to end, and
    // the scene entered next hears of the loss again.
    madePause = engine->isPaused();
}

void Design_19_19_PauseOnLosingFocus::released() {
    if (engine && engine->isPaused() && _FocusLost && madePause) engine->unpause();
    madePause = false;
    owed = false;
    setFocusLost(false);
}

void Design_19_19_PauseOnLosingFocus::controlReleased() {
    if (!engine) return;
    if (engine->isPaused())
        engine->unpause();
    else
        engine->pause();
}

void Design_19_19_PauseOnLosingFocus::draw(zentrel::G& g) {
    if (!engine || !engine->isPaused() || !_FocusLost) return;
    const double width = getScreenWidth(), height = getScreenHeight();
    if (_DimScreen) {
        // The colour attribute carries an alpha byte; the fill takes the colour alone.
        g.fillColor = _DimmingColor & 0xFFFFFF;
        g.alpha = _DimmingOpacity / 100;
        g.fillRect(0, 0, width, height);
    }
    if (_PausedText.empty()) return;
    if (auto* font = platform::detail::objectAs<zentrel::Font>(_Font)) g.setFont(font);
    // Measured in the font the text is drawn in: the context's, or the built-in one it falls
    // back to.
    double textWidth = 0, textHeight = 0;
    if (!g.font) g.font = g.defaultFont.get();
    if (g.font && g.font->font) {
        textWidth = g.font->font->getTextWidth(_PausedText, g.font->letterSpacing, g.font->fontScale);
        textHeight = g.font->getHeight();
    }
    const double x = (width - textWidth / Engine::SCALE) * 0.5;
    const double y = (height - textHeight / Engine::SCALE) * 0.5;
    g.drawString(_PausedText, x, y);
}

}  // namespace scripts
