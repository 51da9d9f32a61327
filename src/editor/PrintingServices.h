#pragma once

#include <functional>

#include <QImage>
#include <QPointF>
#include <QString>

#include <memory>

class DocElement;
class Document;
class QAbstractButton;
class QWidget;

// What a document asks of the Step 3 views of the printing library. The
// printing library implements them; until a document window holds one, the
// document has none and leaves Step 3 alone.

// The label-sheet page of Step 3.
class CustomPageViewInterface {
public:
    virtual ~CustomPageViewInterface() = default;
    // Gives the page its document content.
    virtual void initDocElement(DocElement *content) = 0;
    // Marks the page for redrawing.
    virtual void redraw() = 0;
    // Shows the label product of the selected design item, adding it to the
    // document when it has none; true when one was added.
    virtual bool initBySelectedDesignElement() = 0;
    // Shows the selected label product (leaving edit mode).
    virtual void initBySelectedLabelElement() = 0;
    // Assigns the selected design item to the selected positions (all of
    // them when none is selected), in one undo group.
    virtual void btnAssignClick() = 0;
};

// The print options of Step 3 as the document reads and drives them.
class PrintOptionsInterface {
public:
    virtual ~PrintOptionsInterface() = default;
    // The document that prints (not owned).
    virtual void setDocument(Document *document) = 0;
    // 0 paper, 1 directly onto the disc.
    virtual qint32 destination() const = 0;
    // The chosen printer's name; empty without printers.
    virtual QString printerName() const = 0;
    // The print offsets in points, as stored.
    virtual QPointF offsets() const = 0;
    // On while a calibration print runs.
    virtual bool outline() const = 0;
    // The bleeds in points.
    virtual float bleed() const = 0;
    // The preview of the first position of the shown sheet at the scale,
    // drawn with the panel's bleeds; null without one.
    virtual QImage createObjectImage(qint32 scale) = 0;
    // Re-read the preferred unit and rebuild the number formats.
    virtual void initMeasure() = 0;
    virtual void updateFormatter() = 0;
    // The busy indicator and the information line of the panel.
    virtual void showSpinView() = 0;
    virtual void hideSpinView() = 0;
    virtual void setInfo(const QString &text) = 0;
    // Whether the panel's print buttons may print, and why not.
    virtual void setPrintable(bool printable, const QString &why) = 0;
};

// The view that paper printing prints: the shown sheet with its designs,
// offsets, bleeds and marks.
class PrintingViewInterface {
public:
    virtual ~PrintingViewInterface() = default;
    // Takes the size of the shown product's paper.
    virtual void update() = 0;
    // The system print dialog for the named printer (the default one when
    // empty), full page without margins, the print job named after the
    // document; prints when the user agrees. False when nothing was printed.
    virtual bool runPrintOperation(const QString &printerName, const QString &documentName, QWidget *window) = 0;
};

// The road that prints the shown sheet's first position directly onto a
// disc. Installed by the disc-printing library; without it the disc
// destination ends in the offer to print on paper.
class DiscPrintingInterface {
public:
    virtual ~DiscPrintingInterface() = default;
    // Prints onto a disc with the printer, reading the image, the offsets
    // and the calibration flag from the print options, whose busy
    // indicator and information line it drives. When the disc cannot be
    // printed, an alert on the window says why and offers paper instead,
    // which printOnPaper prints.
    virtual void printOnDisc(PrintOptionsInterface &options, DocElement *content, const QString &printerName,
                             QWidget *window, const std::function<void()> &printOnPaper) = 0;

    static void install(std::shared_ptr<DiscPrintingInterface> road) { slot() = std::move(road); }
    static std::shared_ptr<DiscPrintingInterface> installed() { return slot(); }

private:
    static std::shared_ptr<DiscPrintingInterface> &slot()
    {
        static std::shared_ptr<DiscPrintingInterface> road;
        return road;
    }
};

// The list of design-item thumbnails of Step 3.
class FormatPreviewInterface {
public:
    virtual ~FormatPreviewInterface() = default;
    // The content whose design items are listed (not owned).
    virtual void setDocElement(DocElement *content) = 0;
    // Rebuilds the thumbnails from the content's design items.
    virtual void fillDesignItemsView() = 0;
};

// The Step 3 views of one document window.
struct Step3Views {
    CustomPageViewInterface *page = nullptr;
    FormatPreviewInterface *designItems = nullptr;
    PrintOptionsInterface *printOptions = nullptr;
    PrintingViewInterface *printingView = nullptr;
};

// Makes the Step 3 views of each document window. The printing library
// installs one for the run; until then the windows have none.
class PrintingViewsFactory {
public:
    virtual ~PrintingViewsFactory() = default;
    // Builds the page and the thumbnail list into the Step 3 well, which
    // owns them.
    virtual Step3Views makeStep3Views(QWidget *well) = 0;

    // The installed factory (null uninstalls it).
    static void install(std::shared_ptr<PrintingViewsFactory> factory) { slot() = std::move(factory); }
    static std::shared_ptr<PrintingViewsFactory> installed() { return slot(); }

private:
    static std::shared_ptr<PrintingViewsFactory> &slot()
    {
        static std::shared_ptr<PrintingViewsFactory> factory;
        return factory;
    }
};
