// The target that compiles a shared precompiled header has no code of its own.
