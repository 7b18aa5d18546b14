#pragma once
// An event from a native service (advertising, the platform's game service, the on-screen
// keyboard), queued in the EventMaster by kind.

#include <cstdint>
#include <optional>
#include <string>

namespace zentrel {

class ZentrelEvent {
public:
    // A missing payload becomes "".
    explicit ZentrelEvent(int32_t type, std::optional<std::string> data1 = std::nullopt)
        : type(type), data1(data1.value_or("")) {}

    int32_t type;
    std::string data1;

    // Event codes; scripts may rewrite them by name, so they are variables.
    static inline int32_t AD_USER_OPEN = 100;
    static inline int32_t AD_USER_CLOSE = 101;
    static inline int32_t AD_LOADED = 102;
    static inline int32_t AD_FAILED = 103;
    static inline int32_t AD_CLICKED = 104;
    static inline int32_t FULL_AD_USER_OPEN = 105;
    static inline int32_t FULL_AD_USER_CLOSE = 106;
    static inline int32_t FULL_AD_LOADED = 107;
    static inline int32_t FULL_AD_FAILED = 108;
    static inline int32_t FULL_AD_CLICKED = 109;
    static inline int32_t GAME_CENTER_READY = 300;
    static inline int32_t GAME_CENTER_SCORE = 301;
    static inline int32_t GAME_CENTER_ACHIEVEMENT = 302;
    static inline int32_t GAME_CENTER_ACHIEVEMENT_RESET = 303;
    static inline int32_t GAME_CENTER_READY_FAIL = 304;
    static inline int32_t GAME_CENTER_SCORE_FAIL = 305;
    static inline int32_t GAME_CENTER_ACHIEVEMENT_FAIL = 306;
    static inline int32_t GAME_CENTER_ACHIEVEMENT_RESET_FAIL = 307;
    static inline int32_t KEYBOARD_EVENT = 400;
    static inline int32_t KEYBOARD_DONE = 401;
    static inline int32_t KEYBOARD_SHOW = 402;
    static inline int32_t KEYBOARD_HIDE = 403;
};

}  // namespace zentrel
