// Materials shared between renderers versus a renderer's own copy, and the named properties
// and keywords that effects change.
#include <gtest/gtest.h>

#include "engine/render/MeshFactory.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextureFactory.h"
#include "tests/support/TestHost.h"

using namespace engine;
using testsupport::TestHost;

namespace {

// Checks when renderers share one Material and when a renderer gets its own, how named properties
// are stored, and how a renderer's world box keeps up with changes. The fixture puts the same
// material on three renderers; asking one for material() swaps a private copy into its slot, while
// sharedMaterial() hands out whatever the slot holds. Changes through the shared pointer therefore
// reach the renderers that have not yet split off. The later tests build their own hosts and
// objects.
struct SharedMaterialTest : ::testing::Test {
    TestHost host;
    MaterialPtr paint = std::make_shared<Material>("Standard", "Paint");
    MeshRenderer* renderers[3]{};
    void SetUp() override {
        // Set before any renderer takes the material, so a later copy can be checked against
        // values that differ from the defaults.
        paint->setFloat("_Glossiness", 0.25f);
        paint->enableKeyword("_EMISSION");
        // A reference to the array's pointer, so the assignment fills the array and not a loop
        // copy.
        for (auto*& r : renderers)
            r = &host.createObject("car").addComponent<MeshRenderer>(paint);
    }
};

TEST_F(SharedMaterialTest, OwnMaterialIsACopyThatLeavesTheOthersAlone) {
    const MaterialPtr& own = renderers[0]->material();
    // Compares pointers, not contents: the copy must be another object.
    ASSERT_NE(own, paint);
    EXPECT_EQ(renderers[0]->material(), own) << "the copy is made once";
    EXPECT_EQ(renderers[0]->sharedMaterial(), own) << "the copy takes the slot on this renderer";
    EXPECT_TRUE(renderers[0]->ownsMaterial());
    EXPECT_FLOAT_EQ(own->getFloat("_Glossiness"), 0.25f) << "the copy starts with the shared values";
    EXPECT_TRUE(own->isKeywordEnabled("_EMISSION"));

    // Colour, texture offset and keywords are each changed, so a copy that still shared any of
    // them with the original would show up in the loop below.
    own->setColor(Color::red());
    own->setMainTextureOffset({0.5f, 0});
    own->disableKeyword("_EMISSION");
    for (int i : {1, 2}) {
        EXPECT_EQ(renderers[i]->sharedMaterial(), paint);
        EXPECT_EQ(renderers[i]->sharedMaterial()->color(), Color::white());
        EXPECT_EQ(renderers[i]->sharedMaterial()->mainTextureOffset(), Vec2(0, 0));
        EXPECT_TRUE(renderers[i]->sharedMaterial()->isKeywordEnabled("_EMISSION"));
        EXPECT_FALSE(renderers[i]->ownsMaterial());
    }
}

TEST_F(SharedMaterialTest, ChangingTheSharedMaterialReachesEveryRendererStillSharingIt) {
    // Called for its side effect; the returned copy is not needed.
    renderers[0]->material(); // renderer 0 goes its own way first
    auto skin = TextureFactory::checker(8, 8, 2, Color::black(), Color::white());
    // Writes to the shared object itself, so renderer 2 sees it without being touched. Renderer 0
    // made its copy earlier and keeps no texture.
    renderers[1]->sharedMaterial()->setMainTexture(skin);
    EXPECT_EQ(renderers[2]->sharedMaterial()->mainTexture(), skin);
    EXPECT_EQ(renderers[0]->sharedMaterial()->mainTexture(), nullptr);

    // Assigning a shared material again ends the renderer's own copy.
    renderers[0]->setSharedMaterial(paint);
    EXPECT_FALSE(renderers[0]->ownsMaterial());
    // The slot points to the shared material again, so it shows the texture that was set while
    // this renderer had its own copy.
    EXPECT_EQ(renderers[0]->sharedMaterial()->mainTexture(), skin);
}

TEST(MaterialTest, EverySlotCanBeMadeOwnAndARendererWithoutMaterialGetsAFreshOne) {
    TestHost host;
    auto body = std::make_shared<Material>("Standard", "Body");
    auto glass = std::make_shared<Material>("Transparent", "Glass");
    auto& a = host.createObject("a").addComponent<MeshRenderer>();
    auto& b = host.createObject("b").addComponent<MeshRenderer>();
    a.setSharedMaterials({body, glass});
    b.setSharedMaterials({body, glass});
    // One call replaces both slots with copies, unlike material(), which is used above for a
    // single one.
    const auto& own = a.materials();
    ASSERT_EQ(own.size(), 2u);
    EXPECT_NE(own[0], body);
    EXPECT_NE(own[1], glass);
    EXPECT_EQ(own[1]->shaderName(), "Transparent");
    own[1]->setColor(Color::blue());
    EXPECT_EQ(b.sharedMaterials()[1]->color(), Color::white());

    auto& bare = host.createObject("bare").addComponent<MeshRenderer>();
    // Reading the shared slot creates nothing. Only the call to material() below fills it.
    EXPECT_EQ(bare.sharedMaterial(), nullptr);
    ASSERT_NE(bare.material(), nullptr);
    EXPECT_EQ(bare.material()->color(), Color::white());
}

TEST(MaterialTest, NamedPropertiesAndTheMainTextureShareOneStore) {
    Material sky("Skybox/Panoramic", "Sky");
    EXPECT_FLOAT_EQ(sky.getFloat("_Rotation"), 0.0f) << "an unset float reads 0";
    // Asked after the read above, so reading an unset property must not add it.
    EXPECT_FALSE(sky.hasProperty("_Rotation"));
    const auto before = sky.version();
    sky.setFloat("_Rotation", 24.5f);
    EXPECT_FLOAT_EQ(sky.getFloat("_Rotation"), 24.5f);
    EXPECT_TRUE(sky.hasProperty("_Rotation"));
    EXPECT_GT(sky.version(), before) << "the renderer must see the change";

    // The main texture's accessors and the name _MainTex reach the same entry, checked once in
    // each direction.
    sky.setTextureOffset("_MainTex", {0, 2});
    EXPECT_EQ(sky.mainTextureOffset(), Vec2(0, 2));
    sky.setMainTextureScale({3, 1});
    EXPECT_EQ(sky.getTextureScale("_MainTex"), Vec2(3, 1));
    // An unset scale reads 1, not 0, which would squash the texture to a single point.
    EXPECT_EQ(sky.getTextureScale("_DetailTex"), Vec2(1, 1));
    sky.setColor("_Tint", Color::gray());
    EXPECT_EQ(sky.getColor("_Tint"), Color::gray());
    EXPECT_EQ(sky.getColor("_Missing"), Color::clear());
    sky.setColor(Color::green());
    EXPECT_EQ(sky.getColor("_Color"), Color::green());

    sky.enableKeyword("_EMISSION");
    // Enabling twice must leave one entry, so a single disable is enough to turn it off.
    sky.enableKeyword("_EMISSION");
    EXPECT_TRUE(sky.isKeywordEnabled("_EMISSION"));
    EXPECT_EQ(sky.keywords().size(), 1u);
    const auto v = sky.version();
    sky.disableKeyword("_EMISSION");
    EXPECT_FALSE(sky.isKeywordEnabled("_EMISSION"));
    EXPECT_GT(sky.version(), v);
}

TEST(MeshRendererTest, WorldBoundsFollowTheTransform) {
    TestHost host;
    Object& o = host.createObject("box");
    // Half sizes are (1, 0.5, 2). The scale doubles y to 1 and the yaw swaps x and z, giving (2,
    // 1, 1).
    o.addComponent<MeshFilter>(MeshFactory::cube({2, 1, 4}));
    auto& r = o.addComponent<MeshRenderer>();
    o.transform().setPosition({10, 0, 0});
    o.transform().setEulerAngles({0, 90, 0}); // the long side now runs along x
    o.transform().setLocalScale({1, 2, 1});
    const Bounds b = r.bounds();
    EXPECT_NEAR(b.center.x, 10, 1e-4f);
    EXPECT_NEAR(b.extents.x, 2, 1e-4f);
    EXPECT_NEAR(b.extents.y, 1, 1e-4f);
    EXPECT_NEAR(b.extents.z, 1, 1e-4f);

    auto& empty = host.createObject("empty").addComponent<MeshRenderer>();
    // Without a mesh the box has no size, and asking for it is still allowed.
    EXPECT_EQ(empty.bounds().extents, Vec3(0, 0, 0));
}

// The world box is kept between frames: each way the world pose or the mesh can change must
// still move it, and the draw matrix with it.
TEST(MeshRendererTest, KeptWorldBoundsFollowParentsMeshesAndVertices) {
    TestHost host;
    Object& parent = host.createObject("parent");
    Object& o = host.createObject("box");
    o.transform().setParent(&parent.transform());
    auto& filter = o.addComponent<MeshFilter>(MeshFactory::cube({1, 1, 1}));
    auto& r = o.addComponent<MeshRenderer>();
    // This first read fills the kept box, so the checks below would catch one that is not renewed.
    EXPECT_NEAR(r.bounds().center.x, 0, 1e-4f);

    parent.transform().setPosition({5, 0, 0});
    EXPECT_NEAR(r.bounds().center.x, 5, 1e-4f) << "the parent moved";
    // Column 3 of a glm matrix holds the translation.
    EXPECT_NEAR(r.worldMatrix()[3].x, 5, 1e-4f);

    Object& other = host.createObject("other");
    other.transform().setPosition({-3, 0, 0});
    // With false the local pose is kept, which is zero here, so the box lands on the new parent at
    // -3. Keeping the world pose would have left it at 5.
    o.transform().setParent(&other.transform(), false);
    EXPECT_NEAR(r.bounds().center.x, -3, 1e-4f) << "a new parent";

    filter.setMesh(MeshFactory::cube({6, 1, 1}));
    EXPECT_NEAR(r.bounds().extents.x, 3, 1e-4f) << "another mesh";

    // A copy is changed and handed back to the same mesh. The filter's pointer stays equal, so the
    // renderer must notice a change inside the mesh and not only a new one.
    std::vector<Vec3> vertices = filter.mesh()->vertices();
    for (Vec3& v : vertices)
        v.y += 10;
    filter.mesh()->setVertices(std::move(vertices));
    EXPECT_NEAR(r.bounds().center.y, 10, 1e-4f) << "the same mesh with moved vertices";
}

} // namespace
