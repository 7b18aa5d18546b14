#pragma once
// The binary interface of the native client library "steamwrap" that the bridge binds at run
// time. Every function takes its arguments as an array of dynamic values (the count is fixed per
// function) and returns one dynamic value; events come back through a callback, one record each.
// Plain C so that a library written in any language can provide it.

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

enum SteamWrapKind {
    STEAMWRAP_NONE = 0,      // absent
    STEAMWRAP_INT = 1,       // `integer` (a Boolean is 0 or 1)
    STEAMWRAP_FLOAT = 2,     // `number`
    STEAMWRAP_TEXT = 3,      // `text`, UTF-8, owned by the side that made the value
    STEAMWRAP_CALLBACK = 4,  // `callback`
};

typedef struct SteamWrapEvent SteamWrapEvent;
typedef void (*SteamWrapCallback)(const SteamWrapEvent* event);

typedef struct SteamWrapValue {
    int32_t kind;
    int32_t integer;
    double number;
    const char* text;
    SteamWrapCallback callback;
} SteamWrapValue;

// An event record: the fields "type", "success" and "data"; a field of kind NONE is missing.
struct SteamWrapEvent {
    SteamWrapValue type;
    SteamWrapValue success;
    SteamWrapValue data;
};

typedef SteamWrapValue (*SteamWrapFunction)(const SteamWrapValue* args);

#ifdef __cplusplus
}
#endif
