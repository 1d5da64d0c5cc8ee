// Meshes of the same contents share one upload in the GL mesh store, and each handle keeps
// drawing its own contents when others change or go.
#include "tests/engine/render/GLTestContext.h"

#include "engine/render/Primitives.h"
#include "engine/render/gl/GLMeshStore.h"

namespace engine::testing {
namespace {

// Checks how mesh handles map to uploads: ShapeOf names the upload behind a handle, so equal
// values mean two handles share one. Create and Update look at a mesh's contents to choose between
// joining an existing upload and making another, and Destroy gives up one handle's share. The
// store is made after the base fixture is set up and released before it is torn down, because its
// GL calls need a current context.
class GLMeshStoreTest : public GLTestContext {
protected:
    void SetUp() override {
        GLTestContext::SetUp();
        // A skip in the base SetUp returns from that function alone, so it has to be asked about
        // here.
        if (!IsSkipped()) store = std::make_unique<GLMeshStore>();
    }
    void TearDown() override {
        store.reset();
        GLTestContext::TearDown();
    }
    std::unique_ptr<GLMeshStore> store;
};

MeshData Invalid() {
    MeshData mesh = Primitives::Box();
    // Valid indices end at size - 1. The store treats a mesh that breaks this as empty, which is
    // why it shares with MeshData{} below.
    mesh.indices.push_back(static_cast<std::uint32_t>(mesh.vertices.size()));  // past the end
    return mesh;
}

TEST_F(GLMeshStoreTest, MeshesOfTheSameContentsShareAnUploadAndOthersDoNot) {
    struct Case {
        const char* name;
        MeshData a;
        MeshData b;
        bool shared;
    };
    MeshData recoloured = Primitives::Box();
    recoloured.vertices[0].color = {1, 0, 0, 1};
    const Case cases[] = {
        {"same box", Primitives::Box(), Primitives::Box(), true},
        {"another size", Primitives::Box(), Primitives::Box(glm::vec3(2.0f)), false},
        {"one vertex colour apart", Primitives::Box(), recoloured, false},
        {"two invalid meshes, both empty", Invalid(), MeshData{}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MeshHandle a = store->Create(c.a);
        const MeshHandle b = store->Create(c.b);
        EXPECT_NE(a.id, b.id);  // a handle each, whatever they share
        EXPECT_EQ(store->ShapeOf(a) == store->ShapeOf(b), c.shared);
        store->Destroy(a);
        store->Destroy(b);
    }
    EXPECT_EQ(store->ShapeOf(MeshHandle{}), 0u);
}

TEST_F(GLMeshStoreTest, ChangingOrDestroyingOneOfSharedMeshesLeavesTheOthersAsTheyWere) {
    const MeshHandle a = store->Create(Primitives::Box());
    const MeshHandle b = store->Create(Primitives::Box());
    const MeshHandle c = store->Create(Primitives::Box());
    const std::uint32_t box = store->ShapeOf(a);

    // Changing a shared mesh moves its handle to another upload instead of writing over the one a
    // and c still draw.
    store->Update(b, Primitives::Box(glm::vec3(4.0f)));
    EXPECT_NE(store->ShapeOf(b), box);
    EXPECT_EQ(store->ShapeOf(a), box);
    // Extents are half sizes: the unit box gives 0.5 and the box of 4 gives 2.
    EXPECT_FLOAT_EQ(store->FindBounds(a)->extents.x, 0.5f);
    EXPECT_FLOAT_EQ(store->FindBounds(b)->extents.x, 2.0f);

    store->Update(b, Primitives::Box());  // back to the shared upload
    EXPECT_EQ(store->ShapeOf(b), box);

    store->Destroy(a);
    store->Destroy(b);
    EXPECT_EQ(store->ShapeOf(c), box);  // the last user keeps it
    EXPECT_TRUE(store->HasTriangles(c));
    store->Update(c, Primitives::Box(glm::vec3(3.0f)));  // its only user: uploaded in place
    EXPECT_FLOAT_EQ(store->FindBounds(c)->extents.x, 1.5f);
    // After the in-place change the upload must no longer be found under its old contents, or d
    // would join it and draw at size 3.
    const MeshHandle d = store->Create(Primitives::Box());
    EXPECT_NE(store->ShapeOf(d), store->ShapeOf(c));
    store->Destroy(c);
    EXPECT_FALSE(store->HasTriangles(c));
    EXPECT_EQ(store->FindBounds(c), nullptr);
    EXPECT_TRUE(store->HasTriangles(d));
}

}  // namespace
}  // namespace engine::testing
