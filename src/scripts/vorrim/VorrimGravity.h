#pragma once
// The game attribute that says where the Vorrim is, which the Vorrim's, the boulders' and the
// teleports' scripts share.

#include <string>

namespace scripts {

inline const std::string VORRIM_GRAVITY = "vorrimgravity";
// Its values: out in the open (in the rock too), and leaving a boulder.
inline constexpr double IN_THE_OPEN = 0, LEAVING = 1;

}  // namespace scripts
