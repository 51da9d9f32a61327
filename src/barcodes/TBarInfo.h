#pragma once

#include "MyColor.h"
#include "Properties.h"
#include "ShortRect.h"

#include <QByteArray>
#include <QFont>
#include <QString>

#include <memory>
#include <optional>

// Every parameter of one barcode: symbology, data, bar and space widths
// (mils), bar height (inches), human-readable text options, font and colour,
// and the options of QR symbols. A barcode frame owns one; drawing works on
// a copy converted to points.
class TBarInfo : public Properties {
public:
    // Symbology numbers.
    enum : qint64 { Code128 = 8, EAN13 = 11, ISBN = 13, ISSN = 14, QRCode = 25, ISMN = 28 };
    // The most data bytes the linear encoders see.
    static constexpr int MaxDataBytes = 255;

    // The defaults (initEmpty).
    TBarInfo();
    // The parameters of a new barcode frame: sample data and the barcode
    // defaults of the user-defaults store.
    static TBarInfo initWithData();
    // Null unless given a dictionary. The filter is not used.
    static std::shared_ptr<TBarInfo> initWithProperties(const PlistValue &properties,
                                                        PlistDictionary *filter = nullptr);

    void initEmpty();
    // A copy whose byte data is rebuilt from the text and whose rotation is 0.
    TBarInfo copyWithZone() const;

    // Stores the text and rebuilds the byte data: its UTF-8 form, at most
    // 255 bytes. A null text leaves the byte data empty.
    void setData(const QString &text);
    const QByteArray &BarStr() const { return m_BarStr; }

    // Computes BarRect for the current data and font.
    void calcRect();

    PlistDictionary getProperties() const override;
    QString propertiesClassName() const override;

    // Every parameter the same, the derived ones included.
    bool operator==(const TBarInfo &other) const;

    // Accessors.
    const QString &barStr() const { return m_barStr; }
    void setBarStr(const QString &text) { m_barStr = text; }
    const QString &saveStr() const { return m_saveStr; }
    void setSaveStr(const QString &text) { m_saveStr = text; }
    qint64 type() const { return m_type; }
    void setType(qint64 type) { m_type = type; }
    double TextHeight() const { return m_TextHeight; }
    void setTextHeight(double height) { m_TextHeight = height; }
    double barW() const { return m_barW; }
    void setBarW(double width) { m_barW = width; }
    double barH() const { return m_barH; }
    void setBarH(double height) { m_barH = height; }
    double spaceW() const { return m_spaceW; }
    void setSpaceW(double width) { m_spaceW = width; }
    double widthAdjust() const { return m_widthAdjust; }
    void setWidthAdjust(double adjust) { m_widthAdjust = adjust; }
    double chargap() const { return m_chargap; }
    void setChargap(double gap) { m_chargap = gap; }
    double rotate() const { return m_rotate; }
    bool HRT() const { return m_HRT; }
    void setHRT(bool on) { m_HRT = on; }
    bool sSymbol() const { return m_sSymbol; }
    void setSSymbol(bool on) { m_sSymbol = on; }
    bool eSymbol() const { return m_eSymbol; }
    void setESymbol(bool on) { m_eSymbol = on; }
    bool printChChar() const { return m_printChChar; }
    void setPrintChChar(bool on) { m_printChChar = on; }
    bool CheckSymb() const { return m_CheckSymb; }
    void setCheckSymb(bool on) { m_CheckSymb = on; }
    bool bearers() const { return m_bearers; }
    void setBearers(bool on) { m_bearers = on; }
    bool change() const { return m_change; }
    void setChange(bool on) { m_change = on; }
    quint8 attachment() const { return m_attachment; }
    void setAttachment(quint8 row) { m_attachment = row; }
    qint64 isbnFormat() const { return m_isbnFormat; }
    void setIsbnFormat(qint64 row) { m_isbnFormat = row; }
    double textOffset() const { return m_textOffset; }
    void setTextOffset(double offset) { m_textOffset = offset; }
    const ShortRect &BarRect() const { return m_BarRect; }
    void setBarRect(const ShortRect &rect) { m_BarRect = rect; }
    const ShortPoint &pt() const { return m_pt; }
    void setPt(const ShortPoint &point) { m_pt = point; }
    const std::optional<QFont> &font() const { return m_font; }
    void setFont(const std::optional<QFont> &font) { m_font = font; }
    // The font of the human-readable text: the chosen one, else the label
    // font at 12 points.
    QFont textFont() const;
    const MyColor &color() const { return m_color; }
    void setColor(const MyColor &color) { m_color = color; }
    bool useTemplate() const { return m_useTemplate; }
    void setUseTemplate(bool on) { m_useTemplate = on; }
    bool useVCard() const { return m_useVCard; }
    void setUseVCard(bool on) { m_useVCard = on; }
    qint64 templateType() const { return m_templateType; }
    void setTemplateType(qint64 type) { m_templateType = type; }
    qint64 errorLevel() const { return m_errorLevel; }
    void setErrorLevel(qint64 level) { m_errorLevel = level; }

    // Turns widths from mils into points (the correction widens bars and
    // narrows spaces); done on drawing copies only.
    void convertWidthsToPoints();

private:
    QByteArray m_BarStr;
    QString m_barStr;
    QString m_saveStr;
    double m_barH = 1.0;
    double m_barW = 14;
    double m_spaceW = 14;
    double m_chargap = 1.0;
    double m_rotate = 0;
    double m_widthAdjust = -2;
    qint64 m_type = Code128;
    bool m_HRT = true;
    bool m_sSymbol = true;
    bool m_eSymbol = true;
    bool m_printChChar = true;
    bool m_CheckSymb = true;
    bool m_bearers = false;
    bool m_change = true;
    quint8 m_attachment = 1;
    double m_TextHeight = 12;
    qint64 m_isbnFormat = 1;
    double m_textOffset = 0;
    ShortRect m_BarRect;
    ShortPoint m_pt;
    std::optional<QFont> m_font;
    MyColor m_color = MyColor::blackColor();
    bool m_useTemplate = false;
    bool m_useVCard = true;
    qint64 m_templateType = 1;
    qint64 m_errorLevel = 0;
};
