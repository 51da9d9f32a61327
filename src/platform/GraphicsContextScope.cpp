/*
 * Pushes a context when made and pops one when destroyed, so scopes must end in reverse order.
 */
#include "GraphicsContextScope.h"

#include "GraphicsContext.h"

GraphicsContextScope::GraphicsContextScope(GraphicsContext *context)
{
    GraphicsContext::pushCurrent(context);
}

GraphicsContextScope::~GraphicsContextScope()
{
    GraphicsContext::popCurrent();
}
