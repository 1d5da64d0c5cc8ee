// Material properties by name.
#include "engine/render/Material.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Writes and reads colours and floats on one Material by name: first the unset case, then that a
// second write replaces the first, and last that a name set as one kind of value is not found as
// the other.
TEST(Material, NamedPropertiesKeepTheLastValueAndFallBackWhenUnset) {
    Material material("Gradient");
    EXPECT_FALSE(material.HasColor(Material::TOP_COLOR));
    // Without a fallback argument an unset colour reads as opaque white.
    EXPECT_EQ(material.GetColor(Material::TOP_COLOR), glm::vec4(1.0f));
    EXPECT_EQ(material.GetColor(Material::TOP_COLOR, glm::vec4(0.0f)), glm::vec4(0.0f));
    material.SetColor(Material::TOP_COLOR, glm::vec4(0.1f, 0.2f, 0.3f, 1.0f));
    material.SetColor(Material::TOP_COLOR, glm::vec4(0.4f, 0.5f, 0.6f, 1.0f));
    material.SetFloat("_Glossiness", 0.5f);
    EXPECT_TRUE(material.HasColor("_TopColor"));
    EXPECT_EQ(material.GetColor("_TopColor"), glm::vec4(0.4f, 0.5f, 0.6f, 1.0f));
    EXPECT_FALSE(material.HasColor("_topcolor"));  // names are case-sensitive
    EXPECT_EQ(material.GetFloat("_Glossiness"), 0.5f);
    EXPECT_EQ(material.GetFloat("_Missing", 2.0f), 2.0f);
    EXPECT_FALSE(material.HasFloat("_TopColor"));  // colours and floats are separate
}

}  // namespace
}  // namespace engine
