#include "game_gl_context.h"

#include <QtGui/qopenglcontext_platform.h>
#include <dlfcn.h>
#include <QOpenGLExtraFunctions>
#include <array>

#include "core/console.h"

namespace sdkui {

namespace {

// The window system's calls, looked up in the process: the game has loaded its GL library, and
// the module does not link one of its own.
template <typename Function>
Function lookUp(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, name));
}

using GlxGetPointer = void* (*)();
using GlxGetDrawable = unsigned long (*)();
using GlxMakeContextCurrent = int (*)(void*, unsigned long, unsigned long, void*);
using EglGetPointer = void* (*)();
using EglGetSurface = void* (*)(int);
using EglMakeCurrent = unsigned (*)(void*, void*, void*, void*);

constexpr int kEglDraw = 0x3059;
constexpr int kEglRead = 0x305A;
constexpr int kKeptTextureUnits = 8;
constexpr int kKeptAttributes = 8;

}  // namespace

// Which window system the game's context belongs to, and its context there.
struct GameGlContext::Native {
    enum class System { Glx, Egl };

    static std::optional<Native> current() {
        if (auto getContext = lookUp<GlxGetPointer>("glXGetCurrentContext")) {
            if (void* context = getContext()) {
                return Native{System::Glx, context,
                              lookUp<GlxGetPointer>("glXGetCurrentDisplay")()};
            }
        }
        if (auto getContext = lookUp<EglGetPointer>("eglGetCurrentContext")) {
            if (void* context = getContext()) {
                return Native{System::Egl, context,
                              lookUp<EglGetPointer>("eglGetCurrentDisplay")()};
            }
        }
        return std::nullopt;
    }

    System system;
    void* context;
    void* display;
};

// The surfaces the game's context was current on.
struct GameGlContext::Frame::Binding {
    explicit Binding(const Native& native) : native(native) {
        if (native.system == Native::System::Glx) {
            draw = lookUp<GlxGetDrawable>("glXGetCurrentDrawable")();
            read = lookUp<GlxGetDrawable>("glXGetCurrentReadDrawable")();
        } else {
            const auto surface = lookUp<EglGetSurface>("eglGetCurrentSurface");
            eglDraw = surface(kEglDraw);
            eglRead = surface(kEglRead);
        }
    }

    void restore() const {
        if (native.system == Native::System::Glx) {
            lookUp<GlxMakeContextCurrent>("glXMakeContextCurrent")(native.display, draw, read,
                                                                   native.context);
        } else {
            lookUp<EglMakeCurrent>("eglMakeCurrent")(native.display, eglDraw, eglRead,
                                                     native.context);
        }
    }

    Native native;
    unsigned long draw = 0;
    unsigned long read = 0;
    void* eglDraw = nullptr;
    void* eglRead = nullptr;
};

// The state of the context that Qt's drawing may change.
struct GameGlContext::Frame::State {
    explicit State(QOpenGLExtraFunctions& gl) : gl(gl) {
        // OpenGL ES 2 has neither vertex arrays nor a read framebuffer of its own.
        modern = QOpenGLContext::currentContext()->format().majorVersion() >= 3;
        for (const auto& [name, value] : integers()) {
            if (modern ||
                (name != GL_VERTEX_ARRAY_BINDING && name != GL_READ_FRAMEBUFFER_BINDING)) {
                gl.glGetIntegerv(name, value);
            }
        }
        gl.glGetIntegerv(GL_VIEWPORT, viewport.data());
        gl.glGetIntegerv(GL_SCISSOR_BOX, scissor.data());
        gl.glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColour.data());
        gl.glGetBooleanv(GL_COLOR_WRITEMASK, colourMask.data());
        gl.glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
        for (std::size_t i = 0; i < switches.size(); ++i) {
            switchedOn[i] = gl.glIsEnabled(switches[i]);
        }
        for (int unit = 0; unit < kKeptTextureUnits; ++unit) {
            gl.glActiveTexture(GLenum(GL_TEXTURE0 + unit));
            gl.glGetIntegerv(GL_TEXTURE_BINDING_2D, &textures[std::size_t(unit)]);
        }
        gl.glActiveTexture(GLenum(activeTexture));
        for (int attribute = 0; attribute < kKeptAttributes; ++attribute) {
            gl.glGetVertexAttribiv(GLuint(attribute), GL_VERTEX_ATTRIB_ARRAY_ENABLED,
                                   &attributes[std::size_t(attribute)]);
        }
    }

    ~State() {
        if (modern) {
            gl.glBindVertexArray(GLuint(vertexArray));
            gl.glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(readFramebuffer));
        }
        for (int attribute = 0; attribute < kKeptAttributes; ++attribute) {
            if (attributes[std::size_t(attribute)] != 0) {
                gl.glEnableVertexAttribArray(GLuint(attribute));
            } else {
                gl.glDisableVertexAttribArray(GLuint(attribute));
            }
        }
        gl.glBindBuffer(GL_ARRAY_BUFFER, GLuint(arrayBuffer));
        gl.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, GLuint(elementBuffer));
        gl.glBindFramebuffer(modern ? GL_DRAW_FRAMEBUFFER : GL_FRAMEBUFFER,
                             GLuint(drawFramebuffer));
        gl.glBindRenderbuffer(GL_RENDERBUFFER, GLuint(renderbuffer));
        gl.glUseProgram(GLuint(program));
        for (int unit = 0; unit < kKeptTextureUnits; ++unit) {
            gl.glActiveTexture(GLenum(GL_TEXTURE0 + unit));
            gl.glBindTexture(GL_TEXTURE_2D, GLuint(textures[std::size_t(unit)]));
        }
        gl.glActiveTexture(GLenum(activeTexture));
        gl.glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        gl.glScissor(scissor[0], scissor[1], scissor[2], scissor[3]);
        gl.glClearColor(clearColour[0], clearColour[1], clearColour[2], clearColour[3]);
        gl.glColorMask(colourMask[0], colourMask[1], colourMask[2], colourMask[3]);
        gl.glDepthMask(depthMask);
        for (std::size_t i = 0; i < switches.size(); ++i) {
            if (switchedOn[i] != 0) {
                gl.glEnable(switches[i]);
            } else {
                gl.glDisable(switches[i]);
            }
        }
        gl.glBlendFuncSeparate(GLenum(blendSourceRgb), GLenum(blendDestinationRgb),
                               GLenum(blendSourceAlpha), GLenum(blendDestinationAlpha));
        gl.glBlendEquationSeparate(GLenum(blendEquationRgb), GLenum(blendEquationAlpha));
        gl.glFrontFace(GLenum(frontFace));
        gl.glCullFace(GLenum(cullFace));
        gl.glPixelStorei(GL_PACK_ALIGNMENT, packAlignment);
        gl.glPixelStorei(GL_UNPACK_ALIGNMENT, unpackAlignment);
    }

    State(const State&) = delete;
    State& operator=(const State&) = delete;

    std::array<std::pair<GLenum, GLint*>, 18> integers() {
        return {{{GL_DRAW_FRAMEBUFFER_BINDING, &drawFramebuffer},
                 {GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer},
                 {GL_RENDERBUFFER_BINDING, &renderbuffer},
                 {GL_CURRENT_PROGRAM, &program},
                 {GL_VERTEX_ARRAY_BINDING, &vertexArray},
                 {GL_ARRAY_BUFFER_BINDING, &arrayBuffer},
                 {GL_ELEMENT_ARRAY_BUFFER_BINDING, &elementBuffer},
                 {GL_ACTIVE_TEXTURE, &activeTexture},
                 {GL_BLEND_SRC_RGB, &blendSourceRgb},
                 {GL_BLEND_DST_RGB, &blendDestinationRgb},
                 {GL_BLEND_SRC_ALPHA, &blendSourceAlpha},
                 {GL_BLEND_DST_ALPHA, &blendDestinationAlpha},
                 {GL_BLEND_EQUATION_RGB, &blendEquationRgb},
                 {GL_BLEND_EQUATION_ALPHA, &blendEquationAlpha},
                 {GL_FRONT_FACE, &frontFace},
                 {GL_CULL_FACE_MODE, &cullFace},
                 {GL_UNPACK_ALIGNMENT, &unpackAlignment},
                 {GL_PACK_ALIGNMENT, &packAlignment}}};
    }

    QOpenGLExtraFunctions& gl;
    static constexpr std::array<GLenum, 5> switches{GL_BLEND, GL_DEPTH_TEST, GL_STENCIL_TEST,
                                                    GL_CULL_FACE, GL_SCISSOR_TEST};
    std::array<GLboolean, switches.size()> switchedOn{};
    GLint drawFramebuffer = 0;
    GLint readFramebuffer = 0;
    GLint renderbuffer = 0;
    GLint program = 0;
    GLint vertexArray = 0;
    GLint arrayBuffer = 0;
    GLint elementBuffer = 0;
    GLint activeTexture = GL_TEXTURE0;
    GLint blendSourceRgb = GL_ONE;
    GLint blendDestinationRgb = GL_ZERO;
    GLint blendSourceAlpha = GL_ONE;
    GLint blendDestinationAlpha = GL_ZERO;
    GLint blendEquationRgb = GL_FUNC_ADD;
    GLint blendEquationAlpha = GL_FUNC_ADD;
    GLint frontFace = GL_CCW;
    GLint cullFace = GL_BACK;
    GLint unpackAlignment = 4;
    GLint packAlignment = 4;
    std::array<GLint, 4> viewport{};
    std::array<GLint, 4> scissor{};
    std::array<GLfloat, 4> clearColour{};
    std::array<GLboolean, 4> colourMask{};
    GLboolean depthMask = GL_TRUE;
    std::array<GLint, kKeptTextureUnits> textures{};
    std::array<GLint, kKeptAttributes> attributes{};
    bool modern = false;
};

std::unique_ptr<GameGlContext> GameGlContext::wrapCurrent() {
    const std::optional<Native> native = Native::current();
    if (!native) {
        printToConsole("renderGlTexture: no OpenGL context is current on this thread");
        return nullptr;
    }
    QOpenGLContext* wrapped = nullptr;
#if QT_CONFIG(xcb_glx_plugin)
    if (native->system == Native::System::Glx) {
        wrapped =
            QNativeInterface::QGLXContext::fromNative(static_cast<GLXContext>(native->context));
    }
#endif
#if QT_CONFIG(egl)
    if (native->system == Native::System::Egl) {
        wrapped = QNativeInterface::QEGLContext::fromNative(native->context, native->display);
    }
#endif
    if (wrapped == nullptr) {
        printToConsole(
            "renderGlTexture: Qt's platform here cannot draw with the game's OpenGL context (on "
            "X11 run Qt on the xcb platform)");
        return nullptr;
    }
    return std::unique_ptr<GameGlContext>(new GameGlContext(
        std::make_unique<Native>(*native), std::unique_ptr<QOpenGLContext>(wrapped)));
}

GameGlContext::GameGlContext(std::unique_ptr<Native> native,
                             std::unique_ptr<QOpenGLContext> context)
    : native_(std::move(native)), context_(std::move(context)) {
    surface_.setFormat(context_->format());
    surface_.create();
}

GameGlContext::~GameGlContext() = default;

bool GameGlContext::isCurrent() const {
    const std::optional<Native> current = Native::current();
    return current && current->context == native_->context;
}

GameGlContext::Frame::Frame(const GameGlContext& game)
    : game_(game), binding_(std::make_unique<Binding>(*game.native_)) {
    game.context_->makeCurrent(&game.surface_);
    state_ = std::make_unique<State>(*game.context_->extraFunctions());
}

GameGlContext::Frame::~Frame() {
    game_.context_->makeCurrent(&game_.surface_);
    state_.reset();
    game_.context_->doneCurrent();
    binding_->restore();
}

}  // namespace sdkui
