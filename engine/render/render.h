#pragma once
// The renderer in one include: the scene components (camera, mesh renderer,
// light, sky and fog), generated meshes and textures, the renderer with its
// statistics, the debug overlay and screenshots. No GL here: the OpenGL
// backend stays behind RenderBackend.

#include "engine/render/Camera.h"
#include "engine/render/DebugOverlay.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/Light.h"
#include "engine/render/MeshData.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/TextureLibrary.h"
