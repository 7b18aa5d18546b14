#pragma once
// The darkness laid over a level for a moment, black but for the light's picture cut out of it
// round a point: after a spawn round the pointer, at the last kill round the dying man.

#include "behavior/Script.h"

namespace scripts {

class Darkness {
public:
    Darkness() = delete;

    // The darkness covers the scene and this much beyond each edge, so that a shaking screen
    // shows no edge of it.
    static constexpr int MARGIN = 40;

    // One side of the darkness's image, in image pixels, for a side of the scene at the screen's
    // scale: the scene and its margins, but no more than the largest image the game can use (a
    // scene near the reader's bound at a large scale would ask for gigabytes). A darkness so held
    // covers the scene from its top left as far as it reaches.
    static int imageSide(int sceneSide, double scale);

    // Shows the darkness with the light's middle on the scene point (x, y), on the layer "top" in
    // front of all, in place of the darkness the owner showed before; the owner removes it when its
    // time is up. The owner's script keeps the light mask (`_LightImage`), its displayable copy
    // (`_StoredLight`), the darkness image (`_BaseImage`) and its display (`_BaseInstance`).
    template <class Owner>
    static void showAround(Owner& owner, double x, double y) {
        show(x, y, owner._LightImage, owner._StoredLight, owner._BaseImage, owner._BaseInstance);
    }

private:
    static void show(double x, double y, zentrel::Script::Image& light,
                     zentrel::Script::AttachedImage& storedLight, zentrel::Script::Image& base,
                     zentrel::Script::AttachedImage& shown);
};

}  // namespace scripts
