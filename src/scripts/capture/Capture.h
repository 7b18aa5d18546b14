#pragma once
// What the ways of capturing the Vorrim share: telling the skin's touch and the ground's apart
// from any other, and the capture itself, a message to the skin that was touched.

namespace zentrel {
class Actor;
class Collision;
}  // namespace zentrel

namespace scripts {

class Capture {
public:
    Capture() = delete;

    // True when the other actor of the collision is the Vorrim's skin: its type, or its group,
    // is the skin's actor type. The hidden skins are of another type and never count.
    static bool bySkin(const zentrel::Collision& c);
    // True when the other actor of the collision is ground: its group, or its type, is group 1.
    static bool byGround(const zentrel::Collision& c);
    // True when a trap with its top-left corner at (x, y) would touch a live skin where it is now.
    static bool trapOnSkin(double x, double y);
    // True when the middle of that trap's sensing box lies in the rock or beyond the scene's
    // edges, where no trap can lie.
    static bool trapOutOfTheOpen(double x, double y);
    // True when the shot, its centre put on (x, y), touches the skin's round body: each kind of
    // shot by its own round body.
    static bool shotOnSkin(const zentrel::Actor* skin, const zentrel::Actor* shot, double x, double y);
    // True when a shot of the type, flying straight from (fromX, fromY) at a body centred at
    // (x, y), would meet it: where it reaches the body in the open, or where the rock on its way
    // stops it within touch of the body. A body deeper in the rock it cannot meet.
    static bool shotCanMeet(int shotType, double fromX, double fromY, double x, double y);

    // Captures the skin: its "Follow the Mouse Copy" places the capture marker, removes the
    // Vorrim's actors and sets "released" false, all before this returns. The caller then
    // records the capture in the game attributes. A skin without that behaviour ignores it.
    // Once the Vorrim is caught ("captured" is true until the level starts again) it does
    // nothing and answers false: two catches in one step, of one body or of the two a teleporter
    // brings out, are one capture, and only the first catcher does its part.
    static bool captureSkin(zentrel::Actor* skin);
};

}  // namespace scripts
