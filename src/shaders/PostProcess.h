#pragma once
// One full-screen shader pass. It owns a framebuffer (an RGB texture and a 16-bit depth
// buffer at the target size), a quad and a program. Once a frame the engine has the first pass
// of its list capture the stage's drawing into that framebuffer; each pass then draws its
// texture through its program, as a display object at its place on the stage, into `renderTo`:
// the next pass's framebuffer or, when 0, the screen.
//
// The target size is the stage's size (the window's, which covers the screen in full screen);
// a pass whose attachments no longer have that size makes them anew before it is used.
//
// A program that does not build (logged by Shader) leaves the pass copying its picture
// unchanged, and a framebuffer the driver refuses (logged) takes the pass out of the frame:
// the picture then goes on without that pass. The GL objects go with the pass. Main thread
// only, with the stage's GL context current.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "graphics/shaders/Shader.h"
#include "motion/easing/IEasing.h"
#include "platform/Members.h"
#include "platform/OpenGLView.h"

namespace zentrel {

class PostProcess : public platform::OpenGLView {
public:
    // A float uniform kept by name and uploaded on every draw; tweens move `value`.
    struct Uniform : platform::MemberObject {
        Uniform(int id, double value) : id(id), value(value) {}
        int id;
        double value;
        static const platform::MemberTable& members();
        const platform::MemberTable& memberTable() const override { return members(); }
    };

    // The default vertex program: aVertex's x and y as the clip position, aTexCoord handed on
    // as vTexCoord.
    static const std::string vertexShader;
    // The quad: six vertices of x, y, u, v.
    static std::vector<float> vertices();

    // literalText: fragmentShader is the fragment program itself. Otherwise an asset id: one
    // longer than 6 characters ending in ".glslx" is an XML document with a `fragment` element
    // and an optional `vertex` element; any other id is a plain fragment program.
    explicit PostProcess(const std::string& fragmentShader, bool literalText = false);
    ~PostProcess() override;
    PostProcess(const PostProcess&) = delete;
    PostProcess& operator=(const PostProcess&) = delete;

    virtual void setUniform(const std::string& name, double value);
    // -1.0 when the name is not stored.
    virtual double getUniform(const std::string& name) const;
    // Moves a stored uniform to targetValue over `duration` seconds (the tween library's
    // default ease when none is given); nothing for a name not stored.
    virtual void tweenUniform(const std::string& name, double targetValue, double duration = 1.0,
                              motion::Ease ease = nullptr);
    // Draw into next's framebuffer, or, with null, into defaultFramebuffer.
    virtual PostProcess* set_to(PostProcess* next);
    // Puts the pass on top of the engine's root and points it at next; the engine's list of
    // passes does not hear of it.
    virtual void enable(PostProcess* next);
    // Makes the texture and depth buffer anew at the target size.
    virtual void rebuild();
    virtual void createRenderbuffer(int width, int height);
    virtual void createTexture(int width, int height);
    // The stage's drawing that follows lands in this pass's texture (nothing when the pass's
    // framebuffer is not usable).
    virtual void capture();
    // Rebuilds when the attachments are not at the target size.
    void fitToTarget();
    // The render callback: the texture through the program into renderTo.
    void draw();
    // What each frame that shows the pass does to its clock, drawn or only walked.
    void advanceTime();

    // The framebuffer was complete when last built.
    bool usable() const { return complete; }
    // False when the program given did not build and the pass copies instead.
    bool programBuilt() const { return built; }
    // The target size now: the stage's, else the project's size times the game scale.
    static void targetSize(int& width, int& height);

    uint32_t framebuffer = 0;
    uint32_t renderbuffer = 0;  // 0: none
    uint32_t texture = 0;       // 0: none
    std::unique_ptr<Shader> shader;
    uint32_t buffer = 0;
    uint32_t renderTo = 0;  // 0: the screen
    uint32_t defaultFramebuffer = 0;
    double time = 0.0;  // ms, advanced by every draw
    double timeScale = 1.0;
    int32_t vertexSlot = -1, texCoordSlot = -1;
    int32_t imageUniform = -1, resolutionUniform = -1, resolutionUsUniform = -1, timeUniform = -1;
    // By name; the records stay where they are while the pass lives (tweens hold them).
    std::map<std::string, std::unique_ptr<Uniform>> uniforms;

    static const platform::MemberTable& members();
    const platform::MemberTable& memberTable() const override { return members(); }
    std::string className() const override { return "PostProcess"; }

private:
    // The pass this one draws into, when it is one (set_to).
    std::weak_ptr<platform::DisplayObject> next;
    bool complete = false;
    bool built = false;
    int builtWidth = 0, builtHeight = 0;
    void makeProgram(const std::string& fragmentShader, bool literalText);
    platform::Value setToByName(const platform::ValueList& args);
    platform::Value enableByName(const platform::ValueList& args);
    platform::Value tweenUniformByName(const platform::ValueList& args);
};

}  // namespace zentrel
