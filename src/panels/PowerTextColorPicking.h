#pragma once

#include <QColor>

#include <functional>
#include <memory>

// How the Power Text panel's colour controls (the colour lists' swatches and
// the gradient stops) ask the shared colour picker for a colour: the picker
// shows the colour and hands each colour the user makes to done. The picker
// installs one object for the run; until it does, the controls take colours
// only from their lists and by drag and drop.
class PowerTextColorPicking {
public:
    virtual ~PowerTextColorPicking() = default;
    virtual void pickColor(const QColor &initial, std::function<void(const QColor &)> done) = 0;

    // The installed object (null uninstalls it).
    static void install(std::shared_ptr<PowerTextColorPicking> picking) { slot() = std::move(picking); }
    static std::shared_ptr<PowerTextColorPicking> installed() { return slot(); }

private:
    static std::shared_ptr<PowerTextColorPicking> &slot()
    {
        static std::shared_ptr<PowerTextColorPicking> picking;
        return picking;
    }
};
