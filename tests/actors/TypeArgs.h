#pragma once
// The construction values of an actor of a loaded actor type, placed at (x, y) in `engine`.

#include "actors/Actor.h"
#include "io/Data.h"
#include "models/Sprite.h"

inline zentrel::ActorArgs typeArgs(zentrel::Engine& engine, const zentrel::ActorType& type, int id, double x,
                                   double y) {
    zentrel::ActorArgs a;
    a.engine = &engine;
    a.ID = id;
    a.groupID = type.groupID;
    a.x = x;
    a.y = y;
    a.actorType = const_cast<zentrel::ActorType*>(&type);
    a.sprite = dynamic_cast<zentrel::Sprite*>(zentrel::Data::get().findResource(type.spriteID));
    a.bodyDef = type.bodyDef;
    a.typeID = type.ID;
    return a;
}
