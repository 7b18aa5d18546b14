/*
 * Stores the common data of a scene layer and offers it to scripts by name, along with
 * updatePosition.
 */
#include "graphics/RegularLayer.h"

namespace zentrel {

using namespace platform;

RegularLayer::RegularLayer(int ID, std::string layerName, int order, double scrollFactorX,
                           double scrollFactorY, double opacity, std::optional<BlendMode>)
    : ID(ID),
      layerName(std::move(layerName)),
      order(order),
      scrollFactorX(scrollFactorX),
      scrollFactorY(scrollFactorY),
      opacity(opacity) {
    // Copied once: opacity is a separate field, so assigning it later leaves the sprite's alpha as
    // it was.
    alpha = opacity;
}

// Extends the sprite's table, so scripts reach the inherited members too; derived layers build on
// this one in the same way.
const MemberTable& RegularLayer::members() {
    static const MemberTable table(platform::Sprite::members(),
                                   {
                                       field<&RegularLayer::ID>("ID"),
                                       field<&RegularLayer::layerName>("layerName"),
                                       field<&RegularLayer::order>("order"),
                                       field<&RegularLayer::scrollFactorX>("scrollFactorX"),
                                       field<&RegularLayer::scrollFactorY>("scrollFactorY"),
                                       field<&RegularLayer::opacity>("opacity"),
                                       operation<&RegularLayer::updatePosition>("updatePosition"),
                                   });
    return table;
}

}  // namespace zentrel
