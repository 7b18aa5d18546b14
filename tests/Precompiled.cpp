// The translation unit the test programs' shared precompiled header (Precompiled.h) is made with.
