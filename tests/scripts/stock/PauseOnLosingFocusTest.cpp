// "Pause On Losing Focus" on the real engine and the game's data: a focus loss pauses the game and
// dims the screen under a centred "Paused" until the next click, a second loss changes nothing,
// its control toggles the pause unseen, and a click never ends a pause that the pause menu made.
// A loss while another script holds the pause is owed a pause of its own only while the focus is
// away.
// What the behaviour draws is read back from the scene's drawing layer.

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "../levels/LevelFlowFixture.h"
#include "core/Engine.h"
#include "graphics/G.h"
#include "graphics/fonts/BitmapFont.h"
#include "graphics/fonts/DefaultFontGenerator.h"
#include "models/Font.h"
#include "platform/Graphics.h"
#include "scripts/ActorTypes.h"

namespace {

using gamerules::LevelFlowFixture;
using zentrel::Engine;

using gamerules::kKeyZ;  // "action1"
using gamerules::LEVEL1;
using scripts::fonts::LARGE;
constexpr const char* kBehavior = "Pause On Losing Focus";

// What one frame's scene drawing showed: the dimming rectangle and the text's glyph quads.
struct Drawn {
    bool dimmed = false;
    float dimLeft = 0, dimTop = 0, dimRight = 0, dimBottom = 0;
    uint32_t dimColor = 0;  // 0xRRGGBB
    int dimAlpha = 0;       // 0..255
    int glyphs = 0;         // textured quads
    float textLeft = 0, textTop = 0;
    int textAlpha = 0;
    std::vector<std::pair<float, float>> quads;  // each glyph quad's top-left corner
};

Drawn read(const platform::Graphics& graphics) {
    Drawn d;
    float left = std::numeric_limits<float>::max(), top = left;
    for (const auto& batch : graphics.batches()) {
        if (batch.vertices.empty()) continue;
        if (!batch.texture) {
            d.dimmed = true;
            const auto& v = batch.vertices.front();
            d.dimColor = uint32_t(v.r) << 16 | uint32_t(v.g) << 8 | v.b;
            d.dimAlpha = v.a;
            d.dimLeft = d.dimTop = std::numeric_limits<float>::max();
            for (const auto& c : batch.vertices) {
                d.dimLeft = std::min(d.dimLeft, c.x);
                d.dimTop = std::min(d.dimTop, c.y);
                d.dimRight = std::max(d.dimRight, c.x);
                d.dimBottom = std::max(d.dimBottom, c.y);
            }
            continue;
        }
        d.glyphs += static_cast<int>(batch.vertices.size() / 6);
        d.textAlpha = batch.vertices.front().a;
        for (size_t q = 0; q + 6 <= batch.vertices.size(); q += 6) {
            float x = std::numeric_limits<float>::max(), y = x;
            for (size_t i = q; i < q + 6; ++i) {
                x = std::min(x, batch.vertices[i].x);
                y = std::min(y, batch.vertices[i].y);
            }
            d.quads.emplace_back(x, y);
        }
        for (const auto& c : batch.vertices) {
            left = std::min(left, c.x);
            top = std::min(top, c.y);
        }
    }
    if (d.glyphs) {
        d.textLeft = left;
        d.textTop = top;
    }
    return d;
}

// The text as the font draws it with its pen at (x, y), read back the same way.
Drawn reference(const zentrel::Font* font, const std::string& text, double x, double y, double alpha) {
    std::shared_ptr<zentrel::BitmapFont> glyphs = font ? font->font : nullptr;
    if (!glyphs || !glyphs->tileSheet()) glyphs = zentrel::DefaultFontGenerator::builtInFont();
    std::vector<double> data;
    glyphs->render(data, text, 0, alpha, static_cast<int>(x), static_cast<int>(y),
                   font ? font->letterSpacing : 0, font ? font->fontScale : 1, 0, false);
    platform::Graphics g;
    glyphs->drawText(g, data);
    return read(g);
}

class PauseOnLosingFocus : public LevelFlowFixture {
protected:
    // Scene 38 with the behaviour and the given attribute values (id → value text).
    void enterWith(const std::vector<std::pair<int, std::string>>& values) {
        const std::string xml = gamerules::plainSceneWith(19, values);
        ASSERT_FALSE(xml.empty());
        dataOverrides["assets/data/scene-38.xml"] = xml;
        enter(gamerules::kPlainScene);
    }

    // Ends the running game so that a table's next row starts one afresh.
    void leaveGame() {
        GameFixture::TearDown();
        stage.reset();
        dataOverrides.clear();
    }

    void loseFocus() { engine->onFocusLost(); }
    void regainFocus() { engine->onFocus(); }
    bool focusLost() const { return zentrel::Script::getValueForScene(kBehavior, "_FocusLost").asBool(); }
    // The text centred in that font, as the formula places it.
    static Drawn centredIn(const zentrel::Font* font, const std::string& text, double alpha) {
        std::shared_ptr<zentrel::BitmapFont> glyphs = font ? font->font : nullptr;
        const double width = glyphs ? glyphs->getTextWidth(text, font->letterSpacing, font->fontScale) : 0;
        const double height = font ? font->getHeight() : 0;
        const double x = (Engine::screenWidth - width / Engine::SCALE) * 0.5;
        const double y = (Engine::screenHeight - height / Engine::SCALE) * 0.5;
        return reference(font, text, x, y, alpha);
    }
    // What the scene's drawing listeners drew in the last frame.
    Drawn drawn() const { return read(engine->transitionLayer->graphics); }
    // The text drawn centred in the context's font, as the last frame left it.
    Drawn centred(const std::string& text, double alpha) const {
        return centredIn(engine->g->font, text, alpha);
    }
};

// Attribute ids of the behaviour, in declaration order.
enum MenuAttr { kControl = 0, kDim = 1, kOpacity = 2, kColor = 3, kText = 5, kFont = 6 };

struct MenuLookCase {
    const char* name;
    std::vector<std::pair<int, std::string>> values;
    bool dimmed;
    uint32_t color;  // fill colour seen (alpha byte of the attribute masked off)
    int alpha;       // 0..255, for the fill and the text alike
    std::string text;
    int font;  // expected context font id, -1 for the default
};

TEST_F(PauseOnLosingFocus, AFocusLossPausesDimsAndWritesPausedUntilTheNextClick) {
    const MenuLookCase cases[] = {
        {"defaults", {}, true, 0x000000, 128, "Paused", -1},
        {"large font, opaque red (the colour's alpha byte ignored)",
         {{kFont, "190"}, {kOpacity, "100"}, {kColor, "255,0,0,255"}},
         true,
         0xFF0000,
         255,
         "Paused",
         LARGE},
        {"a quarter blue, own words",
         {{kOpacity, "25"}, {kColor, "0,0,255,0"}, {kText, "Away"}},
         true,
         0x0000FF,
         64,
         "Away",
         -1},
        {"no dimming: the text at the context's own alpha",
         {{kDim, "false"}, {kOpacity, "30"}},
         false,
         0,
         255,
         "Paused",
         -1},
        {"empty text: the dimming alone", {{kText, ""}}, true, 0x000000, 128, "", -1},
    };
    for (const MenuLookCase& c : cases) {
        SCOPED_TRACE(c.name);
        enterWith(c.values);
        frame();
        EXPECT_FALSE(engine->isPaused());
        EXPECT_FALSE(drawn().dimmed);
        EXPECT_EQ(drawn().glyphs, 0);

        loseFocus();
        EXPECT_TRUE(engine->isPaused()) << "paused at the loss itself";
        EXPECT_TRUE(focusLost());
        frame();
        // Regaining focus changes nothing: the player resumes with a click.
        regainFocus();
        frames(3);
        ASSERT_TRUE(engine->isPaused());
        const Drawn d = drawn();
        EXPECT_EQ(d.dimmed, c.dimmed);
        if (c.dimmed) {
            EXPECT_EQ(d.dimColor, c.color);
            EXPECT_NEAR(d.dimAlpha, c.alpha, 1);
            EXPECT_EQ(d.dimLeft, 0);
            EXPECT_EQ(d.dimTop, 0);
            EXPECT_EQ(d.dimRight, 864);
            EXPECT_EQ(d.dimBottom, 480);
        }
        if (c.text.empty()) {
            EXPECT_EQ(d.glyphs, 0);
        } else {
            if (c.font < 0)
                EXPECT_EQ(engine->g->font, engine->g->defaultFont.get());
            else
                EXPECT_EQ(engine->g->font, zentrel::Script::getFont(c.font));
            const Drawn want = centred(c.text, c.alpha / 255.0);
            EXPECT_EQ(d.glyphs, static_cast<int>(c.text.size()));
            EXPECT_EQ(d.glyphs, want.glyphs);
            EXPECT_EQ(d.textLeft, want.textLeft);
            EXPECT_EQ(d.textTop, want.textTop);
            EXPECT_NEAR(d.textAlpha, c.alpha, 1);
            // Centred: as far from the left edge as the text's end is from the right one.
            EXPECT_GT(d.textLeft, 0);
        }

        click(400, 240);
        EXPECT_FALSE(engine->isPaused()) << "the click resumes";
        EXPECT_FALSE(focusLost());
        frame();
        EXPECT_FALSE(drawn().dimmed);
        EXPECT_EQ(drawn().glyphs, 0);
        leaveGame();
    }
}

TEST_F(PauseOnLosingFocus, TwoLossesBeforeAClickPauseOnceAndOneClickResumes) {
    enterWith({});
    loseFocus();
    regainFocus();
    frames(2);
    loseFocus();
    regainFocus();
    frames(2);
    EXPECT_TRUE(engine->isPaused());
    EXPECT_TRUE(drawn().dimmed);
    click(100, 100);
    EXPECT_FALSE(engine->isPaused());
    // A second click finds nothing to resume and pauses nothing.
    click(100, 100);
    EXPECT_FALSE(engine->isPaused());
    EXPECT_FALSE(drawn().dimmed);
}

TEST_F(PauseOnLosingFocus, ItsControlTogglesThePauseOnTheReleaseWithoutDimmingAndAClickLeavesIt) {
    enterWith({{kControl, "action1"}});
    keyDown(kKeyZ);
    frames(3);
    EXPECT_FALSE(engine->isPaused()) << "the press edge and holding do nothing";
    keyUp(kKeyZ);
    frame();
    EXPECT_TRUE(engine->isPaused());
    frame();
    EXPECT_FALSE(drawn().dimmed);
    EXPECT_EQ(drawn().glyphs, 0);
    click(400, 240);
    EXPECT_TRUE(engine->isPaused()) << "a click does not end the control's pause";
    tap(kKeyZ);
    EXPECT_FALSE(engine->isPaused());

    // A focus loss while the control holds the game paused shows the paused screen, but the
    // click leaves the control's pause alone; the control ends it.
    tap(kKeyZ);
    ASSERT_TRUE(engine->isPaused());
    loseFocus();
    frame();
    EXPECT_TRUE(drawn().dimmed);
    click(400, 240);
    EXPECT_TRUE(engine->isPaused());
    EXPECT_FALSE(drawn().dimmed) << "the dimming goes with the click";
    tap(kKeyZ);
    EXPECT_FALSE(engine->isPaused());
}

// Every level and the hub carry the behaviour as the game's data gives it: "Paused" in the large
// font, no control of its own. (A tutorial level's hint is drawn after it, in its own font.)
TEST_F(PauseOnLosingFocus, EveryLevelAndTheHubPauseOnAFocusLoss) {
    for (int scene : {24, 22, 26, 2, HUB}) {
        SCOPED_TRACE("scene " + std::to_string(scene));
        enter(scene);
        ASSERT_TRUE(zentrel::Script::sceneHasBehavior(kBehavior));
        EXPECT_TRUE(zentrel::Script::getValueForScene(kBehavior, "_PauseControl").isNull());
        frames(5);
        loseFocus();
        frame();
        EXPECT_TRUE(engine->isPaused());
        const Drawn d = drawn();
        EXPECT_TRUE(d.dimmed);
        EXPECT_EQ(d.dimColor, 0u);
        EXPECT_NEAR(d.dimAlpha, 128, 1);
        const Drawn want = centredIn(zentrel::Script::getFont(LARGE), "Paused", 0.5);
        ASSERT_EQ(want.quads.size(), 6u);
        for (const auto& q : want.quads)
            EXPECT_NE(std::find(d.quads.begin(), d.quads.end(), q), d.quads.end())
                << "a glyph of the centred \"Paused\" at " << q.first << "," << q.second;
        click(400, 240);
        EXPECT_FALSE(engine->isPaused());
        leaveGame();
    }
}

// The pause menu's pause belongs to the menu: a click after a focus loss takes the dimming away
// but leaves the game paused under the open menu, in either order of menu and focus loss.
TEST_F(PauseOnLosingFocus, AClickAfterAFocusLossLeavesTheMenusPauseAlone) {
    struct Case {
        const char* name;
        bool menuFirst;
    };
    for (const Case c : {Case{"menu, then focus loss", true}, Case{"focus loss, then menu", false}}) {
        SCOPED_TRACE(c.name);
        enter(LEVEL1);
        frames(5);
        if (c.menuFirst) {
            tap(KEY_ESC);
            ASSERT_TRUE(engine->isPaused());
            loseFocus();
        } else {
            loseFocus();
            frame();
            regainFocus();
            tap(KEY_ESC);
        }
        frames(2);
        const size_t menu = live(149).size();
        ASSERT_EQ(menu, 1u) << "the menu is open";
        EXPECT_TRUE(drawn().dimmed);

        click(700, 60);  // away from the menu's buttons
        frames(20);
        EXPECT_TRUE(engine->isPaused()) << "the menu's pause goes on";
        EXPECT_EQ(live(149).size(), menu) << "the menu stays";
        EXPECT_FALSE(focusLost());
        EXPECT_FALSE(drawn().dimmed);

        tap(KEY_ESC);
        EXPECT_FALSE(engine->isPaused()) << "the menu's own key ends its pause";
        EXPECT_EQ(live(149).size(), 0u);
        leaveGame();
    }
}

// A loss while another script holds the game paused (the menu, a soldier's freeze) is owed a
// pause when that pause ends, but only while the focus is still away: back before the end, the
// player finds the game running on at once, with no "Paused" left to click away.
TEST_F(PauseOnLosingFocus, APauseOwedToALossIsDueOnlyWhileTheFocusIsAway) {
    enum class Holder { Menu, Freeze };
    struct Case {
        const char* name;
        Holder holder;
        bool backBeforeTheEnd;
    };
    const Case cases[] = {
        {"the menu closed by its key, the focus back", Holder::Menu, true},
        {"the menu closed by its key, the focus away", Holder::Menu, false},
        {"a freeze run out, the focus back", Holder::Freeze, true},
        {"a freeze run out, the focus away", Holder::Freeze, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        enter(LEVEL1);
        frames(5);
        if (c.holder == Holder::Menu) {
            tap(KEY_ESC);
        } else {
            // As a soldier's devour freezes the game: the freeze actor ends the pause 300 ms on.
            ASSERT_TRUE(zentrel::Script::createRecycledActor(zentrel::Script::getActorType(74), 0, 0,
                                                             zentrel::Script::BACK));
            zentrel::Script::pause();
        }
        ASSERT_TRUE(engine->isPaused());
        loseFocus();
        frame();
        EXPECT_TRUE(drawn().dimmed) << "the paused screen while the focus is away";
        if (c.backBeforeTheEnd) {
            regainFocus();
            frame();
            EXPECT_FALSE(focusLost());
            EXPECT_FALSE(drawn().dimmed) << "nothing left to click away";
        }
        ASSERT_TRUE(engine->isPaused()) << "the other script's pause goes on";
        if (c.holder == Holder::Menu)
            tap(KEY_ESC);
        else
            frames(300 / Engine::STEP_SIZE);
        ASSERT_EQ(live(149).size(), 0u) << "the menu is closed";
        ASSERT_TRUE(live(74).empty()) << "the freeze is over";
        frames(3);
        EXPECT_EQ(engine->isPaused(), !c.backBeforeTheEnd);
        EXPECT_EQ(drawn().dimmed, !c.backBeforeTheEnd);
        if (!c.backBeforeTheEnd) {
            regainFocus();
            frames(3);
            EXPECT_TRUE(engine->isPaused()) << "this pause is the click's to end";
            click(400, 240);
            EXPECT_FALSE(engine->isPaused());
        }
        leaveGame();
    }
}

// While a scene is being left the engine cannot pause: that scene hears of the loss and draws
// nothing. The scene entered next hears of it as it starts and pauses under the dimming until a
// click, unless the player was back first, by a click or the focus, while the old scene went.
TEST_F(PauseOnLosingFocus, ALossWhileASceneIsLeftPausesTheNextUnlessThePlayerIsBackFirst) {
    const struct {
        const char* what;
        std::function<void()> meanwhile;  // while the old scene goes
        bool paused;                      // the scene entered
    } cases[] = {
        {"nothing", [] {}, true},
        {"a click", [this] { click(400, 240); }, false},
        {"the focus back", [this] { regainFocus(); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        enterWith({});
        zentrel::Script::switchScene(gamerules::kPlainScene, zentrel::Script::createFadeOut(1.0),
                                     zentrel::Script::createFadeIn(1.0));
        frame();
        ASSERT_TRUE(engine->isTransitioningOut());
        loseFocus();
        frame();
        EXPECT_FALSE(engine->isPaused());
        EXPECT_TRUE(focusLost());
        EXPECT_FALSE(drawn().dimmed);
        c.meanwhile();
        for (int i = 0; i < 200 && engine->isTransitioningOut(); ++i) frame();
        ASSERT_FALSE(engine->isTransitioningOut()) << "the scene is entered";
        frame();
        EXPECT_EQ(engine->isPaused(), c.paused);
        EXPECT_EQ(focusLost(), c.paused);
        EXPECT_EQ(drawn().dimmed, c.paused);
        click(400, 240);
        EXPECT_FALSE(engine->isPaused());
        EXPECT_FALSE(focusLost());
        leaveGame();
    }
}

}  // namespace
