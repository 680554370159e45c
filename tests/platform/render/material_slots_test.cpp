// A renderer's material slots: one kept in place, more on the heap, and the
// moves between the two keeping every material and its owners' counts right.

#include "platform/render/material_slots.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/render/material.h"

namespace quiver {
namespace {

std::vector<std::shared_ptr<Material>> made(size_t n) {
    std::vector<std::shared_ptr<Material>> out;
    for (size_t i = 0; i < n; ++i) out.push_back(std::make_shared<Material>("Flat", "m" + std::to_string(i)));
    return out;
}

std::vector<std::shared_ptr<Material>> held(const MaterialSlots& slots) { return slots; }

static_assert(sizeof(MaterialSlots) == sizeof(std::vector<std::shared_ptr<Material>>),
              "the slots take no more room than the vector they replace");

// Every count from none to past the point where the slots leave their place, grown one by one, copied, moved and
// assigned: each keeps the same materials in the same order.
TEST(MaterialSlotsTest, KeepsItsMaterialsWhateverTheCount) {
    for (size_t n = 0; n <= 4; ++n) {
        SCOPED_TRACE("materials: " + std::to_string(n));
        auto materials = made(n);
        MaterialSlots grown;
        for (auto& m : materials) grown.push_back(m);
        ASSERT_EQ(grown.size(), n);
        EXPECT_EQ(grown.empty(), n == 0);
        EXPECT_EQ(held(grown), materials);

        MaterialSlots copy = grown;
        EXPECT_EQ(held(copy), materials);
        MaterialSlots moved = std::move(copy);
        EXPECT_EQ(held(moved), materials);
        EXPECT_TRUE(copy.empty()) << "a moved-from list is left empty";

        MaterialSlots assigned = {made(1)[0], nullptr};
        assigned = moved;
        EXPECT_EQ(held(assigned), materials);
        MaterialSlots fromList(materials);
        EXPECT_TRUE(fromList == grown);
        if (n > 0) {
            EXPECT_EQ(grown.at(n - 1), materials[n - 1]);
            EXPECT_EQ(grown.back(), materials.back());
        }
        EXPECT_THROW(grown.at(n), std::out_of_range);
        for (auto& m : materials) EXPECT_EQ(m.use_count(), 5) << "held by the vector and the four lists not moved from";
    }
}

// A slot may hold no material, and still counts.
TEST(MaterialSlotsTest, AnEmptySlotIsASlot) {
    MaterialSlots slots = {nullptr};
    EXPECT_EQ(slots.size(), 1u);
    EXPECT_EQ(slots[0], nullptr);
}

TEST(MaterialSlotsTest, ClearingAndReassigningLetGoOfTheOldMaterials) {
    auto materials = made(3);
    for (size_t n : {1, 3}) {
        MaterialSlots slots(std::vector<std::shared_ptr<Material>>(materials.begin(), materials.begin() + long(n)));
        slots.clear();
        EXPECT_TRUE(slots.empty());
        EXPECT_EQ(materials[0].use_count(), 1);
        slots.push_back(materials[2]);
        slots = {materials[1]};
        EXPECT_EQ(held(slots), std::vector<std::shared_ptr<Material>>{materials[1]});
        EXPECT_EQ(materials[2].use_count(), 1);
    }
}

// Assigning a list that holds the slots' own materials keeps them alive through the assignment.
TEST(MaterialSlotsTest, AssigningItsOwnMaterialsBackKeepsThem) {
    auto materials = made(2);
    MaterialSlots slots(materials);
    materials.clear();
    slots = {slots[1], slots[0], slots[1]};
    ASSERT_EQ(slots.size(), 3u);
    EXPECT_EQ(slots[0]->name, "m1");
    EXPECT_EQ(slots[1]->name, "m0");
    EXPECT_EQ(slots[2], slots[0]);
    const MaterialSlots& same = slots;
    slots = same;
    EXPECT_EQ(slots.size(), 3u);
}

}  // namespace
}  // namespace quiver
