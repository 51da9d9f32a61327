#pragma once

#include "BackInfo.h"
#include "GlyphInfo.h"
#include "KeyedCoding.h"
#include "ShadowInfo.h"

#include <QByteArray>
#include <QList>

#include <memory>

class KeyedUnarchiver;

// One saved style of the Power Text panel: a glyph style, a background and a
// shadow. A new one holds each part at its defaults; one decoded from an
// archive that lacks a part holds none for it. Copies hold copies of the
// parts; equality compares the parts (a missing part equals only a missing one).
class PowerTextInfo : public KeyedCoding {
public:
    using Ptr = std::shared_ptr<PowerTextInfo>;

    PowerTextInfo();
    PowerTextInfo(const PowerTextInfo &other);
    PowerTextInfo &operator=(const PowerTextInfo &other);
    Ptr copyWithZone() const { return std::make_shared<PowerTextInfo>(*this); }

    const GlyphInfo::Ptr &gli() const { return _gli; }
    void setGli(GlyphInfo::Ptr gli) { _gli = std::move(gli); }
    const BackInfo::Ptr &bki() const { return _bki; }
    void setBki(BackInfo::Ptr bki) { _bki = std::move(bki); }
    const ShadowInfo::Ptr &shi() const { return _shi; }
    void setShi(ShadowInfo::Ptr shi) { _shi = std::move(shi); }

    bool isEqual(const PowerTextInfo &other) const { return *this == other; }
    bool operator==(const PowerTextInfo &other) const;
    bool operator!=(const PowerTextInfo &other) const { return !(*this == other); }

    // Keyed archive: "glyphInfo", "backInfo", "shadowInfo", each only when present.
    QString archiveClassName() const override;
    void encodeWithCoder(KeyedArchiver &coder) const override;
    static Ptr initWithCoder(const KeyedUnarchiver &coder);

    // The panel's list of saved styles as archive data and back; elements
    // that are not styles are skipped, and damaged data gives an empty list.
    static QByteArray archivedStyles(const QList<Ptr> &styles);
    static QList<Ptr> stylesWithData(const QByteArray &data);

private:
    GlyphInfo::Ptr _gli;
    BackInfo::Ptr _bki;
    ShadowInfo::Ptr _shi;
};
