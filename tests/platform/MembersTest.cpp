/*
 * Exercises access to C++ members by name on two small classes, one derived from the other. Each
 * class builds a static table that starts from its base's lines, and a virtual memberTable() gives
 * getProperty, setProperty and callMethod the table of the object's real class. The tests cover
 * conversion between Value and C++ types, refused names, overriding in a subclass, and members
 * looked up once and then used on several objects.
 */
#include <gtest/gtest.h>

#include "platform/Members.h"

using platform::MemberObject;
using platform::MemberTable;
using platform::Value;
using platform::ValueList;

namespace {

class Figure : public MemberObject {
public:
    double getWidth() const { return width; }
    // Negative widths become 0, which lets a test tell a call of this setter from a direct store
    // into the field.
    void setWidth(double w) { width = w < 0 ? 0 : w; }
    // Takes the raw argument list and so handles a missing argument itself, growing by 1;
    // functions bound as operations get converted parameters instead.
    Value grow(const ValueList& args) {
        width += args.empty() ? 1 : args[0].asFloat();
        return Value(width);
    }
    void clear(const ValueList&) { width = 0; }
    void resize(double w, int n) {
        width = w;
        sides = n;
    }
    std::string describe(bool withSides) const { return withSides ? label + std::to_string(sides) : label; }
    virtual double area() const { return width * width; }

    double width = 0;
    int sides = 4;
    std::string label = "box";
    bool filled = false;

    static const MemberTable& members() {
        // Built once, on the first call, and kept until the program ends, so pointers to its lines
        // stay valid.
        static const MemberTable table(MemberObject::members(),
                                       {
                                           platform::property<&Figure::getWidth, &Figure::setWidth>("width"),
                                           platform::field<&Figure::sides>("sides"),
                                           platform::field<&Figure::label>("label"),
                                           platform::field<&Figure::filled>("filled"),
                                           platform::property<&Figure::sides>("corners"),
                                           platform::method<&Figure::grow>("grow"),
                                           platform::method<&Figure::clear>("clear"),
                                           platform::operation<&Figure::resize>("resize"),
                                           platform::operation<&Figure::describe>("describe"),
                                           platform::operation<&Figure::area>("area"),
                                       });
        return table;
    }
    // The static members() can be reached without an object, while this override lets code holding
    // only a base reference find the right table.
    const MemberTable& memberTable() const override { return members(); }
};

// A subclass extends the table and replaces one line of its base.
class Square : public Figure {
public:
    // Doubles the value so that tests can see which class's setter ran.
    void setSideWidth(double w) { width = w * 2; }
    double area() const override { return width * height; }
    double height = 0;

    static const MemberTable& members() {
        static const MemberTable table(
            Figure::members(), {
                                   platform::property<&Square::getWidth, &Square::setSideWidth>("width"),
                                   platform::field<&Square::height>("height"),
                               });
        return table;
    }
    const MemberTable& memberTable() const override { return members(); }
};

}  // namespace

TEST(Members, ReadsAndWritesThroughGettersSettersAndFields) {
    Figure s;
    EXPECT_TRUE(s.setProperty("width", Value(-3.0)));
    EXPECT_EQ(s.width, 0) << "the setter runs, not a plain store";
    EXPECT_TRUE(s.setProperty("width", Value(7)));  // an Int converts to the double member
    EXPECT_EQ(s.getProperty("width"), Value(7.0));
    EXPECT_TRUE(s.getProperty("width").isFloat());

    EXPECT_TRUE(s.setProperty("sides", Value(6.9)));
    EXPECT_EQ(s.sides, 6) << "a float written into an int member is truncated";
    EXPECT_TRUE(s.getProperty("sides").isInt());
    EXPECT_TRUE(s.setProperty("label", Value("tri")));
    EXPECT_EQ(s.getProperty("label"), Value("tri"));
    EXPECT_TRUE(s.setProperty("filled", Value(true)));
    EXPECT_TRUE(s.filled);
}

TEST(Members, UnknownAndReadOnlyMembersChangeNothing) {
    Figure s;
    EXPECT_FALSE(s.hasProperty("depth"));
    EXPECT_TRUE(s.getProperty("depth").isNull());
    EXPECT_FALSE(s.setProperty("depth", Value(1)));
    EXPECT_TRUE(s.hasProperty("corners"));
    // corners reads the same field as sides but is bound without a setter, so the write is refused
    // and sides keeps its 4.
    EXPECT_FALSE(s.setProperty("corners", Value(9)));
    EXPECT_EQ(s.sides, 4);
    EXPECT_FALSE(s.hasProperty("grow")) << "a method is not a property";
    EXPECT_TRUE(s.callMethod("nothing", {}).isNull());
}

TEST(Members, CallsMethodsWithTheArgumentList) {
    Figure s;
    EXPECT_TRUE(s.hasMethod("grow"));
    // The width starts at 0, becomes 2.5, and the call without an argument adds 1 to make 3.5.
    EXPECT_EQ(s.callMethod("grow", {Value(2.5)}), Value(2.5));
    EXPECT_EQ(s.callMethod("grow", {}), Value(3.5));
    EXPECT_TRUE(s.callMethod("clear", {}).isNull());
    EXPECT_EQ(s.width, 0);
}

// Ordinary member functions: arguments converted to the parameter types, missing ones at the
// type's default, the result converted back; a virtual one dispatches on the object.
TEST(Members, CallsOperationsWithConvertedArguments) {
    Figure s;
    EXPECT_TRUE(s.hasMethod("resize"));
    // 5.9 is cut to 5 for the int parameter, and a function returning void gives a null Value.
    EXPECT_TRUE(s.callMethod("resize", {Value(3), Value(5.9)}).isNull());
    EXPECT_EQ(s.width, 3.0);
    EXPECT_EQ(s.sides, 5);
    EXPECT_EQ(s.callMethod("describe", {Value(true)}), Value("box5"));
    EXPECT_EQ(s.callMethod("describe", {}), Value("box"));
    EXPECT_EQ(s.callMethod("area", {}), Value(9.0));
    // The missing second argument is passed as 0, so sides becomes 0 rather than keeping its 5.
    s.callMethod("resize", {Value(2.0)});
    EXPECT_EQ(s.width, 2.0);
    EXPECT_EQ(s.sides, 0);
    Square q;
    q.width = 4;
    q.height = 0.5;
    // Square's table has no line of its own for area. The line inherited from Figure still reaches
    // the override: 4 × 0.5 = 2, where Figure's version would give 16.
    EXPECT_EQ(q.callMethod("area", {}), Value(2.0));
}

TEST(Members, SubclassTableExtendsAndOverridesItsBase) {
    Square q;
    const MemberTable& table = q.memberTable();
    // Of Square's two lines, width replaces an inherited one and only height adds to the count.
    ASSERT_EQ(table.lines().size(), Figure::members().lines().size() + 1);
    EXPECT_EQ(table.lines().front().name, "width") << "an override keeps the base line's place";
    EXPECT_EQ(table.lines().back().name, "height");
    q.setProperty("width", Value(3.0));
    EXPECT_EQ(q.width, 6.0);
    q.setProperty("sides", Value(5));
    q.setProperty("height", Value(2.0));
    EXPECT_EQ(q.sides, 5);
    EXPECT_EQ(q.height, 2.0);
    // Through a base reference the object's own table is used.
    Figure& base = q;
    // Figure's setter would store 1.0; the doubled 2.0 shows that Square's line was used.
    base.setProperty("width", Value(1.0));
    EXPECT_EQ(q.width, 2.0);
}

TEST(Members, ResolvedMemberWritesWithoutLookingTheNameUpAgain) {
    Figure a, b;
    // The line found belongs to the class, not to an object, so each get or set is told which
    // object to work on. An unknown name gives a null pointer, which callers must check.
    const platform::Member* width = Figure::members().find("width");
    ASSERT_NE(width, nullptr);
    width->set(a, Value(1.5));
    width->set(b, Value(2.5));
    EXPECT_EQ(a.width, 1.5);
    EXPECT_EQ(b.width, 2.5);
    EXPECT_EQ(width->get(b), Value(2.5));
    EXPECT_EQ(Figure::members().find("missing"), nullptr);
}
