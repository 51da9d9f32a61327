#pragma once

#include "MyColor.h"
#include "PlistValue.h"

#include <QString>

#include <functional>
#include <memory>

class BaseFrame;
class TBarInfo;

// The parts of a frame that live in other libraries or arrive later: barcode
// parameters (the barcodes library), the drawing of image, text, Power Text
// and barcode content, and the program's undo action names. Each
// entry is empty until its owner installs it; a frame whose entry is empty
// keeps what it stored and draws nothing for that content.
//
// Install at start-up, on the main thread, before frames are made.
struct FrameContentHooks {
    // Barcode parameters. makeBarInfo gives the parameters of a new barcode
    // frame of a symbology; loadBarInfo reads a stored "BR" dictionary (null
    // when it cannot).
    std::function<std::shared_ptr<TBarInfo>(qint64 symbology)> makeBarInfo;
    std::function<std::shared_ptr<TBarInfo>(const TBarInfo &source)> copyBarInfo;
    std::function<std::shared_ptr<TBarInfo>(const PlistValue &properties)> loadBarInfo;
    std::function<PlistDictionary(const TBarInfo &info)> barInfoProperties;
    std::function<qint64(const TBarInfo &info)> barcodeSymbology;
    std::function<MyColor(const TBarInfo &info)> barcodeColor;
    std::function<void(TBarInfo &info, const MyColor &color)> setBarcodeColor;

    // Content drawing into the current graphics context, under the frame's
    // transform, at a zoom.
    using DrawContent = std::function<void(BaseFrame &frame, float zoom)>;
    DrawContent drawImage;
    DrawContent drawText;
    DrawContent drawPowerText;
    DrawContent drawBarcode;

    // An undo action name by table and key; the key itself without it.
    std::function<QString(const QString &table, const QString &key)> localizedUndoName;

    static FrameContentHooks &shared();
};
