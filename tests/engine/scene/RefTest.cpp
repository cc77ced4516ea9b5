// Ref and the ids behind it: empty once the target is gone, never fooled by
// a later occupant of the same slot.
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace kv {
namespace {

// Two empty component types that differ in nothing but their type, which is all the wrong-type
// test needs: an id taken from a RefOtherCargo is put into a Ref<RefCargo>.
class RefCargo : public Component {};
class RefOtherCargo : public Component {};

struct RefTest : ::testing::Test {
    World world;
    // Ref::get() takes no world, so this one has to be current before a test body reads any Ref.
    void SetUp() override { world.MakeCurrent(); }
};

TEST_F(RefTest, ReadsEmptyOnceTheTargetIsDestroyed) {
    GameObject* wagon = world.CreateObject("Wagon");
    RefCargo* cargo = wagon->AddComponent<RefCargo>();
    GameObject* other = world.CreateObject("Other");
    RefCargo* lone = other->AddComponent<RefCargo>();
    Ref<GameObject> toWagon = wagon;
    Ref<RefCargo> toCargo = cargo;
    Ref<RefCargo> toLone = lone;
    Ref<Component> asBase = cargo;
    EXPECT_EQ(toWagon.get(), wagon);
    EXPECT_EQ(toCargo->gameObject().name(), "Wagon");
    EXPECT_TRUE(asBase);

    world.Destroy(wagon);
    // Destroys the component alone and leaves its object alive, while the line above destroys an
    // object with its component still attached. toLone and toCargo therefore cover two different
    // ways for a component to go.
    world.Destroy(lone);
    // Good until the frame ends, like a pointer taken this frame.
    EXPECT_EQ(toWagon.get(), wagon);
    world.EndFrame();
    for (bool empty : {toWagon == nullptr, toCargo == nullptr, toLone == nullptr, asBase == nullptr,
                       !toWagon, !toCargo})
        EXPECT_TRUE(empty);
    EXPECT_FALSE(toWagon.id().IsEmpty()) << "the id stays; it just resolves to nothing";
}

TEST_F(RefTest, ANewObjectInTheSameSlotDoesNotSatisfyAnOldRef) {
    GameObject* first = world.CreateObject("First");
    RefCargo* firstCargo = first->AddComponent<RefCargo>();
    Ref<GameObject> old = first;
    Ref<RefCargo> oldCargo = firstCargo;
    // Copied while the object is still alive, so the later comparisons need not touch a destroyed
    // object.
    const HandleId oldId = first->id();
    world.Destroy(first);
    world.EndFrame();

    GameObject* second = world.CreateObject("Second");
    RefCargo* secondCargo = second->AddComponent<RefCargo>();
    // The slot maps hand the freed slots out again...
    EXPECT_EQ(second->id().index, oldId.index);
    // With the index equal, the generation is the part of the id that tells the two occupants
    // apart.
    EXPECT_NE(second->id().generation, oldId.generation);
    // ...and the old refs know them for somebody else.
    EXPECT_EQ(old.get(), nullptr);
    EXPECT_EQ(oldCargo.get(), nullptr);
    EXPECT_EQ(world.FindObject(oldId), nullptr);
    // A Ref made from the new component does resolve, so the empty reads above come from the old
    // ids and not from an unusable slot.
    EXPECT_EQ(Ref<RefCargo>(secondCargo).get(), secondCargo);
}

TEST_F(RefTest, RefOfTheWrongComponentTypeReadsEmpty) {
    GameObject* o = world.CreateObject("O");
    RefOtherCargo* other = o->AddComponent<RefOtherCargo>();
    Ref<RefCargo> wrong;
    // Setting the id directly skips the compile-time type check of assigning a pointer, so the
    // mismatch has to be noticed when the Ref is read.
    wrong.SetId(other->id());
    EXPECT_EQ(wrong.get(), nullptr);
    Ref<GameObject> objectByComponentId;
    objectByComponentId.SetId(other->id());
    EXPECT_NE(objectByComponentId.get(), o) << "object and component ids live in different maps";
}

TEST_F(RefTest, RefsFromAFinishedWorldResolveToNothingInTheNext) {
    Ref<GameObject> stale;
    HandleId staleId;
    {
        // The inner scope ends the first world while stale and staleId live on.
        World first;
        first.MakeCurrent();
        GameObject* o = first.CreateObject("Train");
        stale = o;
        staleId = o->id();
    }
    World second;
    second.MakeCurrent();
    GameObject* fresh = second.CreateObject("Train");
    // The equal index matters: a lookup by slot number alone would find the new Train here.
    EXPECT_EQ(fresh->id().index, staleId.index);
    EXPECT_EQ(stale.get(), nullptr);
    // Puts the fixture's world back as current before the local one is destroyed at the end of the
    // body.
    world.MakeCurrent();
}

TEST_F(RefTest, ComparisonsAndReset) {
    GameObject* a = world.CreateObject("A");
    GameObject* b = world.CreateObject("B");
    Ref<GameObject> ra = a, ra2 = a, rb = b, none;
    EXPECT_TRUE(ra == ra2);
    EXPECT_FALSE(ra == rb);
    EXPECT_TRUE(ra == a);
    EXPECT_TRUE(none == nullptr);
    EXPECT_TRUE(none.id().IsEmpty());
    ra.reset();
    EXPECT_TRUE(ra == nullptr);
    // Assigning null clears the stored id too, unlike the destruction of a target, after which the
    // Ref keeps its id.
    rb = nullptr;
    EXPECT_TRUE(rb.id().IsEmpty());
    Ref<GameObject> fromNull(static_cast<GameObject*>(nullptr));
    EXPECT_TRUE(fromNull.id().IsEmpty());
}

}  // namespace
}  // namespace kv
