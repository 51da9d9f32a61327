#pragma once

#include "EpsonPrintingPanel.h"

#include <QPointer>
#include <QWidget>

#include <functional>

// The settings of one disc print as plain values, for a caller without a
// print options panel of its own: the busy indicator and its caption show
// on the document window.
class DiscPrintingRequest : public EpsonPrintingPanel {
public:
    explicit DiscPrintingRequest(QWidget *window);
    ~DiscPrintingRequest() override;

    QPointer<QWidget> window;
    QString printer;
    // The preview of the first label position at a scale; none: no image.
    std::function<QImage(int scale)> preview;
    bool calibrationOutline = false;
    DocElement *content = nullptr;
    QPointF printOffsets;

    QString printerName() const override { return printer; }
    QImage createObjectImage(int scale) const override { return preview ? preview(scale) : QImage(); }
    bool outline() const override { return calibrationOutline; }
    DocElement *docElement() const override { return content; }
    QPointF offsets() const override { return printOffsets; }

    void showSpinView() override;
    void hideSpinView() override;
    void setInfo(const QString &text) override;
    const QString &info() const { return m_info; }

private:
    QString m_info;
    bool m_spinning = false;
};
