// A module loaded at run time whose thread-local data lives in a heap block of its own, as the
// GL driver's does.
extern "C" char* touchThreadLocalBlock() {
    static thread_local char block[32];
    block[0] = 1;
    return block;
}
