// The members by name of regions and terrain regions, beyond the actor's.

#include "actors/ActorArg.h"
#include "actors/Region.h"
#include "actors/Terrain.h"
#include "graphics/ScriptCalls.h"

namespace zentrel {

using platform::field;
using platform::Member;
using platform::MemberObject;
using platform::operation;
using platform::Value;
using platform::ValueList;
using scriptcalls::call;
using scriptcalls::num;

namespace {

// The cast is unchecked, so both overloads may be given only an object that really is a Region.
// Two are needed because a Member getter receives a const object and a call a mutable one.
Region& region(MemberObject& o) {
    return static_cast<Region&>(o);
}
const Region& region(const MemberObject& o) {
    return static_cast<const Region&>(o);
}
// ID → ID, keyed by the ID's text.
Value containedValue(const std::map<int, int>& ids) {
    // A new map is built for each request, so editing the result does not change containedActors.
    // The integer key 7 becomes the text "7", while the id beside it stays a number.
    platform::ValueMap m;
    for (const auto& [key, id] : ids) m.set(std::to_string(key), id);
    return Value::map(std::move(m));
}

}  // namespace

const platform::MemberTable& AreaActor::members() {
    // The table is a function-local static, built on the first call; asking for Actor::members()
    // here makes sure the base table exists before this one extends it. The field entries bind the
    // bare members, so nothing in them rebuilds a fixture: a real resize has to go through
    // setRegionSize, setRegionDiameter or resetSize.
    static const platform::MemberTable table(
        Actor::members(),
        {
            field<&AreaActor::isCircle>("isCircle"),
            field<&AreaActor::regionWidth>("regionWidth"),
            field<&AreaActor::regionHeight>("regionHeight"),
            field<&AreaActor::originalWidth>("originalWidth"),
            field<&AreaActor::originalHeight>("originalHeight"),
            operation<&AreaActor::resetSize>("resetSize"),
            operation<&AreaActor::setRegionDiameter>("setRegionDiameter"),
            operation<&AreaActor::setRegionSize>("setRegionSize"),
            call("setLocation",
                 [](MemberObject& o, const ValueList& a) {
                     // setLocation is virtual, so a subclass's override is the one that runs even
                     // though the cast names AreaActor.
                     static_cast<AreaActor&>(o).setLocation(num(a, 0), num(a, 1));
                     return Value();
                 }),
            call("getWidth", [](MemberObject& o,
                                const ValueList&) { return Value(static_cast<AreaActor&>(o).regionWidth); }),
            call("getHeight",
                 [](MemberObject& o, const ValueList&) {
                     return Value(static_cast<AreaActor&>(o).regionHeight);
                 }),
        });
    return table;
}

const platform::MemberTable& Region::members() {
    // containedActors comes with a getter alone; addActor and removeActor are the entries that
    // change the membership.
    static const platform::MemberTable table(
        AreaActor::members(),
        {
            Member{"containedActors",
                   [](const MemberObject& o) { return containedValue(region(o).containedActors); }},
            call("containsActor",
                 [](MemberObject& o, const ValueList& a) {
                     return Value(region(o).containsActor(actorArg(a, 0)));
                 }),
            call("getContainedActors",
                 [](MemberObject& o, const ValueList&) { return containedValue(region(o).containedActors); }),
            call("addActor",
                 [](MemberObject& o, const ValueList& a) {
                     region(o).addActor(actorArg(a, 0));
                     return Value();
                 }),
            call("removeActor",
                 [](MemberObject& o, const ValueList& a) {
                     region(o).removeActor(actorArg(a, 0));
                     return Value();
                 }),
            call("isMouseOver",
                 [](MemberObject& o, const ValueList&) { return Value(region(o).isMouseOver()); }),
            call("innerUpdate",
                 [](MemberObject& o, const ValueList& a) {
                     // The size test has to come first because the second argument may be left
                     // out: with one argument the flag is false and a[1] is not read past the end
                     // of the list.
                     region(o).innerUpdate(num(a, 0), a.size() > 1 && a[1].asBool());
                     return Value();
                 }),
        });
    return table;
}

const platform::MemberTable& Terrain::members() {
    static const platform::MemberTable table(AreaActor::members(),
                                             {
                                                 field<&Terrain::fillColor>("fillColor"),
                                                 operation<&Terrain::getFillColor>("getFillColor"),
                                             });
    return table;
}

}  // namespace zentrel
