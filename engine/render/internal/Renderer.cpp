// The renderer: scene in, one prepared frame out, drawn by a backend.
//
// It is built for a software rasteriser that is bound by fill rate and vertex
// count. So every frame it: culls each mesh renderer's bounding sphere against
// the camera's frustum and its layer's cull distance; sorts what is left front
// to back so early depth rejection skips hidden pixels; and groups instances
// of one mesh and one material into a batch that the backend draws with a
// single instanced call. All of that is plain CPU work on reused arrays, kept
// well under two milliseconds for a few thousand objects.
// It never touches GL itself: the backend does, and the null backend lets the
// same path run in tests with no display.

#include "engine/render/internal/Renderer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <unordered_map>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Lightmaps.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/internal/FontAtlas.h"
#include "engine/render/internal/NullRenderBackend.h"
#include "engine/render/internal/UiTessellator.h"
#include "engine/render/internal/UiVeil.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/UiDrawList.h"

namespace kv {

struct Renderer::Gathered {
    struct Object {
        Mat4 model;
        Vec4 color;
        Vec2 uvOffset;
        Vec3 centre;  // bounding sphere in world space
        float radius;
        MeshId mesh;
        TextureId texture;
        std::uint32_t indexCount;
        int layer;
        float lodDistance2;  // from here on the far mesh is drawn; 0 = never
        MeshId lodMesh;      // none: nothing is drawn that far
        std::uint32_t lodIndexCount;
        bool translucent;
    };
    struct Visible {
        float depth;
        std::uint32_t object;
        std::uint32_t batch;
        bool far;
        bool translucent;
    };
    // What the one pass over the world found, reused every frame.
    std::vector<Camera*> cameras;  // active and enabled, by depth
    std::vector<MeshRenderer*> renderers;
    std::vector<ParticleEmitter*> emitters;
    RenderSettings* settings = nullptr;  // the first active one
    Light* light = nullptr;              // the first active one
    std::vector<Object> objects;
    std::vector<Visible> visible;
    std::unordered_map<std::uint64_t, std::uint32_t> batchOf;
    std::vector<std::uint32_t> batchFill;
    UiDrawList folded;  // the interface with its full-screen veils folded in
    // One camera's particles of each look, with their depth for the blend order.
    struct Sprite {
        float depth;
        DrawInstance instance;
    };
    std::vector<Sprite> sprites[3];
};

namespace {

struct Frustum {
    Vec4 planes[6];
    explicit Frustum(const Mat4& m) {
        const Vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
        const Vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
        const Vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
        const Vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
        planes[0] = r3 + r0;
        planes[1] = r3 - r0;
        planes[2] = r3 + r1;
        planes[3] = r3 - r1;
        planes[4] = r3 + r2;
        planes[5] = r3 - r2;
        for (Vec4& p : planes) {
            const float len = glm::length(Vec3(p));
            if (len > 0) p /= len;
        }
    }
    bool Sees(const Vec3& c, float r) const {
        for (const Vec4& p : planes)
            if (glm::dot(Vec3(p), c) + p.w < -r) return false;
        return true;
    }
};

// Fog and horizon this close look the same to the eye (a step of about one
// in 255 per channel).
constexpr float kSameColour = 1.5f / 255.f;

// The distance past which a mesh below the horizon is lost in a fog that
// matches the horizon; 0 when nothing may be culled by the fog. Only a
// perspective camera that clears to the sky has the plain horizon colour
// behind everything below its eye.
float FogCullDistance(const CameraPass& pass, bool orthographic) {
    if (orthographic || !pass.fog || !(pass.fogEnd > pass.fogStart) ||
        pass.clear != CameraClear::Sky)
        return 0;
    const Vec3 d = glm::abs(pass.fogColor - pass.skyHorizon);
    if (std::max(d.r, std::max(d.g, d.b)) > kSameColour) return 0;
    return pass.fogEnd;
}

float MaxScale(const Mat4& m) {
    const float sx = glm::dot(Vec3(m[0]), Vec3(m[0]));
    const float sy = glm::dot(Vec3(m[1]), Vec3(m[1]));
    const float sz = glm::dot(Vec3(m[2]), Vec3(m[2]));
    return std::sqrt(std::max(sx, std::max(sy, sz)));
}

// Grows the sphere (centre, radius) until it also holds the other one.
void EncloseSphere(Vec3& centre, float& radius, const Vec3& otherCentre, float otherRadius) {
    const Vec3 apart = otherCentre - centre;
    const float d = glm::length(apart);
    if (d + otherRadius <= radius) return;
    if (d + radius <= otherRadius) {
        centre = otherCentre;
        radius = otherRadius;
        return;
    }
    const float grown = (d + radius + otherRadius) * 0.5f;
    centre += apart * ((grown - radius) / d);
    radius = grown;
}

// The shared meshes of the particle looks, made on first use. A puff is a
// hexagon from an opaque middle to a clear rim, so it reads as a soft round
// blob from six large triangles; a flake is one card; a chunk a unit box.
// The cards' normal points up their face; the colour each is drawn in is
// tinted so that they come out lit as the ground is (AppendParticles).
MeshId ParticleMesh(ParticleLook look) {
    static const char* const names[3] = {"kv.particle.puff", "kv.particle.flake",
                                         "kv.particle.chunk"};
    const auto k = static_cast<std::size_t>(look);
    if (const MeshId found = MeshLibrary::Find(names[k])) return found;
    MeshData m;
    if (look == ParticleLook::Chunk) {
        m = MakeBox(Vec3(1));
    } else if (look == ParticleLook::Flake) {
        for (const Vec2 c :
             {Vec2(-0.5f, -0.5f), Vec2(0.5f, -0.5f), Vec2(0.5f, 0.5f), Vec2(-0.5f, 0.5f)}) {
            MeshVertex v;
            v.position = Vec3(c, 0);
            m.vertices.push_back(v);
        }
        m.indices = {0, 1, 2, 0, 2, 3};  // counter-clockwise towards the camera
        m.translucent = true;
    } else {
        MeshVertex middle;
        m.vertices.push_back(middle);
        for (int i = 0; i < 6; ++i) {
            const float a = float(i) * 1.0471976f;
            MeshVertex v;
            v.position = Vec3(std::cos(a) * 0.5f, std::sin(a) * 0.5f, 0);
            v.color = Vec4(1, 1, 1, 0);
            m.vertices.push_back(v);
        }
        for (std::uint32_t i = 0; i < 6; ++i)
            m.indices.insert(m.indices.end(), {0u, 1u + i, 1u + (i + 1) % 6});
        m.translucent = true;
    }
    m.ComputeBounds();
    return MeshLibrary::Add(names[k], std::move(m));
}

}  // namespace

Renderer::Renderer(std::unique_ptr<RenderBackend> backend)
    : backend_(backend ? std::move(backend) : std::make_unique<NullRenderBackend>()),
      scratch_(std::make_unique<Gathered>()) {}

Renderer::~Renderer() = default;

bool Renderer::LoadFont(const std::filesystem::path& path, std::string* error) {
    auto font = std::make_unique<FontAtlas>();
    if (!font->Load(path, error)) return false;
    font_ = std::move(font);
    return true;
}

void Renderer::SetRenderScale(float scale) {
    renderScale_ = std::isfinite(scale) ? std::clamp(scale, 0.5f, 1.f) : 1.f;
}

// Prepare, phase by phase: what the world holds that the renderer draws; the
// air and light every camera shares; every drawable once; then each camera's
// cull, sort and batch; the interface on top.
void Renderer::Prepare(World& world, int width, int height, const UiDrawList* ui) {
    frame_.Clear();
    stats_ = RenderStats{};
    width = std::max(width, 1);
    height = std::max(height, 1);
    frame_.width = width;
    frame_.height = height;
    frame_.renderScale = renderScale_;
    frame_.font = font_.get();

    CollectComponents(world);
    const CameraPass air = SceneAir();
    if (scratch_->cameras.empty()) {
        // Nothing looks at the world (a menu over an empty scene): still clear to the sky colour.
        CameraPass pass = air;
        pass.clear = CameraClear::SolidColor;
        pass.background = Vec4(air.skyHorizon, 1);
        frame_.passes.push_back(pass);
    }
    GatherDrawables();
    const float aspect = float(width) / float(height);
    for (const Camera* camera : scratch_->cameras) CullAndBatch(*camera, air, aspect);
    stats_.cameras = static_cast<int>(scratch_->cameras.size());
    stats_.batches = static_cast<int>(frame_.batches.size());
    AddInterface(ui, width, height);
}

// One pass over the live components for the four kinds the renderer reads.
void Renderer::CollectComponents(World& world) {
    Gathered& g = *scratch_;
    g.cameras.clear();
    g.renderers.clear();
    g.emitters.clear();
    g.settings = nullptr;
    g.light = nullptr;
    world.ForEachLiveComponent([&g](Component* c) {
        if (!c->isActiveAndEnabled()) return;
        if (auto* r = scene_internal::CachedCast<MeshRenderer>(c)) {
            g.renderers.push_back(r);
        } else if (auto* e = scene_internal::CachedCast<ParticleEmitter>(c)) {
            if (!e->particles().empty()) g.emitters.push_back(e);
        } else if (auto* cam = scene_internal::CachedCast<Camera>(c)) {
            g.cameras.push_back(cam);
        } else if (auto* s = scene_internal::CachedCast<RenderSettings>(c)) {
            if (!g.settings) g.settings = s;
        } else if (auto* l = scene_internal::CachedCast<Light>(c)) {
            if (!g.light) g.light = l;
        }
    });
    std::stable_sort(g.cameras.begin(), g.cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
}

// The air and light of the scene, shared by every camera.
CameraPass Renderer::SceneAir() const {
    CameraPass air;
    if (const RenderSettings* s = scratch_->settings) {
        air.skyTop = Vec3(s->skyTopColor);
        air.skyHorizon = Vec3(s->skyHorizonColor);
        air.fog = s->fog && s->fogEnd > s->fogStart;
        air.fogColor = Vec3(s->fogColor);
        air.fogStart = s->fogStart;
        air.fogEnd = s->fogEnd;
    }
    air.toLight = glm::normalize(Vec3(-0.35f, 0.85f, -0.4f));
    air.lightColor = Vec3(1, 0.96f, 0.88f);
    air.ambient = Vec3(0.42f, 0.45f, 0.52f);
    if (const Light* l = scratch_->light) {
        const Vec3 shine = l->transform().forward();
        air.toLight = glm::length(shine) > 0 ? -glm::normalize(shine) : Vec3(0, 1, 0);
        air.lightColor = Vec3(l->color) * std::max(l->intensity, 0.f);
        air.ambient = Vec3(l->ambientColor);
    }
    return air;
}

// Every drawable once, whatever the number of cameras.
void Renderer::GatherDrawables() {
    Gathered& g = *scratch_;
    g.objects.clear();
    for (MeshRenderer* r : g.renderers) {
        const MeshId mesh = r->ResolveMesh();
        const MeshData* data = MeshLibrary::Get(mesh);
        if (!data || data->indices.empty()) continue;
        Gathered::Object o;
        o.model = r->transform().localToWorld();
        o.color = r->color * r->lightmapTint * Lightmaps::Tint(r->lightmapIndex);
        o.uvOffset = r->textureOffset;
        o.centre = Vec3(o.model * Vec4(data->boundsCenter, 1));
        o.radius = data->boundsRadius * MaxScale(o.model);
        o.mesh = mesh;
        o.texture = r->ResolveTexture();
        o.indexCount = static_cast<std::uint32_t>(data->indices.size());
        o.translucent = data->translucent;
        o.layer = std::clamp(r->gameObject().layer(), 0, 31);
        o.lodDistance2 = std::isfinite(r->lodDistance) && r->lodDistance > 0
                             ? r->lodDistance * r->lodDistance
                             : 0.f;
        o.lodMesh = {};
        o.lodIndexCount = 0;
        if (o.lodDistance2 > 0) {
            const MeshId lod = r->ResolveLodMesh();
            if (const MeshData* far = MeshLibrary::Get(lod); far && !far->indices.empty()) {
                o.lodMesh = lod;
                o.lodIndexCount = static_cast<std::uint32_t>(far->indices.size());
                // Seen by a sphere round both looks, so neither is culled while in view.
                EncloseSphere(o.centre, o.radius, Vec3(o.model * Vec4(far->boundsCenter, 1)),
                              far->boundsRadius * MaxScale(o.model));
            }
        }
        g.objects.push_back(o);
    }
}

// One camera's pass: what it sees, nearest first, in instanced batches.
void Renderer::CullAndBatch(const Camera& cam, const CameraPass& air, float aspect) {
    Gathered& g = *scratch_;
    CameraPass pass = air;
    pass.view = cam.ViewMatrix();
    pass.projection = cam.ProjectionMatrix(aspect);
    pass.skyProjection = cam.orthographic
                             ? glm::perspectiveLH_NO(glm::radians(60.f), aspect, 0.1f, 10.f)
                             : pass.projection;
    pass.position = cam.transform().position();
    pass.clear = cam.clearFlags;
    pass.background = cam.backgroundColor;
    const Vec3 forward = cam.transform().forward();
    const Frustum frustum(pass.projection * pass.view);
    // Past the fog's end a mesh is drawn in the flat fog colour. Below the
    // horizon the background is the horizon colour, so where the fog has
    // that colour such a mesh shows as nothing at all and is skipped. Above
    // the horizon the sky's gradient would show its outline, and a fog of
    // another colour keeps far shapes as the silhouettes the scene has.
    const float fogCull = FogCullDistance(pass, cam.orthographic);

    g.visible.clear();
    g.batchOf.clear();
    std::uint32_t batches = 0;
    for (std::uint32_t i = 0; i < g.objects.size(); ++i) {
        const Gathered::Object& o = g.objects[i];
        if (!(cam.cullingMask & (1 << o.layer))) continue;
        const float cull = cam.layerCullDistances[std::size_t(o.layer)];
        const Vec3 toObject = o.centre - pass.position;
        const float distance2 = glm::dot(toObject, toObject);
        if ((cull > 0 && distance2 > cull * cull) || !frustum.Sees(o.centre, o.radius)) {
            ++stats_.culledObjects;
            continue;
        }
        if (fogCull > 0 && o.centre.y + o.radius <= pass.position.y &&
            distance2 > (fogCull + o.radius) * (fogCull + o.radius)) {
            ++stats_.culledObjects;
            ++stats_.fogCulledObjects;
            continue;
        }
        const bool far = o.lodDistance2 > 0 && distance2 >= o.lodDistance2;
        if (far && !o.lodMesh) {
            ++stats_.culledObjects;
            continue;
        }
        const MeshId mesh = far ? o.lodMesh : o.mesh;
        const std::uint64_t key = (std::uint64_t(mesh.index) << 32) | o.texture.index;
        auto [it, fresh] = g.batchOf.try_emplace(key, batches);
        if (fresh) ++batches;
        g.visible.push_back({glm::dot(toObject, forward), i, it->second, far, o.translucent});
    }
    stats_.visibleObjects += int(g.visible.size());

    // Front to back; a batch is placed by its nearest instance. Translucent
    // meshes come after every opaque one, so they blend over what is there.
    std::sort(g.visible.begin(), g.visible.end(),
              [](const Gathered::Visible& a, const Gathered::Visible& b) {
                  if (a.translucent != b.translucent) return b.translucent;
                  return a.depth < b.depth;
              });
    pass.firstBatch = static_cast<std::uint32_t>(frame_.batches.size());
    pass.batchCount = batches;
    std::vector<std::uint32_t> order(batches, UINT32_MAX);  // batch id -> slot in frame order
    std::vector<std::uint32_t> counts(batches, 0);
    std::uint32_t slot = 0;
    for (const auto& v : g.visible) {
        if (order[v.batch] == UINT32_MAX) order[v.batch] = slot++;
        ++counts[v.batch];
    }
    frame_.batches.resize(frame_.batches.size() + batches);
    const auto firstInstance = static_cast<std::uint32_t>(frame_.instances.size());
    frame_.instances.resize(frame_.instances.size() + g.visible.size());
    // Lay the batches out in frame order, then drop each instance into its batch.
    std::vector<std::uint32_t> start(batches, 0);
    {
        std::vector<std::uint32_t> bySlot(batches);
        for (std::uint32_t b = 0; b < batches; ++b) bySlot[order[b]] = b;
        std::uint32_t at = firstInstance;
        for (std::uint32_t s = 0; s < batches; ++s) {
            const std::uint32_t b = bySlot[s];
            start[b] = at;
            DrawBatch& batch = frame_.batches[pass.firstBatch + s];
            batch.firstInstance = at;
            batch.instanceCount = counts[b];
            at += counts[b];
        }
    }
    for (const auto& v : g.visible) {
        const Gathered::Object& o = g.objects[v.object];
        DrawBatch& batch = frame_.batches[pass.firstBatch + order[v.batch]];
        batch.mesh = v.far ? o.lodMesh : o.mesh;
        batch.texture = o.texture;
        batch.indexCount = v.far ? o.lodIndexCount : o.indexCount;
        batch.blend = o.translucent;
        frame_.instances[start[v.batch]++] = DrawInstance{o.model, o.color, Vec4(o.uvOffset, 0, 0)};
        stats_.triangles += batch.indexCount / 3;
    }
    AppendParticles(cam, pass);
    frame_.passes.push_back(pass);
}

// The particles one camera sees, after its meshes: a batch per look, every
// particle one instance turned to face the camera (a chunk keeps its own
// tumble). The blended looks come last, far to near, so they fade over
// whatever lies behind them.
void Renderer::AppendParticles(const Camera& cam, CameraPass& pass) {
    Gathered& g = *scratch_;
    if (g.emitters.empty()) return;
    const Frustum frustum(pass.projection * pass.view);
    for (auto& list : g.sprites) list.clear();
    const Mat4 facing = glm::mat4_cast(cam.transform().rotation());
    const Vec3 forward = cam.transform().forward();
    const Vec3 groundShade =
        pass.ambient + pass.lightColor * std::max(glm::dot(Vec3(0, 1, 0), pass.toLight), 0.f);
    for (const ParticleEmitter* e : g.emitters) {
        if (!(cam.cullingMask & (1 << std::clamp(e->gameObject().layer(), 0, 31)))) continue;
        const float reach = e->drawDistance;
        const auto look = static_cast<std::size_t>(e->look);
        if (look >= 3) continue;
        for (const Particle& p : e->particles()) {
            const Vec3 toParticle = p.position - pass.position;
            if (reach > 0 && glm::dot(toParticle, toParticle) > reach * reach) continue;
            const float size = e->SizeOf(p);
            if (!(size > 0) || !frustum.Sees(p.position, size)) continue;
            Mat4 model = glm::translate(Mat4(1.f), p.position);
            if (e->look == ParticleLook::Chunk) {
                model = glm::rotate(model, p.angle, p.axis);
                model = glm::scale(model, Vec3(size));
            } else {
                model = glm::rotate(model * facing, p.angle, Vec3(0, 0, 1));
                // A flake flutters: its width comes and goes as it turns over.
                const float width = e->look == ParticleLook::Flake
                                        ? std::max(0.3f, std::abs(std::cos(p.angle * 1.7f)))
                                        : 1.f;
                model = glm::scale(model, Vec3(size * width, size, size));
            }
            Vec4 color = e->ColorOf(p);
            if (e->look != ParticleLook::Chunk) {
                // A card turned to the camera would be lit by where the camera
                // looks from (dark seen from above); tinted back, it is lit as
                // the ground is, from every view.
                const Vec3 faces = glm::normalize(Vec3(model[1]));
                const Vec3 shade =
                    pass.ambient + pass.lightColor * std::max(glm::dot(faces, pass.toLight), 0.f);
                color = Vec4(Vec3(color) * (groundShade / glm::max(shade, Vec3(0.05f))), color.a);
            }
            g.sprites[look].push_back(
                {glm::dot(toParticle, forward), DrawInstance{model, color, Vec4(0)}});
        }
    }
    for (const ParticleLook look : {ParticleLook::Chunk, ParticleLook::Puff, ParticleLook::Flake}) {
        auto& list = g.sprites[static_cast<std::size_t>(look)];
        if (list.empty()) continue;
        const MeshId mesh = ParticleMesh(look);
        const MeshData* data = MeshLibrary::Get(mesh);
        if (!data) continue;
        if (data->translucent)
            std::sort(list.begin(), list.end(),
                      [](const Gathered::Sprite& a, const Gathered::Sprite& b) {
                          return a.depth > b.depth;
                      });
        DrawBatch batch;
        batch.mesh = mesh;
        batch.firstInstance = static_cast<std::uint32_t>(frame_.instances.size());
        batch.instanceCount = static_cast<std::uint32_t>(list.size());
        batch.indexCount = static_cast<std::uint32_t>(data->indices.size());
        batch.blend = data->translucent;
        for (const Gathered::Sprite& s : list) frame_.instances.push_back(s.instance);
        frame_.batches.push_back(batch);
        ++pass.batchCount;
        stats_.visibleObjects += int(list.size());
        stats_.triangles += (long long)(batch.indexCount / 3) * (long long)list.size();
    }
}

// The interface over everything, with a pop-up's dimming folded in.
void Renderer::AddInterface(const UiDrawList* ui, int width, int height) {
    Gathered& g = *scratch_;
    if (ui && UiVeil::Any(*ui, width, height)) {
        // Only while a pop-up dims the game: a copy with the veils folded in.
        g.folded = *ui;
        frame_.veil = UiVeil::Fold(g.folded, width, height);
        ui = &g.folded;
    }
    if (ui) UiTessellator::Append(*ui, font_.get(), frame_.ui);
    if (font_) UiTessellator::SplitRuns(frame_.ui, font_->whiteUv(), frame_.uiRuns);
    stats_.uiTriangles = static_cast<int>(frame_.ui.size() / 3);
}

void Renderer::Submit() {
    backend_->Submit(frame_);
    stats_.drawCalls = backend_->drawCalls();
}

void Renderer::Render(World& world, int width, int height, const UiDrawList* ui) {
    Prepare(world, width, height, ui);
    Submit();
}

}  // namespace kv
