#pragma once

class GraphicsContext;

// Makes a context this thread's current one for as long as the scope lives;
// the one current before comes back when it ends. Scopes nest.
class GraphicsContextScope {
public:
    explicit GraphicsContextScope(GraphicsContext *context);
    ~GraphicsContextScope();
    GraphicsContextScope(const GraphicsContextScope &) = delete;
    GraphicsContextScope &operator=(const GraphicsContextScope &) = delete;
};
