// OpenGL drawing of prepared frames.
//
// Software GL is the machine we test on, so the shaders do their work per
// vertex (light, fog) and the fragment shader only passes a colour on: the
// pixel count is what costs. Each batch is one instanced indexed draw; the
// sky is a dome above the horizon drawn last at the far plane, so only pixels
// no mesh covered pay for it. The interface is drawn in runs, and only the
// runs of letters read the font atlas. The same shader text serves GL 3.3
// core and GLES 3.0; only the version line differs. When the render scale is
// below one the 3D passes go to a smaller texture that one triangle stretches
// over the window before the interface is drawn at full resolution on top.
// It never decides what to draw: culling, sorting and batching are done.

#include "engine/render/gl/GlRenderBackend.h"

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>  // WebGL 2: GLES 3.0 and nothing else
#else
#include <epoxy/gl.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/Surfaces.h"
#include "engine/render/TextureLibrary.h"
#include "engine/render/internal/Antialias.h"
#include "engine/render/internal/FontAtlas.h"
#include "engine/render/internal/RenderFrame.h"

namespace kv {
namespace {

// Vertex shader for everything made of meshes, compiled once plain and once with SURFACED defined.
// Locations 0 to 3 and 10 advance per vertex, 4 to 9 and 11 per instance; Mesh and DrawPass aim
// attributes at these numbers, so change them together. A vertex's own surface wins over the
// material's when it is above 0.5. At full glow a face takes a fifth of the fog, 1 - 0.8. Dividing
// the normal by the squared axis lengths undoes scaling: an axis stretched by 2 gives n / 4 * 2 =
// n / 2.
const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec4 iColor;
layout(location = 9) in vec4 iUvOffset;
layout(location = 10) in vec2 aPaint;     // surface, glow
layout(location = 11) in vec4 iMaterial;  // surface, glow, steady glow, fades by day
uniform mat4 uViewProjection;
uniform vec3 uCamera;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform vec3 uFog;  // start, 1 / (end - start), on
uniform vec4 uVeil;  // a pop-up's dimming: colour * a + rgb
uniform float uDarkness;  // of the sky: 0 day .. 1 night
out vec4 vColor;
out vec2 vUv;
#ifdef SURFACED
uniform float uSurfaceScale[SURFACES];  // 1 / metres a surface's picture covers
uniform vec4 uTexturedVeil;
flat out float vLayer;
out vec3 vAdd;
#endif
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    mat3 m = mat3(model);
    // The inverse transpose of a rotation-and-scale matrix, without an inverse.
    vec3 scale2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
    vec3 n = normalize(m * (aNormal / scale2));
    float diffuse = max(dot(n, uToLight), 0.0);
    vec3 base = aColor.rgb * iColor.rgb;
    // A lamp or a window is glass by day and shines its own colour, unlit, as
    // the sky darkens; a steady glow shines day and night (signal aspects).
    float lamp = max(aPaint.y, iMaterial.y);
    float glow = clamp(max(lamp * uDarkness, iMaterial.z), 0.0, 1.0);
    vec3 face = mix(base, vec3(0.16, 0.2, 0.26), lamp);
    vec3 lit = mix(face * (uAmbient + uLightColor * diffuse), base, glow);
    // Lights carry through the haze far further than what they light.
    float fog = uFog.z * clamp((distance(world.xyz, uCamera) - uFog.x) * uFog.y, 0.0, 1.0) *
                (1.0 - 0.8 * glow);
    float alpha = aColor.a * iColor.a * mix(1.0, uDarkness, iMaterial.w);
#ifdef SURFACED
    // The picture modulates the lit colour, and fog and the dimming come after
    // it: (lit * t) faded by the fog, veiled, is lit * fade * t + the rest, so
    // the pixel does one multiply-add and every other sum is made here.
    float layer = aPaint.x > 0.5 ? aPaint.x : iMaterial.x;
    vLayer = layer;
    vColor = vec4(lit * (1.0 - fog) * uTexturedVeil.a * 1.9922, alpha);
    vAdd = uFogColor * fog * uTexturedVeil.a + uTexturedVeil.rgb;
    vUv = aUv * uSurfaceScale[int(layer + 0.5)] + iUvOffset.xy;
#else
    vColor = vec4(mix(lit, uFogColor, fog) * uVeil.a + uVeil.rgb, alpha);
    vUv = aUv + iUvOffset.xy;
#endif
    gl_Position = uViewProjection * world;
}
)";

// For batches with neither a texture nor a surface: light, fog and dimming are already in the
// interpolated colour, so no texture is read.
const char* kMeshFragment = R"(
precision mediump float;
in vec4 vColor;
in vec2 vUv;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// The dimming has to follow the texture read. Folded into the vertex colour, its added part would
// be multiplied by the texel too, and a dark texel would lose it.
const char* kTexturedFragment = R"(
precision mediump float;
in vec4 vColor;
in vec2 vUv;
uniform sampler2D uTexture;
uniform vec4 uTexturedVeil;  // the dimming comes after the texture here
out vec4 fragColor;
void main() {
    vec4 c = vColor * texture(uTexture, vUv);
    fragColor = vec4(c.rgb * uTexturedVeil.a + uTexturedVeil.rgb, c.a);
}
)";

// A texel of 128 is the material's colour (the vertex scaled its colour by
// 255 / 128): the pictures brighten and darken round it.
const char* kSurfacedFragment = R"(
precision mediump float;
precision mediump sampler2DArray;
in vec4 vColor;
in highp vec2 vUv;
flat in float vLayer;
in vec3 vAdd;
uniform sampler2DArray uSurfaces;
out vec4 fragColor;
void main() {
    fragColor = vec4(vColor.rgb * texture(uSurfaces, vec3(vUv, vLayer)).rgb + vAdd, vColor.a);
}
)";

// Writing w into z as well makes the depth after the divide exactly 1, the far plane and the value
// a clear leaves. The sky therefore passes only under GL_LEQUAL, which DrawPass switches to before
// drawing it.
const char* kSkyVertex = R"(
layout(location = 0) in vec3 aDirection;
layout(location = 1) in float aHeight;
uniform mat4 uViewProjection;  // rotation only: the sky never comes nearer
uniform vec3 uTop;
uniform vec3 uHorizon;
out vec4 vColor;
void main() {
    vColor = vec4(mix(uHorizon, uTop, aHeight), 1.0);
    gl_Position = (uViewProjection * vec4(aDirection, 1.0)).xyww;
}
)";

// Shared by the sky program and by the interface runs without letters; both vertex shaders hand it
// a finished colour in vColor.
const char* kPlainFragment = R"(
precision mediump float;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// Positions are in window pixels with y growing upward from the bottom: in a window 800 wide, x =
// 400 maps to 400 / 800 * 2 - 1 = 0, the middle. uScreen must be the window's size, not the scaled
// 3D size.
const char* kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec4 vColor;
out vec2 vUv;
void main() {
    vColor = aColor;
    vUv = aUv;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The atlas has one channel, read as coverage: it scales the alpha and leaves the colour alone, so
// a half-covered texel of an opaque letter comes out at alpha 0.5.
const char* kUiFragment = R"(
precision mediump float;
in vec4 vColor;
in vec2 vUv;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() { fragColor = vec4(vColor.rgb, vColor.a * texture(uAtlas, vUv).r); }
)";

// A direction on the sky and how far up the gradient it is: the dome's and the
// mountains' vertices, drawn by the sky's shader.
struct SkyVertex {
    // Sixteen bytes without gaps, uploaded as they stand; height is the mix factor between the
    // horizon colour at 0 and the top colour at 1.
    float x, y, z, height;
    // The bound vertex array reads the bound buffer as these.
    static void Layout() {
        // Locations 0 and 1 match kSkyVertex. The pointer calls capture whichever array buffer is
        // bound at that moment, so bind the vertex array and then the buffer before calling this.
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(SkyVertex), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 1, GL_FLOAT, GL_FALSE, sizeof(SkyVertex),
                              reinterpret_cast<void*>(offsetof(SkyVertex, height)));
    }
};

// The scaled-down 3D picture stretched over the window: one triangle that covers it.
const char* kPresentVertex = R"(
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Runs at window resolution over the smaller picture; the linear filter set in EnsureFramebuffer
// does the smoothing.
const char* kPresentFragment = R"(
precision mediump float;
in vec2 vUv;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv); }
)";

// A linked program with its uniform locations looked up once. One struct serves programs with
// different uniforms, so a location stays -1 where the shader has no such uniform.
struct Program {
    GLuint id = 0;
    // GL silently ignores glUniform calls on location -1, which lets DrawPass set the same list on
    // its three mesh programs without asking which of them uses what.
    GLint viewProjection = -1, camera = -1, toLight = -1, lightColor = -1, ambient = -1,
          fogColor = -1, fog = -1, texture = -1, top = -1, horizon = -1, screen = -1, veil = -1,
          texturedVeil = -1, darkness = -1, surfaceScale = -1;
};

// GPU copy of one library mesh. The version is the library's at upload time; when the two differ,
// Mesh uploads again into the same buffers.
struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    std::uint32_t version = 0;
};

// GPU copy of one library texture, refreshed by version in the same way as a mesh.
struct GpuTexture {
    GLuint id = 0;
    std::uint32_t version = 0;
};

}  // namespace

// Everything that lives in the GL context, with the methods that fill and draw it. The methods
// need that context current. Objects the whole run needs are built by Initialize; meshes,
// textures, the atlas, the interface buffer and the framebuffers are made on first use.
struct GlRenderBackend::State {
    // Set at the very end of Initialize and cleared by Shutdown; Submit, ReadPixels and
    // SetMultisample return early without it.
    bool ready = false;
    // Chooses the shaders' version line, so it must be set before the first Link.
    bool gles = false;
    Program mesh, textured, surfacedMesh, sky, ui, uiPlain, present;
    GLuint surfaces = 0;  // every surface's picture, one layer each, with its mips
    // Has no attributes. The present triangle makes its corners from gl_VertexID, yet a core
    // profile refuses to draw without a bound vertex array.
    GLuint emptyVao = 0;
    // Keyed by the library id's index. Mesh hands out pointers into this map; they survive later
    // insertions because an unordered_map does not move its elements when it rehashes.
    std::unordered_map<std::uint32_t, GpuMesh> meshes;
    std::unordered_map<std::uint32_t, GpuTexture> textures;
    // Holds the instances of the whole frame, for all passes and batches together; DrawPass points
    // into it by byte offset. The capacity beside it is in bytes and only grows until Shutdown.
    GLuint instanceBuffer = 0;
    std::size_t instanceCapacity = 0;
    GLuint skyVao = 0, skyVbo = 0, skyIbo = 0;
    GLsizei skyIndexCount = 0;
    // Two ranges of mountains round the horizon, part of the sky: they never
    // come nearer, and like the dome they only shade pixels nothing covered.
    GLuint rangeVao = 0, rangeVbo = 0;
    // Start and vertex count of each range inside the shared buffer: index 0 is the far, higher
    // range and 1 the near, lower one.
    GLint rangeFirst[2] = {0, 0};
    GLsizei rangeCount[2] = {0, 0};
    GLuint uiVao = 0, uiVbo = 0;
    std::size_t uiCapacity = 0;
    GLuint atlas = 0;
    // The font whose pixels are in the atlas texture, compared by address: a font altered in place
    // would not be uploaded again.
    const FontAtlas* atlasFont = nullptr;
    // Target of the 3D passes when the render scale is below one; its colour is a texture so that
    // the present program can sample it.
    GLuint fbo = 0, fboColor = 0, fboDepth = 0;
    int fboWidth = 0, fboHeight = 0;
    // The multisampled 3D view, resolved into the window or the scaled texture.
    int samples = 0;
    // Where the 3D passes draw when multisampling is on. These are renderbuffers, which no shader
    // here reads: Resolve copies them out with a blit.
    GLuint msFbo = 0, msColor = 0, msDepth = 0;
    int msWidth = 0, msHeight = 0;
    GLenum msFormat = 0;
    // Resolves since the buffers were last allocated, counted up to 2; while it is below 2,
    // Resolve checks for GL errors.
    int resolvesChecked = 0;
    bool windowHasNoAlpha = false;  // the window's colour is RGB8: its resolve must match
    // Allows one switch of the window's assumed format. Without it two failing formats would swap
    // back and forth for ever.
    bool formatRetried = false;
    int drawCalls = 0;
    // Window size of the last submitted frame, which ReadPixels uses; 0 until the first Submit.
    int lastWidth = 0, lastHeight = 0;

    // Returns the shader, or 0 with the driver's log in error when one was passed. The version
    // line must come first in GLSL, so the defines go between it and the body, and each define has
    // to end with its own newline.
    GLuint Compile(GLenum kind, const char* body, const char* defines, std::string* error) {
        const std::string source =
            std::string(gles ? "#version 300 es\n" : "#version 330 core\n") + defines + body;
        const char* text = source.c_str();
        GLuint s = glCreateShader(kind);
        glShaderSource(s, 1, &text, nullptr);
        glCompileShader(s);
        GLint ok = 0;
        glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
        if (!ok) {
            char log[1024] = {};
            glGetShaderInfoLog(s, sizeof log, nullptr, log);
            if (error) *error = std::string("shader does not compile: ") + log;
            glDeleteShader(s);
            return 0;
        }
        return s;
    }

    // Compiles both stages with the same defines, links them, looks up the uniforms and sets those
    // that never change afterwards: sampler units and surface scales. The new program is left
    // current.
    bool Link(Program& p, const char* vs, const char* fs, std::string* error,
              const char* defines = "") {
        const GLuint v = Compile(GL_VERTEX_SHADER, vs, defines, error);
        // The fragment stage is not tried after a vertex failure, so the error text still
        // describes the first thing that went wrong.
        const GLuint f = v ? Compile(GL_FRAGMENT_SHADER, fs, defines, error) : 0;
        if (!v || !f) {
            if (v) glDeleteShader(v);
            return false;
        }
        p.id = glCreateProgram();
        glAttachShader(p.id, v);
        glAttachShader(p.id, f);
        glLinkProgram(p.id);
        // Deleting an attached shader only marks it; GL keeps it until the program is deleted, so
        // nothing has to remember the two names.
        glDeleteShader(v);
        glDeleteShader(f);
        GLint ok = 0;
        glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
        if (!ok) {
            char log[1024] = {};
            glGetProgramInfoLog(p.id, sizeof log, nullptr, log);
            if (error) *error = std::string("shaders do not link: ") + log;
            return false;
        }
        auto at = [&](const char* name) { return glGetUniformLocation(p.id, name); };
        p.viewProjection = at("uViewProjection");
        p.camera = at("uCamera");
        p.toLight = at("uToLight");
        p.lightColor = at("uLightColor");
        p.ambient = at("uAmbient");
        p.fogColor = at("uFogColor");
        p.fog = at("uFog");
        p.texture = at("uTexture");
        p.top = at("uTop");
        p.horizon = at("uHorizon");
        p.screen = at("uScreen");
        p.veil = at("uVeil");
        p.texturedVeil = at("uTexturedVeil");
        p.darkness = at("uDarkness");
        p.surfaceScale = at("uSurfaceScale");
        const GLint atlasSampler = at("uAtlas");
        const GLint surfacesSampler = at("uSurfaces");
        // glUniform calls act on the current program, so it has to be bound before the samplers
        // are set. Ordinary textures and the atlas read unit 0; the surface array has unit 1 to
        // itself.
        glUseProgram(p.id);
        if (p.texture >= 0) glUniform1i(p.texture, 0);
        if (atlasSampler >= 0) glUniform1i(atlasSampler, 0);
        if (surfacesSampler >= 0) glUniform1i(surfacesSampler, 1);
        // Texture coordinates come in metres, and the shader multiplies by this scale to get
        // picture widths: a picture covering 4 m would have the scale 0.25, and a point 10 m along
        // lies at 2.5 pictures. The index is the surface's enum value, which is also its layer.
        if (p.surfaceScale >= 0) {
            float scale[SurfaceTextures::kCount];
            for (int i = 0; i < SurfaceTextures::kCount; ++i)
                scale[i] = 1.f / SurfaceTextures::TileMetres(Surface(i));
            glUniform1fv(p.surfaceScale, SurfaceTextures::kCount, scale);
        }
        return true;
    }

    // Every surface's picture in one array texture on unit 1, where nothing
    // else binds: a batch on any surface reads it with no bind of its own.
    void BuildSurfaces() {
        glGenTextures(1, &surfaces);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D_ARRAY, surfaces);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        const int n = SurfaceTextures::kSize, layers = SurfaceTextures::kCount;
        std::vector<std::vector<TextureData>> chains;
        for (int s = 0; s < layers; ++s)
            chains.push_back(SurfaceTextures::MipChain(SurfaceTextures::Make(Surface(s))));
        // All pictures have the same side, so the first chain's length stands for every layer:
        // from 128 down to 1 that is 8 levels.
        const int levels = int(chains[0].size());
        for (int level = 0, size = n; level < levels; ++level, size /= 2) {
            // Allocates the level for all layers with no pixels, then each layer's picture is
            // copied into its own slice. The levels come from MipChain, so glGenerateMipmap is not
            // called for this texture.
            glTexImage3D(GL_TEXTURE_2D_ARRAY, level, GL_RGBA8, size, size, layers, 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, nullptr);
            for (int s = 0; s < layers; ++s)
                glTexSubImage3D(GL_TEXTURE_2D_ARRAY, level, 0, 0, s, size, size, 1, GL_RGBA,
                                GL_UNSIGNED_BYTE,
                                chains[std::size_t(s)][std::size_t(level)].rgba.data());
        }
        // Limits sampling to the levels uploaded. A mipmapped texture counts as complete only when
        // every level up to its limit exists.
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAX_LEVEL, levels - 1);
        // Far faces read one texel of the nearest mip, near ones are filtered:
        // on the software rasteriser a filtered read on every pixel of ground
        // cost a third more frame time than this (which costs a fifth), and
        // from afar the mips already show the picture's average.
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_NEAREST_MIPMAP_NEAREST);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Coordinates run on in metres far beyond 1, so the picture has to repeat along both axes.
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);
        // Texture, EnsureAtlas and EnsureFramebuffer bind to whichever unit is active, so unit 0
        // has to be selected again before any of them runs.
        glActiveTexture(GL_TEXTURE0);
    }

    void BuildSky() {
        // A dome of directions with a height from 0 at the horizon to 1 overhead.
        // It stops at the horizon: below it the sky is horizon-coloured, which is
        // what the clear already left there, and on a software rasteriser every
        // pixel of dome not drawn is time back for the scene.
        std::vector<SkyVertex> v;
        std::vector<std::uint16_t> idx;
        // Eight rings of 25 points make 200 vertices, well inside the 16-bit indices. More rings
        // or sides must keep the total within 65536.
        const int rings = 8, sides = 24;
        const float elevations[rings] = {0, 5, 12, 22, 35, 50, 70, 90};
        for (int r = 0; r < rings; ++r) {
            const float e = glm::radians(elevations[r]);
            // The gradient ends at 60 degrees, and the square root pushes most of its change down
            // to the horizon: the ring at 12 degrees has 12 / 60 = 0.2 and gets height 0.447,
            // while those at 70 and 90 both get 1.
            const float h = std::clamp(elevations[r] / 60.f, 0.f, 1.f);
            // The last column repeats the first one's direction, so the index loop can use s + 1
            // without wrapping round.
            for (int s = 0; s <= sides; ++s) {
                const float a = 2 * glm::pi<float>() * float(s) / sides;
                v.push_back({std::cos(e) * std::sin(a), std::sin(e), std::cos(e) * std::cos(a),
                             std::sqrt(h)});
            }
        }
        for (int r = 0; r + 1 < rings; ++r)
            for (int s = 0; s < sides; ++s) {
                // The corners of one patch: a and b on this ring, c and d above them. With 25
                // points a ring, r = 1 and s = 2 give 27, 28, 52 and 53.
                const auto a = std::uint16_t(r * (sides + 1) + s), b = std::uint16_t(a + 1),
                           c = std::uint16_t(a + sides + 1), d = std::uint16_t(c + 1);
                idx.insert(idx.end(), {a, c, d, a, d, b});
            }
        glGenVertexArrays(1, &skyVao);
        glBindVertexArray(skyVao);
        glGenBuffers(1, &skyVbo);
        glBindBuffer(GL_ARRAY_BUFFER, skyVbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(SkyVertex)), v.data(),
                     GL_STATIC_DRAW);
        glGenBuffers(1, &skyIbo);
        // The element buffer binding is stored in the bound vertex array, so it must be made after
        // skyVao is bound and before it is unbound; DrawPass later binds the vertex array alone.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, skyIbo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * 2), idx.data(),
                     GL_STATIC_DRAW);
        SkyVertex::Layout();
        skyIndexCount = GLsizei(idx.size());
        glBindVertexArray(0);
    }

    void BuildRanges() {
        // A ring of peaks from a few sines: the same skyline in every run. Each
        // column is a quad from below the horizon (hidden under the ground where
        // there is ground, and closing the gap past its edge) up to the ridge.
        std::vector<SkyVertex> v;
        // Each column spans 3 degrees and adds 6 vertices, so a range has 720 and the second one
        // starts at vertex 720.
        const int columns = 120;
        for (int range = 0; range < 2; ++range) {
            rangeFirst[range] = GLint(v.size());
            const float peak = range == 0 ? 5.5f : 2.4f, phase = range == 0 ? 0.f : 2.1f;
            auto ridge = [&](float a) {
                // Each sine has a whole number of waves per turn, so the skyline closes where the
                // angle passes 360 degrees. The sum can reach 1.05 or -0.05; the clamp keeps the
                // far ridge between 5.5 * 0.08 = 0.44 and 5.5 degrees.
                const float w = 0.5f + 0.28f * std::sin(a * 3 + phase) +
                                0.14f * std::sin(a * 7 + 1.3f + phase) +
                                0.08f * std::sin(a * 17 + 0.4f) + 0.05f * std::sin(a * 31);
                return glm::radians(peak * std::clamp(w, 0.08f, 1.f));
            };
            auto dir = [](float a, float e) {
                return Vec3(std::cos(e) * std::sin(a), std::sin(e), std::cos(e) * std::cos(a));
            };
            const float foot = glm::radians(-6.f);
            for (int c = 0; c < columns; ++c) {
                const float a0 = 2 * glm::pi<float>() * float(c) / columns;
                const float a1 = 2 * glm::pi<float>() * float(c + 1) / columns;
                const Vec3 p[4] = {dir(a0, foot), dir(a1, foot), dir(a1, ridge(a1)),
                                   dir(a0, ridge(a0))};
                // Foot 0 and ridge 1, so the sky shader fades each range from the horizon colour
                // at its foot to the range's own colour along the ridge.
                const float h[4] = {0, 0, 1, 1};
                for (int k : {0, 1, 2, 0, 2, 3}) v.push_back({p[k].x, p[k].y, p[k].z, h[k]});
            }
            rangeCount[range] = GLsizei(GLint(v.size()) - rangeFirst[range]);
        }
        glGenVertexArrays(1, &rangeVao);
        glBindVertexArray(rangeVao);
        glGenBuffers(1, &rangeVbo);
        glBindBuffer(GL_ARRAY_BUFFER, rangeVbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(SkyVertex)), v.data(),
                     GL_STATIC_DRAW);
        SkyVertex::Layout();
        glBindVertexArray(0);
    }

    // Returns the mesh ready to draw, uploading it when it is new or its library version has
    // changed, or null when the library has no data for the id. An upload changes the bound vertex
    // array and array buffer, so DrawPass binds its own after this call.
    GpuMesh* Mesh(MeshId id) {
        const MeshData* data = MeshLibrary::Get(id);
        if (!data) return nullptr;
        GpuMesh& m = meshes[id.index];
        const std::uint32_t version = MeshLibrary::Version(id);
        if (m.vao && m.version == version) return &m;
        // The GL names are made once and kept; a new version only replaces the buffers' contents
        // and sets the attributes again.
        if (!m.vao) {
            glGenVertexArrays(1, &m.vao);
            glGenBuffers(1, &m.vbo);
            glGenBuffers(1, &m.ibo);
        }
        glBindVertexArray(m.vao);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data->vertices.size() * sizeof(MeshVertex)),
                     data->vertices.data(), GL_STATIC_DRAW);
        // Recorded in the mesh's vertex array, which is why DrawPass never binds an index buffer
        // itself.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     GLsizeiptr(data->indices.size() * sizeof(std::uint32_t)), data->indices.data(),
                     GL_STATIC_DRAW);
        const GLsizei stride = sizeof(MeshVertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, color)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
        // One two-float attribute reads surface and glow together, which works only while glow
        // directly follows surface; the assertion below stops the build otherwise.
        glEnableVertexAttribArray(10);
        glVertexAttribPointer(10, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, surface)));
        static_assert(offsetof(MeshVertex, glow) == offsetof(MeshVertex, surface) + sizeof(float));
        // Attributes that advance once per instance. Here they are only enabled and given their
        // divisor; DrawPass must set their pointers before each draw, since the place in the
        // instance buffer differs from batch to batch.
        for (GLuint i : {4u, 5u, 6u, 7u, 8u, 9u, 11u}) {
            glEnableVertexAttribArray(i);
            glVertexAttribDivisor(i, 1);
        }
        m.version = version;
        return &m;
    }

    // Same scheme as Mesh. A result of 0 means the library has no such texture, and DrawPass then
    // draws the batch with the surfaced or plain program instead.
    GLuint Texture(TextureId id) {
        const TextureData* data = TextureLibrary::Get(id);
        if (!data) return 0;
        GpuTexture& t = textures[id.index];
        const std::uint32_t version = TextureLibrary::Version(id);
        if (t.id && t.version == version) return t.id;
        if (!t.id) glGenTextures(1, &t.id);
        glBindTexture(GL_TEXTURE_2D, t.id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, data->width, data->height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, data->rgba.data());
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        t.version = version;
        return t.id;
    }

    void EnsureAtlas(const FontAtlas* font) {
        // A null font leaves the present atlas alone. A different font replaces the texture's
        // whole contents, size included.
        if (!font || font == atlasFont) return;
        if (!atlas) glGenTextures(1, &atlas);
        glBindTexture(GL_TEXTURE_2D, atlas);
        // The pixels are single bytes with no padding between rows. Under GL's default alignment
        // of 4, a font 510 wide would be read as rows of 512 and the letters would come out
        // slanted.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font->width(), font->height(), 0, GL_RED,
                     GL_UNSIGNED_BYTE, font->pixels().data());
        // Levels past the second would shrink the padding between glyphs below a pixel.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 2);
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        atlasFont = font;
    }

    // Makes the colour texture and depth buffer for the scaled 3D view, and allocates them again
    // only when the size changes. A reallocation leaves this framebuffer bound, so Submit binds
    // its target afterwards.
    void EnsureFramebuffer(int w, int h) {
        if (fbo && fboWidth == w && fboHeight == h) return;
        if (!fbo) {
            glGenFramebuffers(1, &fbo);
            glGenTextures(1, &fboColor);
            glGenRenderbuffers(1, &fboDepth);
        }
        // A texture, not a renderbuffer: stretching it with a triangle of our own
        // costs a fraction of what a scaling blit does on the software rasteriser.
        glBindTexture(GL_TEXTURE_2D, fboColor);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // The default minifying filter expects mipmaps. This texture has one level, so without a
        // plain filter it would be incomplete and sample as black.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindRenderbuffer(GL_RENDERBUFFER, fboDepth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, fboColor, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, fboDepth);
        fboWidth = w;
        fboHeight = h;
    }

    // Setting samples to 0 keeps later frames from trying again; multisampling stays off until
    // SetMultisample asks for it anew.
    void DropMultisample(const std::string& why) {
        Log::Error("antialias off: " + why);
        samples = 0;
        FreeMultisample();
    }

    // Leaves samples untouched, so with multisampling still on the next EnsureMultisample builds
    // new buffers. Zeroing the names and sizes is what makes it do so.
    void FreeMultisample() {
        if (msFbo) {
            glDeleteFramebuffers(1, &msFbo);
            glDeleteRenderbuffers(1, &msColor);
            glDeleteRenderbuffers(1, &msDepth);
        }
        msFbo = msColor = msDepth = 0;
        msWidth = msHeight = 0;
    }

    // The multisampled buffers at this size, in the format of what they are
    // resolved into (a resolve may not change the format); false when the
    // driver refuses them.
    bool EnsureMultisample(int w, int h, GLenum format) {
        // The sample count is not compared here. SetMultisample therefore has to free the buffers
        // or clear their size whenever it is called.
        if (msFbo && msWidth == w && msHeight == h && msFormat == format) return true;
        if (!msFbo) {
            glGenFramebuffers(1, &msFbo);
            glGenRenderbuffers(1, &msColor);
            glGenRenderbuffers(1, &msDepth);
        }
        // Errors left by earlier calls would be taken for a refusal of these buffers, so the queue
        // is emptied first.
        while (glGetError() != GL_NO_ERROR) {
        }
        glBindRenderbuffer(GL_RENDERBUFFER, msColor);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, w, h);
        glBindRenderbuffer(GL_RENDERBUFFER, msDepth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, msFbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColor);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msDepth);
        const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
        if (glGetError() != GL_NO_ERROR || status != GL_FRAMEBUFFER_COMPLETE) {
            // Lets go of the framebuffer before DropMultisample deletes it; Submit then draws
            // straight into its ordinary target.
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            DropMultisample("the driver refused " + std::to_string(samples) +
                            "-sample buffers of " + std::to_string(w) + "x" + std::to_string(h));
            return false;
        }
        msWidth = w;
        msHeight = h;
        msFormat = format;
        // New buffers may have another format or size, so their first two resolves are checked
        // again.
        resolvesChecked = 0;
        return true;
    }

    // The samples averaged into the target at the same size. The first
    // resolves are checked: a window whose colour format differs (RGB against
    // RGBA) is tried once more in its own, then multisampling is given up.
    void Resolve(GLuint target, int w, int h) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, msFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
        if (resolvesChecked < 2)
            while (glGetError() != GL_NO_ERROR) {
            }
        // Source and destination rectangles are the same, as a multisample resolve requires. Only
        // colour is copied; the target's depth is not written.
        glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        if (resolvesChecked < 2) {
            ++resolvesChecked;
            if (glGetError() != GL_NO_ERROR) {
                // A scaled target is our own RGBA8 texture, so only the window can have an unknown
                // format. Flipping the flag makes the next Submit ask for the other one, and
                // EnsureMultisample rebuilds because the format no longer matches.
                if (target == 0 && !formatRetried) {
                    formatRetried = true;  // the next frame resolves from the other format
                    windowHasNoAlpha = !windowHasNoAlpha;
                    Log::Info("antialias: the window's colour format differs; trying the other");
                } else {
                    DropMultisample("the driver cannot resolve the samples into the window");
                }
            }
        }
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        // Binds the target for reading and drawing alike, so what Submit draws next lands on the
        // resolved picture and not in the multisampled buffers.
        glBindFramebuffer(GL_FRAMEBUFFER, target);
    }

    // Draws one camera's view into the framebuffer Submit has bound: clear, batches in the order
    // given, then the sky if the pass has one. It sets the depth, culling and blending state it
    // needs at the start, because the sky and the interface leave them changed.
    void DrawPass(const RenderFrame& frame, const CameraPass& pass) {
        // A pop-up's dimming, folded into every colour this pass makes.
        const UiVeil& veiled = frame.veil;
        GLbitfield clear = 0;
        switch (pass.clear) {
            case CameraClear::Sky: {
                const Vec3 c = veiled.Apply(pass.skyHorizon);
                glClearColor(c.r, c.g, c.b, 1);
                clear = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
                break;
            }
            case CameraClear::SolidColor: {
                const Vec3 c = veiled.Apply(Vec3(pass.background));
                glClearColor(c.r, c.g, c.b, pass.background.a);
                clear = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
                break;
            }
            // Keeps the colours of earlier passes but forgets their depth, so this pass covers
            // them wherever it draws.
            case CameraClear::DepthOnly:
                clear = GL_DEPTH_BUFFER_BIT;
                break;
            case CameraClear::Nothing:
                break;
        }
        // glClear respects the depth mask, so writing must be on before the clear or the old depth
        // would stay.
        glDepthMask(GL_TRUE);
        if (clear) glClear(clear);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(GL_CCW);
        glDisable(GL_BLEND);

        const Mat4 viewProjection = pass.projection * pass.view;
        // The shader multiplies by this instead of dividing: fog from 50 to 250 gives 0.005, so a
        // point at 150 is (150 - 50) * 0.005 = 0.5 fogged. An end at or before the start gives 0,
        // which means no fog and no division by zero.
        const float fogScale =
            pass.fogEnd > pass.fogStart ? 1.f / (pass.fogEnd - pass.fogStart) : 0.f;
        const Program* current = nullptr;
        bool blending = false;
        for (std::uint32_t b = 0; b < pass.batchCount; ++b) {
            const DrawBatch& batch = frame.batches[pass.firstBatch + b];
            GpuMesh* m = Mesh(batch.mesh);
            // Skipped before any state is touched, so a batch without a mesh or instances cannot
            // leave blending or the program half changed.
            if (!m || batch.instanceCount == 0) continue;
            if (batch.blend != blending) {
                // The translucent batches come last: blended by their alpha, and
                // leaving the depth to the opaque world under them.
                blending = batch.blend;
                if (blending) {
                    glEnable(GL_BLEND);
                    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                    glDepthMask(GL_FALSE);
                } else {
                    glDisable(GL_BLEND);
                    glDepthMask(GL_TRUE);
                }
            }
            const GLuint texture = batch.texture ? Texture(batch.texture) : 0;
            // A texture wins over a surface: a batch that has both is drawn by the textured
            // program, which does not read the surface pictures.
            const Program* p = texture ? &textured : batch.surfaced ? &surfacedMesh : &mesh;
            // The camera, light and fog are the same for the whole pass, so they are sent only
            // when the program changes. current starts null in each pass, which forces the new
            // camera to be sent at its first batch.
            if (p != current) {
                current = p;
                glUseProgram(p->id);
                glUniformMatrix4fv(p->viewProjection, 1, GL_FALSE, &viewProjection[0][0]);
                glUniform3fv(p->camera, 1, &pass.position[0]);
                glUniform3fv(p->toLight, 1, &pass.toLight[0]);
                glUniform3fv(p->lightColor, 1, &pass.lightColor[0]);
                glUniform3fv(p->ambient, 1, &pass.ambient[0]);
                glUniform3fv(p->fogColor, 1, &pass.fogColor[0]);
                glUniform3f(p->fog, pass.fogStart, fogScale, pass.fog ? 1.f : 0.f);
                glUniform1f(p->darkness, pass.darkness);
                // The plain shader dims per vertex; the textured ones after their texture.
                const Vec4 veil(veiled.offset, veiled.scale), none(0, 0, 0, 1);
                // Each program must dim once only. With a scale of 0.5, the textured one would
                // reach 0.25 if its vertices were dimmed too, so it gets the neutral veil (0, 0,
                // 0, 1), which is colour * 1 + 0, and the real one through uTexturedVeil.
                glUniform4fv(p->veil, 1, p == &mesh ? &veil[0] : &none[0]);
                if (p->texturedVeil >= 0) glUniform4fv(p->texturedVeil, 1, &veil[0]);
            }
            if (texture) {
                glActiveTexture(GL_TEXTURE0);
                glBindTexture(GL_TEXTURE_2D, texture);
            }
            glBindVertexArray(m->vao);
            glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
            // Neither GL 3.3 nor GLES 3.0 can start a draw at a given instance, so the instance
            // attributes are aimed at the batch's first instance instead: a byte offset of
            // firstInstance times the struct's size.
            const std::size_t base = std::size_t(batch.firstInstance) * sizeof(DrawInstance);
            // A mat4 takes four attribute slots, one per column. The offsets assume that the model
            // matrix is the first member of DrawInstance.
            for (GLuint c = 0; c < 4; ++c)
                glVertexAttribPointer(4 + c, 4, GL_FLOAT, GL_FALSE, sizeof(DrawInstance),
                                      reinterpret_cast<void*>(base + c * sizeof(Vec4)));
            glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, sizeof(DrawInstance),
                                  reinterpret_cast<void*>(base + offsetof(DrawInstance, color)));
            glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, sizeof(DrawInstance),
                                  reinterpret_cast<void*>(base + offsetof(DrawInstance, uvOffset)));
            glVertexAttribPointer(11, 4, GL_FLOAT, GL_FALSE, sizeof(DrawInstance),
                                  reinterpret_cast<void*>(base + offsetof(DrawInstance, material)));
            glDrawElementsInstanced(GL_TRIANGLES, GLsizei(batch.indexCount), GL_UNSIGNED_INT,
                                    nullptr, GLsizei(batch.instanceCount));
            ++drawCalls;
        }
        // The translucent batches leave depth writing off and blending on; both have to be put
        // back before the sky is drawn.
        if (blending) {
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
        }

        if (pass.clear == CameraClear::Sky) {
            // Last, at the far plane: only the pixels nothing else covered are shaded.
            Mat4 rotationOnly = pass.view;
            // Clears the camera's translation, so the dome turns with the view but stays centred
            // on the eye however far the camera moves.
            rotationOnly[3] = Vec4(0, 0, 0, 1);
            const Mat4 skyMatrix = pass.skyProjection * rotationOnly;
            glUseProgram(sky.id);
            glUniformMatrix4fv(sky.viewProjection, 1, GL_FALSE, &skyMatrix[0][0]);
            const Vec3 top = veiled.Apply(pass.skyTop), horizon = veiled.Apply(pass.skyHorizon);
            glUniform3fv(sky.top, 1, &top[0]);
            glUniform3fv(sky.horizon, 1, &horizon[0]);
            // The sky's depth equals the cleared depth of 1, which GL_LESS would reject
            // everywhere.
            glDepthFunc(GL_LEQUAL);
            glDepthMask(GL_FALSE);
            glDisable(GL_CULL_FACE);  // seen from inside
            glBindVertexArray(skyVao);
            glDrawElements(GL_TRIANGLES, skyIndexCount, GL_UNSIGNED_SHORT, nullptr);
            ++drawCalls;
            // The mountains over the dome, in the haze of the horizon: the far
            // range a paler blue, the near one darker and greener; both darken
            // with the sky, so they stand as silhouettes at dusk and at night.
            glBindVertexArray(rangeVao);
            const Vec3 ranges[2] = {pass.skyHorizon * Vec3(0.74f, 0.8f, 0.88f),
                                    pass.skyHorizon * Vec3(0.56f, 0.66f, 0.6f)};
            // Far range first, then the near one over it. Both lie at the same depth and write
            // none, so the order alone decides which is in front. Only uTop changes: uHorizon
            // keeps the dome's value, so the feet melt into the horizon.
            for (int range = 0; range < 2; ++range) {
                const Vec3 ridge = veiled.Apply(ranges[range]);
                glUniform3fv(sky.top, 1, &ridge[0]);
                glDrawArrays(GL_TRIANGLES, rangeFirst[range], rangeCount[range]);
                ++drawCalls;
            }
            glDepthMask(GL_TRUE);
        }
    }

    // Draws the interface over the finished 3D view at window resolution, from one vertex buffer
    // sent anew each frame. Nothing is drawn without a font, even if the runs hold no letters.
    void DrawUi(const RenderFrame& frame) {
        if (frame.ui.empty() || !frame.font) return;
        EnsureAtlas(frame.font);
        if (!uiVao) {
            glGenVertexArrays(1, &uiVao);
            glGenBuffers(1, &uiVbo);
            glBindVertexArray(uiVao);
            glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                                  reinterpret_cast<void*>(offsetof(UiVertex, position)));
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                                  reinterpret_cast<void*>(offsetof(UiVertex, uv)));
            // Four bytes are read as fractions: 255 arrives in the shader as 1.0.
            glEnableVertexAttribArray(2);
            glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex),
                                  reinterpret_cast<void*>(offsetof(UiVertex, rgba)));
        }
        glBindVertexArray(uiVao);
        glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
        const std::size_t bytes = frame.ui.size() * sizeof(UiVertex);
        // Grows to twice what is needed, so an interface that gains a few vertices each frame does
        // not reallocate every time.
        if (bytes > uiCapacity) {
            uiCapacity = bytes * 2;
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(uiCapacity), nullptr, GL_STREAM_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), frame.ui.data());
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        // Alpha has factors of its own so that an opaque target stays opaque: drawing at 0.5 over
        // 1 gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.5 * 0.5 + 0.5 = 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, atlas);
        // Uniforms belong to their program, so both need the size before the runs start switching
        // between them.
        for (const Program* p : {&ui, &uiPlain}) {
            glUseProgram(p->id);
            glUniform2f(p->screen, float(frame.width), float(frame.height));
        }
        const Program* current = nullptr;
        auto draw = [&](const Program& p, std::size_t first, std::size_t count) {
            if (&p != current) glUseProgram(p.id);
            current = &p;
            glDrawArrays(GL_TRIANGLES, GLint(first), GLsizei(count));
            ++drawCalls;
        };
        // With no runs listed, the whole buffer goes through the letters' program, so each vertex
        // then needs texture coordinates that make sense in the atlas.
        if (frame.uiRuns.empty()) {
            draw(ui, 0, frame.ui.size());
        } else {
            // Drawn in list order, so later runs lie over earlier ones. A run reaching past the
            // uploaded vertices is skipped; the sum is made in size_t so that it cannot wrap round
            // and pass the test.
            for (const UiRun& run : frame.uiRuns)
                if (std::size_t(run.firstVertex) + run.vertexCount <= frame.ui.size())
                    draw(run.textured ? ui : uiPlain, run.firstVertex, run.vertexCount);
        }
        glDisable(GL_BLEND);
    }
};

GlRenderBackend::GlRenderBackend() : state_(std::make_unique<State>()) {}

// Defined here because the unique_ptr needs the complete State to delete it. State's destructor
// makes no GL calls: the GL objects are released by Shutdown, while the context is still current.
GlRenderBackend::~GlRenderBackend() = default;

// Needs a current context. It fixes the GL flavour, links the programs, then builds the fixed
// geometry and textures. On failure it returns false with ready still unset, so Submit draws
// nothing.
bool GlRenderBackend::Initialize(std::string* error) {
    State& s = *state_;
#ifdef __EMSCRIPTEN__
    s.gles = true;              // the page made a WebGL 2 context or never got here
    s.windowHasNoAlpha = true;  // the page asks for a canvas without alpha
#else
    s.gles = !epoxy_is_desktop_gl();
    s.windowHasNoAlpha = s.gles;
    // The version is ten times the major plus the minor, so 33 means 3.3 and the division and
    // remainder below split it again.
    if (epoxy_gl_version() < (s.gles ? 30 : 33)) {
        if (error)
            *error = "OpenGL 3.3 or GLES 3.0 is needed, the driver offers " +
                     std::to_string(epoxy_gl_version() / 10) + "." +
                     std::to_string(epoxy_gl_version() % 10);
        return false;
    }
#endif
    // The chain stops at the first program that fails, and error keeps that program's message. The
    // surfaced program is built from the same vertex text as the first two, with the layer count
    // passed in as a define to size its scale array.
    if (!s.Link(s.mesh, kMeshVertex, kMeshFragment, error) ||
        !s.Link(s.textured, kMeshVertex, kTexturedFragment, error) ||
        !s.Link(
            s.surfacedMesh, kMeshVertex, kSurfacedFragment, error,
            ("#define SURFACED\n#define SURFACES " + std::to_string(SurfaceTextures::kCount) + "\n")
                .c_str()) ||
        !s.Link(s.sky, kSkyVertex, kPlainFragment, error) ||
        !s.Link(s.ui, kUiVertex, kUiFragment, error) ||
        !s.Link(s.uiPlain, kUiVertex, kPlainFragment, error) ||
        !s.Link(s.present, kPresentVertex, kPresentFragment, error))
        return false;
    glGenVertexArrays(1, &s.emptyVao);
    s.BuildSurfaces();
    s.BuildSky();
    s.BuildRanges();
    glGenBuffers(1, &s.instanceBuffer);
    s.ready = true;
    return true;
}

// Releases the GL objects and resets the state to its defaults, which turns ready and
// multisampling off. The context must still be current. A second call returns at once.
void GlRenderBackend::Shutdown() {
    State& s = *state_;
    if (!s.ready) return;
    for (auto& [id, m] : s.meshes) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    for (auto& [id, t] : s.textures) glDeleteTextures(1, &t.id);
    s.meshes.clear();
    s.textures.clear();
    // Runs before the state is reset, since the ids are gone after that.
    for (const Program* p :
         {&s.mesh, &s.textured, &s.surfacedMesh, &s.sky, &s.ui, &s.uiPlain, &s.present})
        if (p->id) glDeleteProgram(p->id);
    if (s.surfaces) glDeleteTextures(1, &s.surfaces);
    glDeleteBuffers(1, &s.instanceBuffer);
    glDeleteVertexArrays(1, &s.rangeVao);
    glDeleteBuffers(1, &s.rangeVbo);
    glDeleteVertexArrays(1, &s.skyVao);
    glDeleteBuffers(1, &s.skyVbo);
    glDeleteBuffers(1, &s.skyIbo);
    if (s.uiVao) glDeleteVertexArrays(1, &s.uiVao);
    if (s.uiVbo) glDeleteBuffers(1, &s.uiVbo);
    if (s.atlas) glDeleteTextures(1, &s.atlas);
    glDeleteVertexArrays(1, &s.emptyVao);
    if (s.fbo) {
        glDeleteFramebuffers(1, &s.fbo);
        glDeleteTextures(1, &s.fboColor);
        glDeleteRenderbuffers(1, &s.fboDepth);
    }
    if (s.msFbo) {
        glDeleteFramebuffers(1, &s.msFbo);
        glDeleteRenderbuffers(1, &s.msColor);
        glDeleteRenderbuffers(1, &s.msDepth);
    }
    *state_ = State{};
}

// Draws one prepared frame: upload the instances, run the camera passes into the window or an
// intermediate target, bring the result to the window, then lay the interface on top. Presenting
// the window is left to the caller.
void GlRenderBackend::Submit(const RenderFrame& frame) {
    State& s = *state_;
    s.drawCalls = 0;
    if (!s.ready) return;
    // A minimised window may report 0 by 0, and GL cannot allocate usable buffers of that size, so
    // each side is at least 1.
    const int w = std::max(frame.width, 1), h = std::max(frame.height, 1);
    s.lastWidth = w;
    s.lastHeight = h;

    glBindBuffer(GL_ARRAY_BUFFER, s.instanceBuffer);
    const std::size_t bytes = frame.instances.size() * sizeof(DrawInstance);
    // Grows by half beyond the need, with a floor of 64 KiB: 10000 bytes get 65536, and 100000 get
    // 150000.
    if (bytes > s.instanceCapacity) {
        s.instanceCapacity = std::max<std::size_t>(bytes * 3 / 2, 64 * 1024);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(s.instanceCapacity), nullptr, GL_STREAM_DRAW);
    }
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), frame.instances.data());

    // A scale within a thousandth of one counts as full size and avoids the extra target. At 0.75,
    // a window of 1280 by 720 gets a 3D view of 960 by 540.
    const bool scaled = frame.renderScale < 0.999f;
    const int sw = scaled ? std::max(1, int(std::lround(w * frame.renderScale))) : w;
    const int sh = scaled ? std::max(1, int(std::lround(h * frame.renderScale))) : h;
    if (scaled) s.EnsureFramebuffer(sw, sh);
    const GLuint target = scaled ? s.fbo : 0;
    // Multisampled, the 3D view is drawn into buffers of its own and averaged
    // into where it would have gone; the interface stays sharp on top.
    const GLenum format = scaled || !s.windowHasNoAlpha ? GL_RGBA8 : GL_RGB8;
    // If the driver refuses the buffers this is false, and the same frame is drawn without
    // multisampling straight into the target.
    const bool multisampled = s.samples > 0 && s.EnsureMultisample(sw, sh, format);
    glBindFramebuffer(GL_FRAMEBUFFER, multisampled ? s.msFbo : target);
    glViewport(0, 0, sw, sh);
    for (const CameraPass& pass : frame.passes) s.DrawPass(frame, pass);
    if (multisampled) s.Resolve(target, sw, sh);
    // The passes used the scaled size; the present triangle and the interface need the whole
    // window.
    glViewport(0, 0, w, h);
    if (scaled) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        // The passes leave depth testing on, and the window's depth buffer was not cleared for
        // this frame, so the triangle could be rejected.
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        glUseProgram(s.present.id);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, s.fboColor);
        glBindVertexArray(s.emptyVao);
        // Vertex ids 0, 1 and 2 give corners (-1, -1), (3, -1) and (-1, 3). Clipped to the window
        // this is a full rectangle, with texture coordinates from 0 to 1 across it.
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++s.drawCalls;
    }
    // On each path the window's framebuffer is bound by now, so the interface is neither scaled
    // nor multisampled by these buffers.
    s.DrawUi(frame);
    glBindVertexArray(0);
}

// Copies the window's picture after a Submit, top row first. Call it before the buffers are
// swapped, as the back buffer's contents are undefined after that. False without a frame, without
// an output, or when GL reports an error.
bool GlRenderBackend::ReadPixels(FrameImage* out) {
    State& s = *state_;
    if (!s.ready || !out || s.lastWidth <= 0) return false;
    const int w = s.lastWidth, h = s.lastHeight;
    std::vector<std::uint8_t> rows(std::size_t(w) * std::size_t(h) * 4);
    while (glGetError() != GL_NO_ERROR) {
    }  // only the read itself decides
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    out->width = w;
    out->height = h;
    out->rgba.resize(rows.size());
    const std::size_t stride = std::size_t(w) * 4;
    // Row y of the image is row h - 1 - y of GL's: with 3 rows, the first one written is the last
    // one read.
    for (int y = 0; y < h; ++y)  // GL reads bottom row first; image files want the top first
        std::copy_n(&rows[std::size_t(h - 1 - y) * stride], stride,
                    &out->rgba[std::size_t(y) * stride]);
    for (std::size_t i = 3; i < out->rgba.size(); i += 4)
        out->rgba[i] = 255;  // a screenshot is opaque
    return glGetError() == GL_NO_ERROR;
}

// Waits until the driver has carried out every command given so far, so that time measured around
// it includes the drawing itself.
void GlRenderBackend::Finish() {
    glFinish();
}

// Takes the wanted sample count, fits it to what the driver offers and returns the count now in
// use, 0 for off. The buffers themselves are made by the next Submit, which may still turn
// multisampling off if the driver refuses them.
int GlRenderBackend::SetMultisample(int samples) {
    State& s = *state_;
    if (!s.ready) return 0;
    GLint max = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &max);
    const Antialias::Choice fitted =
        Antialias::Fit({samples, "asked"}, glGetError() == GL_NO_ERROR ? int(max) : 0);
    if (samples > 0 && fitted.samples == 0) Log::Error("antialias off: " + fitted.reason);
    if (fitted.samples != s.samples) s.FreeMultisample();
    s.samples = fitted.samples;
    // Clearing the size makes the next EnsureMultisample allocate again, even when the count is
    // the same and the buffers were kept.
    s.msWidth = s.msHeight = 0;
    return s.samples;
}

// May be lower than what SetMultisample returned, since a refused buffer or a failed resolve sets
// it to 0 later.
int GlRenderBackend::multisample() const {
    return state_->samples;
}

// Counts the last Submit alone, with the sky, the mountains, the present triangle and the
// interface runs included.
int GlRenderBackend::drawCalls() const {
    return state_->drawCalls;
}

// glGetString returns null when it fails, for example without a current context, and a std::string
// must not be built from null.
std::string GlRenderBackend::rendererName() const {
    const auto* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const auto* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return std::string(r ? r : "?") + ", " + (v ? v : "?");
}

}  // namespace kv
