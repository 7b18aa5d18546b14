/*
 * Adds a shared path to a property's write details; start and change are passed as 0 because the
 * value comes whole from the path.
 */
#pragma once
// One property moved along a motion path.

#include <memory>

#include "motion/IComponentPath.h"
#include "motion/actuators/PropertyDetails.h"

namespace zentrel::motion {

struct PropertyPathDetails : PropertyDetails {
    PropertyPathDetails(TweenTarget target, std::string propertyName, std::shared_ptr<IComponentPath> path,
                        bool isField = true)
        : PropertyDetails(std::move(target), std::move(propertyName), 0, 0, isField), path(std::move(path)) {}
    std::shared_ptr<IComponentPath> path;
};

}  // namespace zentrel::motion
