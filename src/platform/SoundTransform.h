#pragma once
// Volume and pan of one playback: a plain value, copied in and out of a channel.

#include <optional>
#include <string_view>

namespace platform {

struct SoundTransform {
    double volume = 1.0;  // 0 silent .. 1 full
    double pan = 0.0;     // -1 left .. 0 centre .. 1 right

    // By-name access for tweens ("volume", "pan"); nullopt / false for any other name.
    std::optional<double> get(std::string_view name) const {
        if (name == "volume") return volume;
        if (name == "pan") return pan;
        return std::nullopt;
    }
    bool set(std::string_view name, double value) {
        if (name == "volume") {
            volume = value;
        } else if (name == "pan") {
            pan = value;
        } else {
            return false;
        }
        return true;
    }

    bool operator==(const SoundTransform&) const = default;
};

}  // namespace platform
