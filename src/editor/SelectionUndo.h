#pragma once

#include "BaseFrame.h"

#include <QString>

#include <functional>

class DesignItem;

// What is written through the selection frame registers nothing for the
// frames it holds. A command that writes so registers, as one step on the
// design item, what puts each selected frame back, and writes with
// registration off.
class SelectionUndo
{
public:
    // Asked for each selected frame: what puts it back as it is now (null
    // for nothing to put back).
    using Remember = std::function<std::function<void()>(BaseFrame &frame)>;

    static void write(DesignItem &item, const QString &actionKey, const Remember &remember,
                      const std::function<void(BaseFrame &selection)> &change);
};
