// The seedable generator: inclusive ranges, repeatable runs, points inside the sphere.
#include <gtest/gtest.h>

#include <set>

#include <glm/geometric.hpp>

#include "engine/core/Random.h"

using engine::Random;

TEST(Random, IntegerRangeIncludesBothEndsAndBackwardsRangesWork) {
    Random::InitState(7);
    std::set<int> seen;
    // With three possible values, 400 draws miss one of them with a negligible chance, and the
    // fixed seed makes the outcome repeatable.
    for (int i = 0; i < 400; ++i) {
        int v = Random::Range(3, 1);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 3);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_FLOAT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
}

TEST(Random, SameSeedSameSequence) {
    Random::InitState(42);
    std::vector<float> a;
    for (int i = 0; i < 5; ++i) a.push_back(Random::Range(0.0f, 10.0f));
    // Seeding again must restart the sequence, not continue it.
    Random::InitState(42);
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(Random::Range(0.0f, 10.0f), a[static_cast<size_t>(i)]);
}

TEST(Random, InsideUnitSphereStaysInsideAndFillsIt) {
    Random::InitState(1);
    float longest = 0.0f;
    for (int i = 0; i < 2000; ++i) {
        glm::vec3 p = Random::InsideUnitSphere();
        ASSERT_LE(glm::length(p), 1.0f + 1e-6f);
        longest = std::max(longest, glm::length(p));
    }
    // If points fill the ball evenly, about 0.95 cubed, or 86 percent, lie within 0.95 of the
    // centre, so 2000 draws without one further out would mean the outer shell is being missed.
    EXPECT_GT(longest, 0.95f);
}
