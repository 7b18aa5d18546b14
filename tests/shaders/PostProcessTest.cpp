// The post-processing pass on the real GL context: the shader file forms, the uniform store,
// where a pass draws, its clock and sizes, the engine's list of passes and its capture, and the
// bad cases (a program that does not build, a missing file, a framebuffer the driver refuses),
// after which the frame still reaches the screen without that pass.

#include <gtest/gtest.h>

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL2/SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "../platform/StageFixture.h"
#include "ShaderStageFixture.h"
#include "motion/actuators/SimpleActuator.h"
#include "motion/easing/Linear.h"
#include "shaders/ExternalShader.h"
#include "shaders/GrayscaleShader.h"
#include "shaders/InlineShader.h"
#include "shaders/InvertShader.h"
#include "shaders/ShaderFactory.h"

using namespace zentrel;
using namespace shaderstage;
using testsupport::colorNear;

namespace {

class PostProcessTest : public ShaderStageTest {};

const char* kGreen = "void main() { gl_FragColor = vec4(0.0, 1.0, 0.0, 1.0); }";
const char* kSwapRedBlue = R"(
uniform sampler2D uImage0;
varying vec2 vTexCoord;
void main() { gl_FragColor = texture2D(uImage0, vTexCoord).bgra; })";
const char* kUsesLevel = R"(
uniform sampler2D uImage0;
uniform float level;
varying vec2 vTexCoord;
void main() { gl_FragColor = vec4(texture2D(uImage0, vTexCoord).rgb * level, 1.0); })";

// Reads the texture size of a pass.
void textureSize(const PostProcess& pass, int& w, int& h) {
    glBindTexture(GL_TEXTURE_2D, pass.texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
    glBindTexture(GL_TEXTURE_2D, 0);
}

TEST_F(PostProcessTest, ShaderFilesByTheirIds) {
    const std::string glslx =
        "<shader><fragment><![CDATA[" + std::string(kSwapRedBlue) + "]]></fragment></shader>";
    // Its own vertex program, which mirrors the picture left to right.
    const std::string withVertex =
        "<shader><vertex>attribute vec4 aVertex; attribute vec2 aTexCoord; varying vec2 vTexCoord;"
        " void main() { vTexCoord = vec2(1.0 - aTexCoord.x, aTexCoord.y); gl_Position = vec4(aVertex.xy, "
        "0.0, 1.0); }"
        "</vertex><fragment><![CDATA[" +
        std::string(kSwapRedBlue) + "]]></fragment></shader>";
    lib->overrides["assets/data/swap.glslx"] = glslx;
    lib->overrides["assets/data/mirror.glslx"] = withVertex;
    lib->overrides["assets/data/swap.frag"] = std::string(kSwapRedBlue);
    lib->overrides[".glslx"] = std::string(kSwapRedBlue);                   // six letters: plain
    lib->overrides["assets/data/upper.GLSLX"] = glslx;                      // not ".glslx": plain, XML fails
    lib->overrides["assets/data/noxml.glslx"] = std::string(kSwapRedBlue);  // not XML
    lib->overrides["assets/data/nofrag.glslx"] = "<shader><vertex>void main() {}</vertex></shader>";
    struct Case {
        const char* id;
        uint32_t left, right;  // x 100 and x 700 of a frame red on the left, blue on the right
        bool built;
    };
    const std::vector<Case> cases = {
        {"assets/data/swap.glslx", 0x0000FF, 0xFF0000, true},
        {"assets/data/mirror.glslx", 0xFF0000, 0x0000FF, true},
        {"assets/data/swap.frag", 0x0000FF, 0xFF0000, true},
        {".glslx", 0x0000FF, 0xFF0000, true},
        {"assets/data/upper.GLSLX", 0xFF0000, 0x0000FF, false},
        {"assets/data/noxml.glslx", 0xFF0000, 0x0000FF, false},
        {"assets/data/nofrag.glslx", 0xFF0000, 0x0000FF, false},
        {"assets/data/missing.frag", 0xFF0000, 0x0000FF, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        engine->clearShaders();
        engine->master->removeChildren();
        rect(0xFF0000, 0, 0, 432, 480);
        rect(0x0000FF, 432, 0, 432, 480);
        log.clear();
        auto pass = std::make_shared<PostProcess>(c.id);
        EXPECT_EQ(pass->programBuilt(), c.built);
        if (!c.built) {
            EXPECT_FALSE(log.texts().empty()) << "a failure is logged";
        }
        engine->addShader(pass);
        const auto image = shot();
        EXPECT_TRUE(colorNear(image->getPixel32(100, 240), c.left, 1));
        EXPECT_TRUE(colorNear(image->getPixel32(700, 240), c.right, 1));
    }
}

TEST_F(PostProcessTest, BadInputLeavesTheFrameWithoutThatPass) {
    rect(0xFF0000, 0, 0, 432, 480);
    rect(0x0000FF, 432, 0, 432, 480);
    {
        SCOPED_TRACE("a program that does not compile");
        log.clear();
        InlineShader broken("void main() { this is not GLSL }");
        EXPECT_FALSE(broken.model->programBuilt());
        EXPECT_TRUE(log.contains("did not build"));
        broken.enable();
        EXPECT_TRUE(colorNear(framePixel(100, 240), 0xFF0000, 1));
        EXPECT_TRUE(colorNear(framePixel(700, 240), 0x0000FF, 1));
        // It has none of the uniforms it was given.
        broken.setProperty("level", 0.5);
        EXPECT_EQ(broken.getProperty("level"), -1.0);
    }
    {
        SCOPED_TRACE("a missing file is named in the log");
        log.clear();
        ExternalShader missing("nowhere.frag");
        EXPECT_TRUE(log.contains("assets/data/nowhere.frag"));
        missing.enable();
        EXPECT_TRUE(colorNear(framePixel(100, 240), 0xFF0000, 1));
    }
    {
        SCOPED_TRACE("a framebuffer the driver refuses");
        // A colour attachment without pixels.
        class Refused : public PostProcess {
        public:
            using PostProcess::PostProcess;
            void createTexture(int, int) override { PostProcess::createTexture(0, 0); }
        };
        auto refused = std::make_shared<Refused>(kGreen, true);
        log.clear();
        refused->rebuild();
        EXPECT_FALSE(refused->usable());
        EXPECT_TRUE(log.contains("Check frame buffer: ") ||
                    log.contains("FRAMEBUFFER_INCOMPLETE_ATTACHMENT"));
        engine->clearShaders();
        engine->addShader(refused);
        EXPECT_TRUE(colorNear(framePixel(100, 240), 0xFF0000, 1)) << "the scene, not a black screen";
        EXPECT_TRUE(colorNear(framePixel(700, 240), 0x0000FF, 1));

        // Heading a chain, the next pass captures instead.
        engine->clearShaders();
        auto invert = std::make_shared<InvertShader>();
        engine->addShader(refused);
        refused->set_to(invert->model.get());
        invert->enable();
        EXPECT_TRUE(colorNear(framePixel(100, 240), 0x00FFFF, 1));
    }
}

TEST_F(PostProcessTest, UniformStore) {
    PostProcess pass(kUsesLevel, true);
    EXPECT_TRUE(pass.programBuilt());
    EXPECT_EQ(pass.getUniform("level"), -1.0) << "never set";
    pass.setUniform("level", 0.5);
    EXPECT_EQ(pass.getUniform("level"), 0.5);
    pass.setUniform("nothing", 0.5);
    EXPECT_EQ(pass.getUniform("nothing"), -1.0) << "a name the program lacks is not stored";
    pass.tweenUniform("nothing", 1.0);
    EXPECT_EQ(pass.getUniform("nothing"), -1.0);

    // A tween moves the stored value on the tween clock (linear here).
    pass.tweenUniform("level", 1.0, 1.0, motion::Linear::easeNone());
    clock.advance(1);
    motion::SimpleActuator::stage_onEnterFrame();
    clock.advance(500);
    motion::SimpleActuator::stage_onEnterFrame();
    EXPECT_NEAR(pass.getUniform("level"), 0.75, 0.01);
    clock.advance(600);
    motion::SimpleActuator::stage_onEnterFrame();
    EXPECT_EQ(pass.getUniform("level"), 1.0);
}

TEST_F(PostProcessTest, TheUniformReachesTheProgramEveryDraw) {
    paint(0xC86432);
    auto pass = std::make_shared<PostProcess>(kUsesLevel, true);
    pass->setUniform("level", 0.5);
    engine->addShader(pass);
    EXPECT_TRUE(colorNear(framePixel(10, 10), rgb(100 / 255.0, 50 / 255.0, 25 / 255.0), 1));
    pass->setUniform("level", 1.0);
    EXPECT_TRUE(colorNear(framePixel(10, 10), 0xC86432, 1));
}

TEST_F(PostProcessTest, WhereAPassDrawsSizesAndClock) {
    auto a = std::make_shared<PostProcess>(kGreen, true);
    auto b = std::make_shared<PostProcess>(kGreen, true);
    EXPECT_EQ(a->set_to(b.get()), b.get());
    EXPECT_EQ(a->renderTo, b->framebuffer);
    EXPECT_EQ(a->set_to(nullptr), nullptr);
    EXPECT_EQ(a->renderTo, 0u) << "the screen";

    int w = 0, h = 0;
    textureSize(*a, w, h);
    EXPECT_EQ(w, 864);
    EXPECT_EQ(h, 480);

    // The clock: the engine's frame time times the scale, per draw.
    const double saved = Engine::elapsedTime;
    Engine::elapsedTime = 16;
    a->timeScale = 2;
    a->draw();
    EXPECT_EQ(a->time, 32);
    a->timeScale = 0;
    a->draw();
    EXPECT_EQ(a->time, 32);
    Engine::elapsedTime = saved;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// A headless run walks the frames nobody looks at instead of drawing them: the pass's clock must
// move as if they were drawn, and the frame that is drawn must show the picture of its own frame.
TEST_F(PostProcessTest, FramesWalkedInsteadOfDrawnKeepTheClockAndThePicture) {
    auto gray = std::make_shared<GrayscaleShader>();
    gray->enable();
    ASSERT_EQ(passes(), 1u);
    const PostProcess& pass = *gray->model;
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            frame();  // the engine's frame: its drawing ends with the capture
            stage->runFrame();
        }
    };
    paint(0xFF0000);
    frames(1);  // the first frame's time is longer
    double before = pass.time;
    frames(5);
    const double drawnFive = pass.time - before;
    ASSERT_GT(drawnFive, 0);

    stage->rasterizeEveryFrame = false;
    before = pass.time;
    frames(5);
    EXPECT_FALSE(stage->lastFrameDrawn());
    EXPECT_DOUBLE_EQ(pass.time - before, drawnFive) << "walked frames move the clock as drawn ones";

    // The scene changes while nobody looks; the frame asked for shows it through the pass.
    paint(0x0000FF);
    frames(3);
    stage->drawNextFrame();
    frames(1);
    EXPECT_TRUE(stage->lastFrameDrawn());
    frames(1);
    EXPECT_FALSE(stage->lastFrameDrawn()) << "one frame asked for, one drawn";
    stage->rasterizeEveryFrame = true;
    const double y = 0.114;  // the grey of pure blue
    EXPECT_TRUE(colorNear(framePixel(432, 240), rgb(y, y, y), 2));
}

TEST_F(PostProcessTest, EnabledOnItsOwnItIsOnTheRootButNotCaptured) {
    paint(0xFF0000);
    auto pass = std::make_shared<PostProcess>(kSwapRedBlue, true);
    pass->enable(nullptr);
    EXPECT_EQ(pass->parent(), &root);
    EXPECT_EQ(root.getChildIndex(pass.get()), root.numChildren() - 1);
    EXPECT_EQ(passes(), 0u);
    root.removeChild(pass.get());
}

TEST_F(PostProcessTest, EngineListAndCapture) {
    paint(0xC86432);
    auto gray = std::make_shared<GrayscaleShader>();
    auto invert = std::make_shared<InvertShader>();
    // Grey, then inverted: a chain of two passes.
    log.clear();
    gray->combine(invert.get())->enable();
    EXPECT_FALSE(log.contains("Enabling a shader over an existing shader"));
    ASSERT_EQ(passes(), 2u);
    EXPECT_EQ((*engine->shaders)[0], gray->model);
    EXPECT_EQ((*engine->shaders)[1], invert->model);
    const double y = 0.299 * red(0xC86432) + 0.587 * green(0xC86432) + 0.114 * blue(0xC86432);
    EXPECT_TRUE(colorNear(framePixel(432, 240), rgb(1 - y, 1 - y, 1 - y), 2));

    // Turned off, the frame is as painted.
    invert->disable();
    EXPECT_EQ(passes(), 0u);
    EXPECT_EQ(engine->shaderLayer->numChildren(), 0);
    EXPECT_TRUE(colorNear(framePixel(432, 240), 0xC86432, 0));

    // Enabled again alone, the pass it was pointed at is not drawn: it draws onto the screen.
    gray->enable();
    EXPECT_EQ(gray->model->renderTo, invert->model->framebuffer);
    EXPECT_TRUE(colorNear(framePixel(432, 240), rgb(y, y, y), 2));

    // resetShaders makes the attachments anew; clearShaders empties a container child too.
    const uint32_t before = gray->model->texture;
    engine->resetShaders();
    EXPECT_NE(gray->model->texture, before);
    EXPECT_TRUE(colorNear(framePixel(432, 240), rgb(y, y, y), 2));
    auto box = std::make_shared<platform::Sprite>();
    box->addChild(std::make_shared<platform::Sprite>());
    engine->shaderLayer->addChild(box);
    engine->clearShaders();
    EXPECT_EQ(box->numChildren(), 0);
    EXPECT_EQ(engine->shaderLayer->numChildren(), 0);
    EXPECT_TRUE(engine->shaders && engine->shaders->empty());

    // A pass added without the display tree is listed and captures, but draws nothing itself.
    engine->addShader(gray->model, false);
    EXPECT_EQ(passes(), 1u);
    EXPECT_EQ(engine->shaderLayer->numChildren(), 0);
}

TEST_F(PostProcessTest, APassFollowsTheStageSizeAndFreesItsObjects) {
    auto gray = std::make_shared<GrayscaleShader>();
    SDL_SetWindowSize(static_cast<SDL_Window*>(stage->nativeWindow()), 1296, 720);
    engine->master->removeChildren();
    rect(0xC86432, 0, 0, 1296, 720);
    rect(0x00FF00, 1200, 700, 96, 20);
    // The offscreen driver's surface may keep its size whatever the window says.
    const bool resized =
        stage->stageWidth() == 1296 && framePixel(1250, 710) == 0x00FF00 && framePixel(10, 10) == 0xC86432;
    gray->enable();
    const auto image = shot();
    if (stage->stageWidth() == 1296) {
        int w = 0, h = 0;
        textureSize(*gray->model, w, h);
        EXPECT_EQ(w, 1296) << "made anew at the stage's size";
        EXPECT_EQ(h, 720);
    }
    if (resized) {
        EXPECT_TRUE(colorNear(image->getPixel32(1250, 710), rgb(0.587, 0.587, 0.587), 2))
            << "the whole window";
        EXPECT_TRUE(colorNear(image->getPixel32(10, 10), framePixel(20, 20), 0));
    }
    // Asked again: the offscreen driver's window is made anew for its new size.
    SDL_SetWindowSize(static_cast<SDL_Window*>(stage->nativeWindow()), 864, 480);
    gray->enable();
    shot();
    const uint32_t framebuffer = gray->model->framebuffer, texture = gray->model->texture;
    engine->clearShaders();
    gray.reset();
    EXPECT_FALSE(glIsFramebuffer(framebuffer));
    EXPECT_FALSE(glIsTexture(texture));
    if (!resized) GTEST_SKIP() << "the video driver keeps its surface size";
}

TEST_F(PostProcessTest, MadeByName) {
    auto pass = std::dynamic_pointer_cast<PostProcess>(
        ShaderFactory::create("com.zentrel.graphics.shaders.PostProcess",
                              {platform::Value(std::string(kGreen)), platform::Value(true)}));
    ASSERT_NE(pass, nullptr);
    EXPECT_TRUE(pass->programBuilt());
    log.clear();
    EXPECT_EQ(ShaderFactory::create("com.zentrel.graphics.shaders.Nothing", {}), nullptr);
    EXPECT_TRUE(log.contains("com.zentrel.graphics.shaders.Nothing"));
    // By name: the uniform store and the write-only `to`.
    auto other = std::make_shared<PostProcess>(kGreen, true);
    const platform::Member* to = pass->memberTable().find("to");
    ASSERT_NE(to, nullptr);
    EXPECT_EQ(to->get, nullptr);
    to->set(*pass, platform::Value(std::static_pointer_cast<platform::Object>(other)));
    EXPECT_EQ(pass->renderTo, other->framebuffer);
}

}  // namespace
