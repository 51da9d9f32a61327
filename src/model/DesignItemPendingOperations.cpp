#include "DesignItem.h"

// Editing operations that come with the deleting and clipboard commands.
// Until those are linked in, these answer that nothing was done; the real
// definitions replace them at link time.

__attribute__((weak)) bool DesignItem::deleteFramesUndo(const QList<BaseFrame::Ptr> &)
{
    return false;
}

__attribute__((weak)) BaseFrame::Ptr DesignItem::addDataTo1Frame(const QByteArray &)
{
    return nullptr;
}
