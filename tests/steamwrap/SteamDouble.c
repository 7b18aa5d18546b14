/* A stand-in for the native client library, loaded by the bridge like the real one. It records
   every call as a line "name(arg,arg)", answers with results the test sets per function (true by
   default), and delivers the events the test queues, plus one "UserAchievementStored" per
   accepted achievement, when the bridge pumps callbacks. A program run apart from its test (a
   playtest) is read back through a file: when STEAMDOUBLE_RECORD names one, each call's line is
   also appended to it. Built three ways: complete, without SteamWrap_GetAccountID, and without
   SteamWrap_Init. */

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "steamwrap/SteamNative.h"

#define EXPORT __attribute__((visibility("default")))

static char calls[16384];
static SteamWrapCallback callback;

struct Named {
    const char* name;
    SteamWrapValue result;
};
static struct Named results[16];
static int resultCount;

struct Queued {
    char type[64];
    SteamWrapValue success;
    char data[256];
    int hasData;
};
static struct Queued queue[64];
static int queued;

static void record(const char* name, const SteamWrapValue* args, int count) {
    char line[512];
    int n = snprintf(line, sizeof line, "%s(", name);
    for (int i = 0; i < count && n < (int)sizeof line; ++i) {
        const SteamWrapValue* a = &args[i];
        const char* sep = i ? "," : "";
        if (a->kind == STEAMWRAP_TEXT)
            n += snprintf(line + n, sizeof line - n, "%s%s", sep, a->text ? a->text : "");
        else if (a->kind == STEAMWRAP_INT)
            n += snprintf(line + n, sizeof line - n, "%s%d", sep, a->integer);
        else if (a->kind == STEAMWRAP_CALLBACK)
            n += snprintf(line + n, sizeof line - n, "%scallback", sep);
        else
            n += snprintf(line + n, sizeof line - n, "%s?", sep);
    }
    if (n < (int)sizeof line) snprintf(line + n, sizeof line - n, ")\n");
    strncat(calls, line, sizeof calls - strlen(calls) - 1);
    const char* path = getenv("STEAMDOUBLE_RECORD");
    FILE* out = path && *path ? fopen(path, "a") : NULL;
    if (out) {
        fputs(line, out);
        fclose(out);
    }
}

static SteamWrapValue answer(const char* name) {
    for (int i = 0; i < resultCount; ++i)
        if (strcmp(results[i].name, name) == 0) return results[i].result;
    SteamWrapValue yes = {STEAMWRAP_INT, 1, 0, NULL, NULL};
    return yes;
}

static void push(const char* type, SteamWrapValue success, const char* data) {
    if (queued == 64) return;
    struct Queued* q = &queue[queued++];
    snprintf(q->type, sizeof q->type, "%s", type);
    q->success = success;
    q->hasData = data != NULL;
    snprintf(q->data, sizeof q->data, "%s", data ? data : "");
}

#define PRIMITIVE(NAME, COUNT)                               \
    EXPORT SteamWrapValue NAME(const SteamWrapValue* args) { \
        record(#NAME, args, COUNT);                          \
        return answer(#NAME);                                \
    }

#ifndef STEAMDOUBLE_WITHOUT_INIT
EXPORT SteamWrapValue SteamWrap_Init(const SteamWrapValue* args) {
    record("SteamWrap_Init", args, 1);
    callback = args[0].kind == STEAMWRAP_CALLBACK ? args[0].callback : NULL;
    return answer("SteamWrap_Init");
}
#endif

EXPORT SteamWrapValue SteamWrap_RunCallbacks(const SteamWrapValue* args) {
    record("SteamWrap_RunCallbacks", args, 0);
    /* Events queued while delivering wait for the next pump. */
    struct Queued now[64];
    int count = queued;
    memcpy(now, queue, sizeof(struct Queued) * (size_t)count);
    queued = 0;
    for (int i = 0; i < count && callback; ++i) {
        SteamWrapEvent e;
        memset(&e, 0, sizeof e);
        e.type.kind = STEAMWRAP_TEXT;
        e.type.text = now[i].type;
        e.success = now[i].success;
        if (now[i].hasData) {
            e.data.kind = STEAMWRAP_TEXT;
            e.data.text = now[i].data;
        }
        callback(&e);
    }
    return answer("SteamWrap_RunCallbacks");
}

EXPORT SteamWrapValue SteamWrap_SetAchievement(const SteamWrapValue* args) {
    record("SteamWrap_SetAchievement", args, 1);
    SteamWrapValue r = answer("SteamWrap_SetAchievement");
    if (r.kind == STEAMWRAP_INT && r.integer) {
        SteamWrapValue yes = {STEAMWRAP_INT, 1, 0, NULL, NULL};
        push("UserAchievementStored", yes, args[0].text);
    }
    return r;
}

PRIMITIVE(SteamWrap_Shutdown, 0)
PRIMITIVE(SteamWrap_RequestStats, 0)
PRIMITIVE(SteamWrap_GetStat, 1)
PRIMITIVE(SteamWrap_SetStat, 2)
PRIMITIVE(SteamWrap_ClearAchievement, 1)
PRIMITIVE(SteamWrap_StoreStats, 0)
PRIMITIVE(SteamWrap_FindLeaderboard, 1)
PRIMITIVE(SteamWrap_UploadScore, 3)
PRIMITIVE(SteamWrap_DownloadScores, 3)
PRIMITIVE(SteamWrap_RequestGlobalStats, 0)
PRIMITIVE(SteamWrap_GetGlobalStat, 1)
PRIMITIVE(SteamWrap_IsSteamRunning, 0)
#ifndef STEAMDOUBLE_WITHOUT_ACCOUNT_ID
PRIMITIVE(SteamWrap_GetAccountID, 0)
#endif

/* The test's controls. */

EXPORT const char* SteamDouble_calls(void) {
    return calls;
}

EXPORT void SteamDouble_reset(void) {
    calls[0] = 0;
    resultCount = 0;
    queued = 0;
}

/* Sets a function's result: kind STEAMWRAP_NONE for absent, else an integer or a number. */
EXPORT void SteamDouble_setResult(const char* name, int kind, double value) {
    SteamWrapValue v = {kind, (int)value, value, NULL, NULL};
    for (int i = 0; i < resultCount; ++i)
        if (strcmp(results[i].name, name) == 0) {
            results[i].result = v;
            return;
        }
    if (resultCount == 16) return;
    results[resultCount].name = name; /* a string literal of the test */
    results[resultCount++].result = v;
}

/* Queues an event; successKind NONE leaves "success" out, a null data leaves "data" out. */
EXPORT void SteamDouble_queueEvent(const char* type, int successKind, double success, const char* data) {
    SteamWrapValue s = {successKind, (int)success, success, NULL, NULL};
    push(type, s, data);
}
