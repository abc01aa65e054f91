// The render components in a World: what a camera sees, which way the axes and faces point,
// camera order and layers, static batches from a scene file, moving and switching things.

#include "tests/render/component_fixture.h"

#include "engine/core/scene_manager.h"
#include "engine/render/scene_environment.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/terrain_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace eng::test {
namespace {

// UI elements on a canvas whose units are frame pixels (origin bottom-left).
SceneObject* canvas(World& world) {
    SceneObject* o = world.createObject("Canvas");
    auto* c = o->addComponent<Canvas>();
    c->referenceResolution = {static_cast<float>(ComponentTest::kWidth),
                              static_cast<float>(ComponentTest::kHeight)};
    o->addComponent<RectTransform>();
    return o;
}
RectTransform* element(World& world, SceneObject* parent, glm::vec2 min, glm::vec2 size) {
    SceneObject* o = world.createObject("Element", parent);
    auto* rt = o->addComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
    rt->anchoredPosition = min;
    rt->sizeDelta = size;
    return rt;
}

TEST_F(ComponentTest, ASceneOfComponentsShowsSkyALitCubeAndAUiPanelWithText) {
    Camera* cam = camera({0, 1, -5});
    cam->object().setTag(Name("MainCamera"));
    cam->clearFlags = CameraClearFlags::Sky;
    cam->skyTopColor = {0.1f, 0.3f, 0.9f, 1};
    cam->skyHorizonColor = {0.3f, 0.5f, 0.95f, 1};
    sun();
    shape(PrimitiveType::Cube, {0, 1, 0}, {0.9f, 0.1f, 0.1f, 1}, 0, true);
    SceneObject* ui = canvas(world());
    RectTransform* panel = element(world(), ui, {0, 84}, {80, 36}); // top-left corner of the frame
    panel->object().addComponent<Image>()->color = {0.05f, 0.05f, 0.05f, 1};
    RectTransform* label = element(world(), &panel->object(), {4, 4}, {72, 28});
    label->anchorMin = label->anchorMax = label->pivot = {0, 0};
    Text* text = label->object().addComponent<Text>();
    text->text = "Hello";
    text->fontSize = 18;
    text->alignment = TextAnchor::MiddleLeft;

    const gfx::Image image = frame();
    const glm::vec4 sky = image.pixelColor(kWidth - 10, 4);
    EXPECT_GT(sky.b, 0.6f) << sky;
    EXPECT_GT(sky.b, sky.r + 0.3f) << sky;
    const glm::vec4 centre = image.pixelColor(kWidth / 2, kHeight / 2);
    EXPECT_TRUE(reddish(centre)) << "the cube in front of the camera: " << centre;
    EXPECT_GT(centre.r, 0.6f) << "its front face is lit by a sun behind the camera: " << centre;

    // The panel covers the top-left 80 x 36 pixels; the text's ink lies inside the text's rect.
    EXPECT_LT(image.pixelColor(78, 2).r, 0.12f);
    const PixelBlob ink =
        blobOf(image, [](const glm::vec4& c) { return c.r > 0.7f && c.g > 0.7f && c.b > 0.7f; });
    ASSERT_GT(ink.count, 30) << "no text drawn";
    EXPECT_GE(ink.minX, 4);
    EXPECT_LE(ink.minX, 8) << "left aligned";
    EXPECT_LE(ink.maxX, 76);
    EXPECT_GE(ink.minY, 4); // the text's rect is rows 4..31 from the top
    EXPECT_LE(ink.maxY, 32);
    EXPECT_NEAR(ink.centre().y, 18.f, 4.f) << "middle aligned";
    EXPECT_EQ(render().stats().cameras, 1u);
    EXPECT_GE(render().stats().uiDrawCalls, 1u);
}

// The engine's axes through the camera: +X right, +Y up, the camera looking along its +Z, and
// Camera::worldToScreenPoint agreeing with where the pixels are.
TEST_F(ComponentTest, ObjectsAppearWhereTheEngineAxesSayAndWhereScreenPointsPutThem) {
    struct Case {
        const char* what;
        glm::vec3 cameraEuler, object;
        int side;  // -1 left of centre, +1 right, 0 centred (horizontally)
        int above; // +1 above the centre, -1 below, 0 centred
    };
    const Case cases[] = {
        {"+X is on the right", {0, 0, 0}, {1.5f, 0, 5}, +1, 0},
        {"-X is on the left", {0, 0, 0}, {-1.5f, 0, 5}, -1, 0},
        {"+Y is up", {0, 0, 0}, {0, 1.2f, 5}, 0, +1},
        {"a camera turned right (yaw 90) looks along +X", {0, 90, 0}, {5, 0, 0}, 0, 0},
        {"turned right, +Z is on its left", {0, 90, 0}, {5, 0, 1.5f}, -1, 0},
        {"pitched down (+X angle), it sees below", {30, 0, 0}, {0, -2.9f, 5}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Camera* cam = camera({0, 0, 0}, c.cameraEuler);
        MeshRenderer* cube = shape(PrimitiveType::Cube, c.object, {1, 0, 0, 1});
        cube->transform().setLocalScale(glm::vec3(0.5f));
        const PixelBlob red = blobOf(frame(), reddish);
        ASSERT_FALSE(red.empty());
        const glm::vec2 at = red.centre();
        const float cx = kWidth / 2.f, cy = kHeight / 2.f;
        if (c.side == 0) {
            EXPECT_NEAR(at.x, cx, 6.f);
        } else {
            EXPECT_GT((at.x - cx) * c.side, 15.f) << at;
        }
        if (c.above == 0) {
            EXPECT_NEAR(at.y, cy, 6.f);
        } else {
            EXPECT_GT((cy - at.y) * c.above, 15.f) << at;
        }
        const glm::vec3 screen = cam->worldToScreenPoint(c.object);
        EXPECT_NEAR(screen.x, at.x, 2.5f);
        EXPECT_NEAR(screen.y, kHeight - at.y, 2.5f) << "screen points count from the bottom";
        EXPECT_GT(screen.z, 0.f);
        world().destroy(&cam->object());
        world().destroy(&cube->object());
        world().runFrame(1.0 / 60, 1.0 / 60); // destroys happen at the end of a frame
    }
}

// Faces that look at the camera are drawn and those that look away are culled, through the
// mirrored view; a sun behind the camera lights the face the camera sees.
TEST_F(ComponentTest, FrontFacesAreSeenAndBackFacesCulled) {
    struct Case {
        const char* what;
        float quadYaw; // the quad faces -Z unturned, back at a camera looking along +Z
        bool doubleSided;
        bool seen;
    };
    const Case cases[] = {
        {"a quad facing the camera", 0, false, true},
        {"a quad turned away", 180, false, false},
        {"a quad turned away, double sided", 180, true, true},
        {"a quad turned half way", 60, false, true},
    };
    camera({0, 0, -3});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MeshRenderer* quad = shape(PrimitiveType::Quad, {0, 0, 0}, {1, 0, 0, 1});
        quad->transform().setEulerAngles({0, c.quadYaw, 0});
        quad->doubleSided = c.doubleSided;
        EXPECT_EQ(reddish(frame().pixelColor(kWidth / 2, kHeight / 2)), c.seen);
        world().destroy(&quad->object());
        world().runFrame(1.0 / 60, 1.0 / 60);
    }

    // A lit cube: the face toward the camera is bright under a sun shining along +Z, dark
    // when the sun shines the other way (only ambient light reaches it).
    sun();
    MeshRenderer* cube = shape(PrimitiveType::Cube, {0, 0, 0}, {1, 0, 0, 1}, 0, true);
    const float litFront = frame().pixelColor(kWidth / 2, kHeight / 2).r;
    world().findFirst<Light>()->transform().setEulerAngles({0, 180, 0});
    const float unlitFront = frame().pixelColor(kWidth / 2, kHeight / 2).r;
    EXPECT_GT(litFront, 0.8f);
    EXPECT_LT(unlitFront, litFront - 0.3f);
    (void)cube;
}

// Two cameras: a world camera and one for layer 8 that clears only depth. Depth order decides
// which draws last; culling masks decide what each sees.
TEST_F(ComponentTest, CamerasDrawInDepthOrderAndShowOnlyTheirLayers) {
    struct Case {
        const char* what;
        float overlayDepth;
        bool overlayEnabled;
        LayerMask worldMask;
        bool red, green; // seen at the centre
    };
    const Case cases[] = {
        {"the overlay draws last, over the world", 1, true, 1u, false, true},
        {"drawn first, the world camera's clear wipes it", -1, true, 1u, true, false},
        {"without the overlay the world camera leaves layer 8 out", 1, false, 1u, true, false},
        {"a world camera that shows every layer sees the nearer green", 1, false, kAllLayers, false, true},
    };
    Camera* worldCam = camera({0, 0, -5}, {0, 0, 0}, "World Camera");
    Camera* overlay = camera({0, 0, -5}, {0, 0, 0}, "Overlay Camera");
    overlay->clearFlags = CameraClearFlags::Depth;
    overlay->cullingMask = 1u << 8;
    shape(PrimitiveType::Cube, {0, 0, 0}, {1, 0, 0, 1});
    MeshRenderer* green = shape(PrimitiveType::Cube, {0, 0, -1}, {0, 1, 0, 1}, 8);
    green->transform().setLocalScale(glm::vec3(0.5f));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        overlay->depth = c.overlayDepth;
        overlay->setEnabled(c.overlayEnabled);
        worldCam->cullingMask = c.worldMask;
        const glm::vec4 centre = frame().pixelColor(kWidth / 2, kHeight / 2);
        EXPECT_EQ(reddish(centre), c.red) << centre;
        EXPECT_EQ(greenish(centre), c.green) << centre;
    }
}

TEST_F(ComponentTest, StaticRenderersFromASceneFileAreBatchedAtLoad) {
    struct Case {
        const char* scene;
        uint32_t maxDraws; // scene draws, the solid clear is not one
        uint32_t batches;
    };
    // Twelve props of four primitives in two colours: two batches when static; one instanced
    // draw per primitive and colour otherwise.
    const Case cases[] = {{"static_props", 2, 2}, {"dynamic_props", 8, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        ASSERT_TRUE(world().scenes().loadSceneNow(c.scene));
        frame();
        const gfx::RenderStats& s = render().stats();
        EXPECT_EQ(s.staticBatchesDrawn, c.batches);
        EXPECT_LE(s.drawCalls, c.maxDraws);
        EXPECT_GE(s.drawCalls, 2u);
        EXPECT_EQ(s.cameras, 1u);
    }
}

TEST_F(ComponentTest, MovingHidingAndRecolouringShowInTheNextFrame) {
    camera({0, 0, -5});
    MeshRenderer* cube = shape(PrimitiveType::Cube, {0, 0, 0}, {1, 0, 0, 1});
    const glm::vec2 before = blobOf(frame(), reddish).centre();
    cube->transform().setPosition({1, 0, 0});
    const glm::vec2 after = blobOf(frame(), reddish).centre();
    EXPECT_GT(after.x - before.x, 10.f) << before << " -> " << after;
    EXPECT_NEAR(after.y, before.y, 1.f);

    cube->setEnabled(false);
    EXPECT_TRUE(blobOf(frame(), reddish).empty());
    EXPECT_FALSE(cube->hasBackend());
    cube->setEnabled(true);
    EXPECT_FALSE(blobOf(frame(), reddish).empty());

    cube->color = {0, 1, 0, 1}; // written directly, picked up at the next frame
    const gfx::Image recoloured = frame();
    EXPECT_TRUE(blobOf(recoloured, reddish).empty());
    EXPECT_FALSE(blobOf(recoloured, greenish).empty());

    cube->object().setLayer(3);
    world().findFirst<Camera>()->cullingMask = ~(1u << 3);
    EXPECT_TRUE(blobOf(frame(), greenish).empty()) << "the object's layer follows it";
}

// Code sets fields right after addComponent, when the backend objects already exist.
TEST_F(ComponentTest, FieldsWrittenAfterEnablingReachTheBackendAtTheNextFrame) {
    auto* terrain = world().createObject("Ground")->addComponent<TerrainRenderer>();
    auto* effect = world().createObject("Effect")->addComponent<ParticleSystem>();
    ASSERT_TRUE(terrain->hasBackend());
    terrain->size = {40, 2, 20};
    effect->preset = ParticlePreset::explosion; // a burst: particles at once
    frame();
    const gfx::MeshInstance* ground = render().scene()->instance(terrain->backendHandle());
    ASSERT_NE(ground, nullptr);
    const glm::vec3 extents = renderer_->meshBounds(ground->mesh).extents();
    EXPECT_NEAR(extents.x, 20.f, 0.01f);
    EXPECT_NEAR(extents.z, 10.f, 0.01f);
    EXPECT_LE(extents.y, 1.01f);
    EXPECT_GT(effect->particleCount(), 20);
}

TEST_F(ComponentTest, WithoutARendererComponentsHoldNothingAndCatchUpWhenDrawingStarts) {
    render().detach();
    EXPECT_FALSE(render().drawing());
    camera({0, 0, -5});
    MeshRenderer* cube = shape(PrimitiveType::Cube, {0, 0, 0}, {1, 0, 0, 1});
    auto* smoke = world().createObject("Smoke")->addComponent<ParticleSystem>();
    smoke->playOnAwake = false;
    smoke->Play();
    world().runFrame(1.0 / 60, 1.0 / 60);
    EXPECT_FALSE(cube->hasBackend());
    EXPECT_TRUE(smoke->isPlaying()) << "the request is kept";
    EXPECT_EQ(render().framesDrawn(), 0u);

    render().attach(*device_, *renderer_);
    EXPECT_TRUE(cube->hasBackend());
    EXPECT_FALSE(blobOf(frame(), reddish).empty());
    EXPECT_TRUE(smoke->isPlaying());
    smoke->Emit(5);
    EXPECT_EQ(smoke->particleCount(), 5);
    render().detach();
    EXPECT_FALSE(cube->hasBackend());
    EXPECT_FALSE(smoke->hasBackend());
}

TEST_F(ComponentTest, MainCameraIsTheFirstEnabledOneTaggedSoAndRaysMeetTheirScreenPoints) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* untagged = camera({0, 0, 0});
    Camera* first = camera({0, 1, -4}, {10, 20, 0});
    Camera* second = camera({0, 0, 0});
    first->object().setTag(Name("MainCamera"));
    second->object().setTag(Name("MainCamera"));
    EXPECT_EQ(Camera::main(), first);
    first->setEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    second->object().setActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    (void)untagged;

    first->setEnabled(true);
    const glm::vec3 target{1.f, 0.5f, 3.f};
    const glm::vec3 screen = first->worldToScreenPoint(target);
    const Ray ray = first->screenPointToRay({screen.x, screen.y});
    const glm::vec3 toTarget = glm::normalize(target - ray.origin);
    EXPECT_GT(glm::dot(toTarget, ray.direction), 0.9999f);
    EXPECT_NEAR(glm::length(ray.origin - first->transform().position()), first->nearClipPlane, 0.05f);
}

TEST_F(ComponentTest, EveryKindOfRendererDrawsSomething) {
    camera({0, 0, -6});
    struct Case {
        const char* what;
        std::function<void(SceneObject&)> make;
    };
    const Case cases[] = {
        {"a line",
         [](SceneObject& o) {
             auto* l = o.addComponent<LineRenderer>();
             l->positions = {{-2, 0, 0}, {2, 0, 0}};
             l->width = 0.4f;
         }},
        {"a sprite",
         [](SceneObject& o) {
             o.addComponent<SpriteRenderer>()->size = {2, 2};
         }},
        {"a burst of sparks",
         [](SceneObject& o) {
             o.transform().setEulerAngles({0, 180, 0}); // emitting towards the camera
             auto* p = o.addComponent<ParticleSystem>();
             p->preset = ParticlePreset::explosion;
         }},
        {"terrain below the camera",
         [](SceneObject& o) {
             o.transform().setPosition({0, -3, 0});
             auto* t = o.addComponent<TerrainRenderer>();
             t->size = {40, 2, 40};
             t->lowColor = t->midColor = t->highColor = Color::white();
         }},
        {"an OBJ mesh",
         [](SceneObject& o) {
             std::string error;
             auto mesh = World::require().assets().load<Mesh>("models/wedge.obj", error);
             ASSERT_TRUE(mesh) << error;
             auto* r = o.addComponent<MeshRenderer>();
             r->mesh = AssetRef<Mesh>("models/wedge.obj", mesh);
             r->lit = false;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneObject* o = world().createObject(c.what);
        c.make(*o);
        frame();
        const PixelBlob bright = blobOf(frame(), [](const glm::vec4& p) { return p.r + p.g + p.b > 0.6f; });
        EXPECT_GT(bright.count, 20);
        world().destroy(o);
        world().runFrame(1.0 / 60, 1.0 / 60);
    }
}

TEST_F(ComponentTest, ASceneEnvironmentFogsFarObjectsAndSetsTheAmbientLight) {
    camera({0, 0, -5});
    shape(PrimitiveType::Cube, {0, 0, 20}, {0.9f, 0.1f, 0.1f, 1}, 0, false);
    const glm::vec4 clear = frame().pixelColor(kWidth / 2, kHeight / 2);
    ASSERT_TRUE(reddish(clear)) << clear;
    auto* env = world().createObject("Environment")->addComponent<SceneEnvironment>();
    env->fog = true;
    env->fogColor = {0.1f, 0.9f, 0.1f, 1};
    env->fogStart = 1.f;
    env->fogEnd = 10.f;  // the cube, 25 m away, is wholly in the fog
    frame();
    const glm::vec4 fogged = frame().pixelColor(kWidth / 2, kHeight / 2);
    EXPECT_TRUE(greenish(fogged)) << fogged;
    env->object().setActive(false);  // back to the renderer's defaults
    frame();
    EXPECT_TRUE(reddish(frame().pixelColor(kWidth / 2, kHeight / 2)));
}

} // namespace
} // namespace eng::test
