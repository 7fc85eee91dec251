/*
 * Checks a registry that maps class names to creator functions, using a small family of shapes
 * whose Id tells which creator ran. The first test goes through a shared registry built on first
 * use and covers unknown, duplicate, null and wrongly cased names. The second uses a registry of
 * its own and captures the log to check the warning about a mismatched name.
 */
#include "umbr/kernel/aClassRegistry.h"

#include "umbr/kernel/testing/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class Shape {
public:
    virtual ~Shape() = default;
    virtual std::string GetClassName() const = 0;
    virtual int Id() const = 0;
};

class Circle : public Shape {
public:
    static std::string GetClassStaticName() { return "Circle"; }
    std::string GetClassName() const override { return GetClassStaticName(); }
    int Id() const override { return 1; }
    static std::unique_ptr<Shape> Create() { return std::make_unique<Circle>(); }
};

// Registers a name that Circle already holds.
class OtherCircle : public Shape {
public:
    std::string GetClassName() const override { return "Circle"; }
    int Id() const override { return 2; }
    static std::unique_ptr<Shape> Create() { return std::make_unique<OtherCircle>(); }
};

// Registered as "Square", answers another name.
class Misnamed : public Shape {
public:
    std::string GetClassName() const override { return "Rectangle"; }
    int Id() const override { return 3; }
    static std::unique_ptr<Shape> Create() { return std::make_unique<Misnamed>(); }
};

// A family of its own, made on first use like the game's registries.
aClassRegistry<Shape>& ShapeRegistry()
{
    static aClassRegistry<Shape> registry;
    return registry;
}

} // namespace

TEST(aClassRegistry, LookupsRegistrationAndCreation)
{
    // Before anything registers: an empty registry.
    EXPECT_FALSE(ShapeRegistry().IsRegistered("Circle"));
    // Creating an unknown name gives null, not an error.
    EXPECT_EQ(ShapeRegistry().Create("Circle"), nullptr);

    EXPECT_TRUE(ShapeRegistry().Register(Circle::GetClassStaticName(), &Circle::Create));
    // A name already held is refused and its first creator stays, which is why the object made
    // below answers Id 1 and not 2.
    EXPECT_FALSE(ShapeRegistry().Register("Circle", &OtherCircle::Create));
    // A null creator is refused too, and "Nothing" must not turn up in GetNames below.
    EXPECT_FALSE(ShapeRegistry().Register("Nothing", nullptr));

    EXPECT_TRUE(ShapeRegistry().IsRegistered("Circle"));
    // Names are compared with case, so "circle" is a different, unregistered name.
    EXPECT_FALSE(ShapeRegistry().IsRegistered("circle"));
    EXPECT_EQ(ShapeRegistry().Create("circle"), nullptr);
    auto circle = ShapeRegistry().Create("Circle");
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->Id(), 1); // the first creator answers
    EXPECT_EQ(ShapeRegistry().GetNames(), std::vector<std::string>{"Circle"});
}

TEST(aClassRegistry, NameMismatchIsLoggedAndTheObjectUsed)
{
    // A local registry keeps "Square" out of the shared one, whose exact list of names the other
    // test checks.
    aClassRegistry<Shape> registry;
    ASSERT_TRUE(registry.Register("Square", &Misnamed::Create));
    // Has to exist before Create, which writes the warning that is looked for below.
    testkit::LogFolder folder;
    auto object = registry.Create("Square");
    ASSERT_NE(object, nullptr);
    // The object answers "Rectangle" to the key "Square". That mismatch costs a warning, but the
    // caller still gets the object.
    EXPECT_EQ(object->Id(), 3);
    EXPECT_TRUE(folder.log.HasLine("Warning, class 'Square' return difference names in methods "
                                   "GetClassStaticName() and GetClassName()."))
        << folder.log.Text();
}
