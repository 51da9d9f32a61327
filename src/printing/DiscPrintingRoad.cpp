/*
 * Lets a disc print started from the print options run through the general panel interface. A
 * short-lived adapter forwards each panel call to the options, except that the content and the
 * printer name come from the arguments of the print command.
 */
#include "DiscPrintingRoad.h"

#include "DirectToDiscPrinting.h"
#include "EpsonPrintingPanel.h"

namespace DiscPrintingRoadDetail {
// The Step 3 print options as the disc print reads them.
class OptionsPanel : public EpsonPrintingPanel {
public:
    // Holds the options by reference and the content as a bare pointer, so both must outlive this
    // object; the name is copied.
    OptionsPanel(PrintOptionsInterface &options, DocElement *content, const QString &printer)
        : m_options(options), m_content(content), m_printer(printer)
    {
    }

    QString printerName() const override { return m_printer; }
    QImage createObjectImage(int scale) const override { return m_options.createObjectImage(scale); }
    bool outline() const override { return m_options.outline(); }
    DocElement *docElement() const override { return m_content; }
    QPointF offsets() const override { return m_options.offsets(); }
    void showSpinView() override { m_options.showSpinView(); }
    void hideSpinView() override { m_options.hideSpinView(); }
    void setInfo(const QString &text) override { m_options.setInfo(text); }

private:
    PrintOptionsInterface &m_options;
    DocElement *m_content;
    QString m_printer;
};
} // namespace DiscPrintingRoadDetail

void DiscPrintingRoad::printOnDisc(PrintOptionsInterface &options, DocElement *content, const QString &printerName,
                                   QWidget *window, const std::function<void()> &printOnPaper)
{
    // Can live on the stack, because the print uses it only until the call returns.
    DiscPrintingRoadDetail::OptionsPanel panel(options, content, printerName);
    DirectToDiscPrinting::print(window, panel, printOnPaper);
}

void DiscPrintingRoad::install()
{
    DiscPrintingInterface::install(std::make_shared<DiscPrintingRoad>());
}
