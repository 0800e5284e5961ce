/*
 * Lets Qt draw with an OpenGL context that the game made, then gives the game back its context and
 * the state read from it. wrapCurrent finds the context current on the calling thread through GLX
 * or EGL and wraps it for Qt. A Frame brackets one stretch of drawing: its constructor notes what
 * is current in a Binding, makes the wrapped context current and has a State read and then clean
 * the GL state. Its destructor undoes this in reverse: state first, while the context is still
 * current, then the binding. The version tables drive reading, cleaning and restoring alike, so
 * all three skip the same values on an older context.
 */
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
    // dlsym gives null when no library loaded in the process exports the name, which is how a
    // missing GLX or EGL shows up in WindowSystem.
    return reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, name));
}

using GlxGetPointer = void* (*)();
using GlxGetDrawable = unsigned long (*)();
using GlxMakeContextCurrent = int (*)(void*, unsigned long, unsigned long, void*);
using EglGetPointer = void* (*)();
using EglGetSurface = void* (*)(int);
using EglMakeCurrent = unsigned (*)(void*, void*, void*, void*);
using PolygonMode = void (*)(GLenum, GLenum);

// The arguments with which Binding asks eglGetCurrentSurface for the draw surface and for the read
// surface.
constexpr int kEglDraw = 0x3059;
constexpr int kEglRead = 0x305A;
// Units 0 to 7 are read, cleaned and restored, and the number also sizes the arrays in State.
// OpenGL ES 2.0 promises at least eight texture units and eight vertex attributes, so the loops
// stay in range there.
constexpr int kKeptTextureUnits = 8;
constexpr int kKeptAttributes = 8;

// Since which OpenGL ES and which desktop OpenGL version a value exists, as major * 10 + minor;
// 0 where it does not exist at all.
struct Since {
    int es;
    int desktop;
};

// Sampler objects, which override a texture's own filtering and wrapping.
constexpr Since kSamplersSince{30, 33};

// A row whose version test fails is neither queried nor set, because asking GL for an enum it does
// not know raises an error that the game would later find in glGetError.
struct Switch {
    GLenum name;
    Since since;
    bool onByDefault;
};

// Every switch that changes what a draw call puts into the framebuffer. Before Qt draws each is
// put to OpenGL's default (Qt switches on what its pipelines need), afterwards to the game's.
constexpr std::array<Switch, 17> kSwitches{{
    {GL_BLEND, {20, 10}, false},
    {GL_DEPTH_TEST, {20, 10}, false},
    {GL_STENCIL_TEST, {20, 10}, false},
    {GL_CULL_FACE, {20, 10}, false},
    {GL_SCISSOR_TEST, {20, 10}, false},
    {GL_POLYGON_OFFSET_FILL, {20, 11}, false},
    {GL_SAMPLE_ALPHA_TO_COVERAGE, {20, 13}, false},
    {GL_SAMPLE_COVERAGE, {20, 13}, false},
    {GL_DITHER, {20, 10}, true},
    {GL_RASTERIZER_DISCARD, {30, 30}, false},
    {GL_PRIMITIVE_RESTART_FIXED_INDEX, {30, 43}, false},
    {GL_FRAMEBUFFER_SRGB, {0, 30}, false},
    {GL_PROGRAM_POINT_SIZE, {0, 20}, false},
    {GL_PRIMITIVE_RESTART, {0, 31}, false},
    {GL_DEPTH_CLAMP, {0, 32}, false},
    {GL_MULTISAMPLE, {0, 13}, true},
    {GL_COLOR_LOGIC_OP, {0, 11}, false},
}};

// The default does two jobs: clean() sets it before Qt draws, and keep() records it where the
// context is too old to be asked.
struct PixelStore {
    GLenum name;
    Since since;
    GLint defaultValue;
};

// How pixels travel between the client and textures: Qt uploads its glyphs and pictures with
// these at their defaults.
constexpr std::array<PixelStore, 10> kPixelStores{{
    {GL_UNPACK_ALIGNMENT, {20, 10}, 4},
    {GL_UNPACK_ROW_LENGTH, {30, 10}, 0},
    {GL_UNPACK_SKIP_ROWS, {30, 10}, 0},
    {GL_UNPACK_SKIP_PIXELS, {30, 10}, 0},
    {GL_UNPACK_IMAGE_HEIGHT, {30, 12}, 0},
    {GL_UNPACK_SKIP_IMAGES, {30, 12}, 0},
    {GL_PACK_ALIGNMENT, {20, 10}, 4},
    {GL_PACK_ROW_LENGTH, {30, 10}, 0},
    {GL_PACK_SKIP_ROWS, {30, 10}, 0},
    {GL_PACK_SKIP_PIXELS, {30, 10}, 0},
}};

// The names by which one face's stencil settings are queried. The fields from function to
// writeMask pair up with those of StencilState, which takes the answers.
struct Stencil {
    GLenum face;
    GLenum function;
    GLenum reference;
    GLenum valueMask;
    GLenum fail;
    GLenum depthFail;
    GLenum depthPass;
    GLenum writeMask;
};

// GL keeps stencil settings for front and back faces separately, so both are read. The index here
// is also the index into State's stencils.
constexpr std::array<Stencil, 2> kStencilFaces{{
    {GL_FRONT, GL_STENCIL_FUNC, GL_STENCIL_REF, GL_STENCIL_VALUE_MASK, GL_STENCIL_FAIL,
     GL_STENCIL_PASS_DEPTH_FAIL, GL_STENCIL_PASS_DEPTH_PASS, GL_STENCIL_WRITEMASK},
    {GL_BACK, GL_STENCIL_BACK_FUNC, GL_STENCIL_BACK_REF, GL_STENCIL_BACK_VALUE_MASK,
     GL_STENCIL_BACK_FAIL, GL_STENCIL_BACK_PASS_DEPTH_FAIL, GL_STENCIL_BACK_PASS_DEPTH_PASS,
     GL_STENCIL_BACK_WRITEMASK},
}};

}  // namespace

// Which window system the game's context belongs to, and its context there.
struct GameGlContext::Native {
    // Decides which family of calls applies: a GLX context can be bound only through GLX, an EGL
    // one only through EGL.
    enum class System { Glx, Egl };

    System system;
    void* context;
    void* display;
};

// The window system's calls that find and make contexts current, looked up in the process once
// for each context the module draws with, not on every frame.
struct GameGlContext::WindowSystem {
    // The list fills the fields by position, so it must keep the order in which they are declared
    // below. Several neighbours share a type, and swapping two of those, such as the draw and read
    // drawables, would still compile.
    static WindowSystem lookUpCalls() {
        return {
            lookUp<GlxGetPointer>("glXGetCurrentContext"),
            lookUp<GlxGetPointer>("glXGetCurrentDisplay"),
            lookUp<GlxGetDrawable>("glXGetCurrentDrawable"),
            lookUp<GlxGetDrawable>("glXGetCurrentReadDrawable"),
            lookUp<GlxMakeContextCurrent>("glXMakeContextCurrent"),
            lookUp<EglGetPointer>("eglGetCurrentContext"),
            lookUp<EglGetPointer>("eglGetCurrentDisplay"),
            lookUp<EglGetSurface>("eglGetCurrentSurface"),
            lookUp<EglMakeCurrent>("eglMakeCurrent"),
        };
    }

    // The context current on this thread, if any.
    [[nodiscard]] std::optional<Native> current() const {
        // GLX is asked first, and EGL only when GLX is absent or has nothing current, as a process
        // may have both loaded. Only the context call is tested for null; the display call is
        // taken to come from the same library.
        if (glxContext != nullptr) {
            if (void* context = glxContext()) {
                return Native{Native::System::Glx, context, glxDisplay()};
            }
        }
        if (eglContext != nullptr) {
            if (void* context = eglContext()) {
                return Native{Native::System::Egl, context, eglDisplay()};
            }
        }
        return std::nullopt;
    }

    GlxGetPointer glxContext;
    GlxGetPointer glxDisplay;
    GlxGetDrawable glxDraw;
    GlxGetDrawable glxRead;
    GlxMakeContextCurrent glxMakeCurrent;
    EglGetPointer eglContext;
    EglGetPointer eglDisplay;
    EglGetSurface eglSurface;
    EglMakeCurrent eglMakeCurrent;
};

// Whatever context was current on this thread, on which surfaces (none at all, too), so that it
// is current again afterwards: the game's, or another of the game's contexts.
struct GameGlContext::Frame::Binding {
    // Must be built before Qt makes the wrapped context current, or it would note Qt's surface
    // instead of the game's.
    Binding(const WindowSystem& calls, const Native& game)
        : calls(calls), game(game), current(calls.current()) {
        if (!current) {
            return;
        }
        // Only the handles of the system in use are filled. The others stay zero or null, and
        // restore() picks the same system, so it does not read them.
        if (current->system == Native::System::Glx) {
            draw = calls.glxDraw();
            read = calls.glxRead();
        } else {
            eglDraw = calls.eglSurface(kEglDraw);
            eglRead = calls.eglSurface(kEglRead);
        }
    }

    // Goes to the window system directly, not through Qt. If nothing was current before an EGL
    // game's frame, bound is the game's own Native, context is null and both surfaces are null, so
    // eglMakeCurrent releases the thread on the game's display.
    void restore() const {
        // With no context current before, none is current after: released on the game's display.
        const Native& bound = current ? *current : game;
        void* context = current ? current->context : nullptr;
        if (bound.system == Native::System::Glx) {
            calls.glxMakeCurrent(bound.display, draw, read, context);
        } else {
            calls.eglMakeCurrent(bound.display, eglDraw, eglRead, context);
        }
    }

    // Refers to the calls that the GameGlContext owns, so a Frame must not outlive the context it
    // was made from.
    const WindowSystem& calls;
    Native game;
    // Empty when no context was current, which is a case of its own in restore() and not an error.
    std::optional<Native> current;
    unsigned long draw = 0;
    unsigned long read = 0;
    void* eglDraw = nullptr;
    void* eglRead = nullptr;
};

// The state of the game's context that Qt's drawing reads or changes. Qt's renderer sets what
// its pipelines need and takes the rest as OpenGL's defaults: before it draws, what a game
// commonly leaves set (pixel transfer, buffers bound for streaming, rasterizer discard, sRGB
// writes, masks, polygon mode and offset) is put to the defaults; afterwards everything read
// here is as the game left it.
struct GameGlContext::Frame::State {
    // The context must be current already, since keep() and clean() call GL at once. The version
    // has to be known before either runs, because has() depends on it, and keep() must come before
    // clean(), or the defaults would be saved as the game's values.
    State(QOpenGLContext& context, PolygonMode polygonMode)
        : gl(*context.extraFunctions()), polygonMode(polygonMode) {
        const QSurfaceFormat format = context.format();
        es = context.isOpenGLES();
        // OpenGL 4.6 becomes 46 and OpenGL ES 3.0 becomes 30, the form used in the Since tables.
        version = format.majorVersion() * 10 + format.minorVersion();
        keep();
        clean();
    }

    // Restoring calls GL, so whoever destroys a State must have the context current. Frame's
    // destructor sees to that.
    ~State() { restore(); }

    // A copy would restore a second time when it is destroyed, perhaps after the game has changed
    // its state again.
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    // For {30, 43}, an ES 3.0 context passes (30 >= 30) and a desktop 4.1 one fails (41 < 43). For
    // {0, 30}, ES fails at any version because 0 means the value does not exist there.
    [[nodiscard]] bool has(Since since) const {
        const int first = es ? since.es : since.desktop;
        return first != 0 && version >= first;
    }

    // Reads the game's values without changing any, apart from the active texture unit, which is
    // put back before the function ends.
    void keep() {
        for (const auto& [name, since, value] : bindings()) {
            if (has(since)) {
                gl.glGetIntegerv(name, value);
            }
        }
        for (std::size_t i = 0; i < kSwitches.size(); ++i) {
            // The 0 for an unsupported switch is only a filler: restore() makes the same version
            // test and leaves that switch alone.
            switchedOn[i] = has(kSwitches[i].since) ? gl.glIsEnabled(kSwitches[i].name) : 0;
        }
        for (std::size_t i = 0; i < kPixelStores.size(); ++i) {
            pixelStores[i] = kPixelStores[i].defaultValue;
            if (has(kPixelStores[i].since)) {
                gl.glGetIntegerv(kPixelStores[i].name, &pixelStores[i]);
            }
        }
        for (std::size_t i = 0; i < kStencilFaces.size(); ++i) {
            const Stencil& face = kStencilFaces[i];
            // Pairs each query name of this face with the field that receives it, so one loop
            // reads all seven values.
            for (const auto& [name, value] : {std::pair{face.function, &stencils[i].function},
                                              {face.reference, &stencils[i].reference},
                                              {face.valueMask, &stencils[i].valueMask},
                                              {face.fail, &stencils[i].fail},
                                              {face.depthFail, &stencils[i].depthFail},
                                              {face.depthPass, &stencils[i].depthPass},
                                              {face.writeMask, &stencils[i].writeMask}}) {
                gl.glGetIntegerv(name, value);
            }
        }
        // GL writes as many values as the query has, so each array must have room for them: four
        // for the viewport and the scissor box, two for the depth range.
        gl.glGetIntegerv(GL_VIEWPORT, viewport.data());
        gl.glGetIntegerv(GL_SCISSOR_BOX, scissor.data());
        gl.glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColour.data());
        gl.glGetFloatv(GL_BLEND_COLOR, blendColour.data());
        gl.glGetFloatv(GL_DEPTH_RANGE, depthRange.data());
        gl.glGetFloatv(GL_DEPTH_CLEAR_VALUE, &depthClear);
        gl.glGetFloatv(GL_POLYGON_OFFSET_FACTOR, &polygonOffsetFactor);
        gl.glGetFloatv(GL_POLYGON_OFFSET_UNITS, &polygonOffsetUnits);
        gl.glGetBooleanv(GL_COLOR_WRITEMASK, colourMask.data());
        gl.glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
        // A null function marks a context without polygon modes, so the query is skipped too. The
        // array has room for a front and a back mode.
        if (polygonMode != nullptr) {
            gl.glGetIntegerv(GL_POLYGON_MODE, polygonModes.data());
        }
        // Texture and sampler bindings belong to the active unit, so each unit has to be selected
        // to be read. The game's own active unit was read by the bindings() loop above, before
        // this loop changes it.
        for (int unit = 0; unit < kKeptTextureUnits; ++unit) {
            gl.glActiveTexture(GLenum(GL_TEXTURE0 + unit));
            gl.glGetIntegerv(GL_TEXTURE_BINDING_2D, &textures[std::size_t(unit)]);
            if (has(kSamplersSince)) {
                gl.glGetIntegerv(GL_SAMPLER_BINDING, &samplers[std::size_t(unit)]);
            }
        }
        gl.glActiveTexture(GLenum(activeTexture));
        // Where vertex array objects exist, these flags belong to the one bound, which at this
        // point is still the game's.
        for (int attribute = 0; attribute < kKeptAttributes; ++attribute) {
            gl.glGetVertexAttribiv(GLuint(attribute), GL_VERTEX_ATTRIB_ARRAY_ENABLED,
                                   &attributes[std::size_t(attribute)]);
        }
    }

    // OpenGL's defaults for everything that Qt's drawing does not set itself.
    void clean() {
        for (std::size_t i = 0; i < kSwitches.size(); ++i) {
            if (has(kSwitches[i].since)) {
                enable(kSwitches[i].name, kSwitches[i].onByDefault);
            }
        }
        for (const PixelStore& store : kPixelStores) {
            if (has(store.since)) {
                gl.glPixelStorei(store.name, store.defaultValue);
            }
        }
        // With a buffer bound to the unpack target, GL takes the pointer given to a texture upload
        // as an offset into that buffer, so Qt's uploads would read the wrong memory.
        if (has({30, 21})) {
            gl.glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
            gl.glBindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
        }
        // The masks limit glClear as well as draw calls, so a mask the game left closed would keep
        // old colour, depth or stencil values in the target.
        gl.glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        gl.glDepthMask(GL_TRUE);
        gl.glStencilMask(~GLuint(0));
        gl.glDepthRangef(0, 1);
        gl.glPolygonOffset(0, 0);
        if (polygonMode != nullptr) {
            polygonMode(GL_FRONT_AND_BACK, GL_FILL);
        }
        // A sampler object bound to a unit overrides the filtering and wrapping that Qt sets on
        // its textures, on whichever unit Qt's material samples.
        if (has(kSamplersSince)) {
            // glBindSampler takes the plain unit number, not GL_TEXTURE0 plus the number, so the
            // active unit need not change here.
            for (int unit = 0; unit < kKeptTextureUnits; ++unit) {
                gl.glBindSampler(GLuint(unit), 0);
            }
        }
    }

    void restore() {
        // The game's vertex array object comes back first, because the attribute flags and the
        // element buffer binding set below are stored in whichever one is bound. In another order
        // they would be written into an object of Qt's.
        if (has({30, 30})) {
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
        if (has({30, 21})) {
            gl.glBindBuffer(GL_PIXEL_PACK_BUFFER, GLuint(pixelPackBuffer));
            gl.glBindBuffer(GL_PIXEL_UNPACK_BUFFER, GLuint(pixelUnpackBuffer));
        }
        // Contexts from 3.0 on have separate draw and read targets, and the read one was bound
        // above. Older ones have a single binding, which GL_FRAMEBUFFER sets.
        gl.glBindFramebuffer(has({30, 30}) ? GL_DRAW_FRAMEBUFFER : GL_FRAMEBUFFER,
                             GLuint(drawFramebuffer));
        gl.glBindRenderbuffer(GL_RENDERBUFFER, GLuint(renderbuffer));
        gl.glUseProgram(GLuint(program));
        for (int unit = 0; unit < kKeptTextureUnits; ++unit) {
            gl.glActiveTexture(GLenum(GL_TEXTURE0 + unit));
            gl.glBindTexture(GL_TEXTURE_2D, GLuint(textures[std::size_t(unit)]));
            if (has(kSamplersSince)) {
                gl.glBindSampler(GLuint(unit), GLuint(samplers[std::size_t(unit)]));
            }
        }
        // The loop leaves the last kept unit active, so the game's choice must be set after it.
        gl.glActiveTexture(GLenum(activeTexture));
        gl.glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        gl.glScissor(scissor[0], scissor[1], scissor[2], scissor[3]);
        gl.glClearColor(clearColour[0], clearColour[1], clearColour[2], clearColour[3]);
        gl.glBlendColor(blendColour[0], blendColour[1], blendColour[2], blendColour[3]);
        gl.glDepthRangef(depthRange[0], depthRange[1]);
        gl.glClearDepthf(depthClear);
        gl.glPolygonOffset(polygonOffsetFactor, polygonOffsetUnits);
        gl.glColorMask(colourMask[0], colourMask[1], colourMask[2], colourMask[3]);
        gl.glDepthMask(depthMask);
        gl.glDepthFunc(GLenum(depthFunction));
        gl.glClearStencil(stencilClear);
        // The calls for separate faces are needed because the game may have given front and back
        // different settings.
        for (std::size_t i = 0; i < kStencilFaces.size(); ++i) {
            const StencilState& face = stencils[i];
            gl.glStencilFuncSeparate(kStencilFaces[i].face, GLenum(face.function), face.reference,
                                     GLuint(face.valueMask));
            gl.glStencilOpSeparate(kStencilFaces[i].face, GLenum(face.fail), GLenum(face.depthFail),
                                   GLenum(face.depthPass));
            gl.glStencilMaskSeparate(kStencilFaces[i].face, GLuint(face.writeMask));
        }
        // Makes the same version test as keep(), so the fillers recorded for unsupported switches
        // are not applied.
        for (std::size_t i = 0; i < kSwitches.size(); ++i) {
            if (has(kSwitches[i].since)) {
                enable(kSwitches[i].name, switchedOn[i] != 0);
            }
        }
        for (std::size_t i = 0; i < kPixelStores.size(); ++i) {
            if (has(kPixelStores[i].since)) {
                gl.glPixelStorei(kPixelStores[i].name, pixelStores[i]);
            }
        }
        // Front and back apart exist in the compatibility profile only.
        if (polygonMode != nullptr && polygonModes[0] == polygonModes[1]) {
            polygonMode(GL_FRONT_AND_BACK, GLenum(polygonModes[0]));
        } else if (polygonMode != nullptr) {
            polygonMode(GL_FRONT, GLenum(polygonModes[0]));
            polygonMode(GL_BACK, GLenum(polygonModes[1]));
        }
        // Colour and alpha factors are kept apart, as a game may blend them differently; a plain
        // glBlendFunc would merge the two.
        gl.glBlendFuncSeparate(GLenum(blendSourceRgb), GLenum(blendDestinationRgb),
                               GLenum(blendSourceAlpha), GLenum(blendDestinationAlpha));
        gl.glBlendEquationSeparate(GLenum(blendEquationRgb), GLenum(blendEquationAlpha));
        gl.glFrontFace(GLenum(frontFace));
        gl.glCullFace(GLenum(cullFace));
    }

    void enable(GLenum name, bool on) {
        if (on) {
            gl.glEnable(name);
        } else {
            gl.glDisable(name);
        }
    }

    // Gives keep() the places to write to: the pointers lead into this object. The list serves
    // reading only, so a value added here also needs its own line in restore().
    // GL_DRAW_FRAMEBUFFER_BINDING has the same number as the older GL_FRAMEBUFFER_BINDING, so the
    // first row works on ES 2.0 too.
    std::array<std::tuple<GLenum, Since, GLint*>, 20> bindings() {
        return {{{GL_DRAW_FRAMEBUFFER_BINDING, {20, 10}, &drawFramebuffer},
                 {GL_READ_FRAMEBUFFER_BINDING, {30, 30}, &readFramebuffer},
                 {GL_RENDERBUFFER_BINDING, {20, 10}, &renderbuffer},
                 {GL_CURRENT_PROGRAM, {20, 20}, &program},
                 {GL_VERTEX_ARRAY_BINDING, {30, 30}, &vertexArray},
                 {GL_ARRAY_BUFFER_BINDING, {20, 15}, &arrayBuffer},
                 {GL_ELEMENT_ARRAY_BUFFER_BINDING, {20, 15}, &elementBuffer},
                 {GL_PIXEL_PACK_BUFFER_BINDING, {30, 21}, &pixelPackBuffer},
                 {GL_PIXEL_UNPACK_BUFFER_BINDING, {30, 21}, &pixelUnpackBuffer},
                 {GL_ACTIVE_TEXTURE, {20, 13}, &activeTexture},
                 {GL_BLEND_SRC_RGB, {20, 14}, &blendSourceRgb},
                 {GL_BLEND_DST_RGB, {20, 14}, &blendDestinationRgb},
                 {GL_BLEND_SRC_ALPHA, {20, 14}, &blendSourceAlpha},
                 {GL_BLEND_DST_ALPHA, {20, 14}, &blendDestinationAlpha},
                 {GL_BLEND_EQUATION_RGB, {20, 20}, &blendEquationRgb},
                 {GL_BLEND_EQUATION_ALPHA, {20, 20}, &blendEquationAlpha},
                 {GL_FRONT_FACE, {20, 10}, &frontFace},
                 {GL_CULL_FACE_MODE, {20, 10}, &cullFace},
                 {GL_DEPTH_FUNC, {20, 10}, &depthFunction},
                 {GL_STENCIL_CLEAR_VALUE, {20, 10}, &stencilClear}}};
    }

    // Signed fields, because glGetIntegerv writes GLint; restore() casts them back. A mask of ~0
    // has every bit set and survives the cast unchanged.
    struct StencilState {
        GLint function = GL_ALWAYS;
        GLint reference = 0;
        GLint valueMask = ~0;
        GLint fail = GL_KEEP;
        GLint depthFail = GL_KEEP;
        GLint depthPass = GL_KEEP;
        GLint writeMask = ~0;
    };

    QOpenGLExtraFunctions& gl;
    // Null on OpenGL ES, where every use of polygon modes is skipped.
    PolygonMode polygonMode;
    bool es = false;
    int version = 0;
    // This array and the two after it run parallel to kSwitches, kPixelStores and kStencilFaces
    // and take their sizes from them, so a new row in a table needs no change here.
    std::array<GLboolean, kSwitches.size()> switchedOn{};
    std::array<GLint, kPixelStores.size()> pixelStores{};
    std::array<StencilState, kStencilFaces.size()> stencils{};
    GLint drawFramebuffer = 0;
    GLint readFramebuffer = 0;
    GLint renderbuffer = 0;
    GLint program = 0;
    GLint vertexArray = 0;
    GLint arrayBuffer = 0;
    GLint elementBuffer = 0;
    GLint pixelPackBuffer = 0;
    GLint pixelUnpackBuffer = 0;
    // Holds the enum, GL_TEXTURE0 plus the unit, not the bare unit number, so it goes back to
    // glActiveTexture as it is.
    GLint activeTexture = GL_TEXTURE0;
    GLint blendSourceRgb = GL_ONE;
    GLint blendDestinationRgb = GL_ZERO;
    GLint blendSourceAlpha = GL_ONE;
    GLint blendDestinationAlpha = GL_ZERO;
    GLint blendEquationRgb = GL_FUNC_ADD;
    GLint blendEquationAlpha = GL_FUNC_ADD;
    GLint frontFace = GL_CCW;
    GLint cullFace = GL_BACK;
    GLint depthFunction = GL_LESS;
    GLint stencilClear = 0;
    std::array<GLint, 4> viewport{};
    std::array<GLint, 4> scissor{};
    std::array<GLfloat, 4> clearColour{};
    std::array<GLfloat, 4> blendColour{};
    std::array<GLfloat, 2> depthRange{0, 1};
    GLfloat depthClear = 1;
    GLfloat polygonOffsetFactor = 0;
    GLfloat polygonOffsetUnits = 0;
    std::array<GLboolean, 4> colourMask{};
    GLboolean depthMask = GL_TRUE;
    // The front mode first, then the back mode, as restore() uses them.
    std::array<GLint, 2> polygonModes{GL_FILL, GL_FILL};
    std::array<GLint, kKeptTextureUnits> textures{};
    std::array<GLint, kKeptTextureUnits> samplers{};
    std::array<GLint, kKeptAttributes> attributes{};
};

// Must be called on the thread where the game's context is current. Returns null after one console
// line when no context is current or Qt cannot wrap it.
std::unique_ptr<GameGlContext> GameGlContext::wrapCurrent() {
    auto calls = std::make_unique<WindowSystem>(WindowSystem::lookUpCalls());
    const std::optional<Native> native = calls->current();
    if (!native) {
        printToConsole("renderGlTexture: no OpenGL context is current on this thread");
        return nullptr;
    }
    // Stays null when this Qt was built without support for the window system found, or when the
    // wrapping itself fails; both end in the message below.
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
    return std::unique_ptr<GameGlContext>(
        new GameGlContext(std::move(calls), std::make_unique<Native>(*native),
                          std::unique_ptr<QOpenGLContext>(wrapped)));
}

// The surface takes the context's own format, since a context can be made current only on a
// surface compatible with it. It is created here once and used again by each Frame.
GameGlContext::GameGlContext(std::unique_ptr<WindowSystem> calls, std::unique_ptr<Native> native,
                             std::unique_ptr<QOpenGLContext> context)
    : calls_(std::move(calls)), native_(std::move(native)), context_(std::move(context)) {
    surface_.setFormat(context_->format());
    surface_.create();
    // Polygon modes exist in desktop OpenGL only.
    if (!context_->isOpenGLES()) {
        // Stored as a plain function pointer and cast back to PolygonMode in Frame before it is
        // called. On ES it is not looked up.
        polygonMode_ = reinterpret_cast<void (*)()>(context_->getProcAddress("glPolygonMode"));
    }
}

// Defined here, where WindowSystem and Native are complete types, as the unique_ptr members need
// in order to delete them.
GameGlContext::~GameGlContext() = default;

// Compares the context alone, not its surfaces or display. False both when nothing is current and
// when the game has switched to another of its contexts.
bool GameGlContext::isCurrent() const {
    const std::optional<Native> current = calls_->current();
    return current && current->context == native_->context;
}

// The order matters: the Binding notes the game's surfaces before makeCurrent replaces them, and
// State reads GL only once the wrapped context is current.
GameGlContext::Frame::Frame(const GameGlContext& game)
    : game_(game), binding_(std::make_unique<Binding>(*game.calls_, *game.native_)) {
    game.context_->makeCurrent(&game.surface_);
    state_ =
        std::make_unique<State>(*game.context_, reinterpret_cast<PolygonMode>(game.polygonMode_));
}

// The context is made current again in case the drawing left another one, or none, current. The
// state is reset by hand because members are destroyed only after this body, when the context is
// no longer bound by Qt. doneCurrent comes before the binding is restored; the other way round it
// would release the context just given back to the game.
GameGlContext::Frame::~Frame() {
    game_.context_->makeCurrent(&game_.surface_);
    state_.reset();
    game_.context_->doneCurrent();
    binding_->restore();
}

}  // namespace sdkui
