// A document whose frame list names one stored frame many times over: the
// binary property-list format lets every entry of an array refer to one
// object, so a package of a few kilobytes claims a design item of 100,000
// frames. The frame is read once.
#include "DocElementFixture.h"

#include "Compression.h"
#include "FileNodeWriter.h"
#include "PlistValue.h"
#include "QarWrapper.h"
#include "TestSupport.h"

#include <QDir>
#include <QtEndian>

#include <bit>

namespace {
// Writes property lists in the binary format as the format allows and our
// writer never does: each value its own object (with two-byte references
// and four-byte offsets), except that the values of one dictionary key are
// replaced by an object written beforehand.
class SharingPlistWriter {
public:
    qsizetype add(const PlistValue &value)
    {
        QByteArray object;
        switch (value.kind()) {
        case PlistValue::Kind::Null:
            object.append(char(0x00));
            break;
        case PlistValue::Kind::Bool:
            object.append(char(value.toBool() ? 0x09 : 0x08));
            break;
        case PlistValue::Kind::Integer:
            object.append(char(0x13)).append(bigEndian(quint64(value.toInteger())));
            break;
        case PlistValue::Kind::Real:
            object.append(char(0x23)).append(bigEndian(std::bit_cast<quint64>(value.toReal())));
            break;
        case PlistValue::Kind::Date:
            object.append(char(0x33))
                .append(bigEndian(std::bit_cast<quint64>(double(value.toDate().toMSecsSinceEpoch()) / 1000 - 978307200)));
            break;
        case PlistValue::Kind::Data:
            object = marker(0x40, value.toData().size()) + value.toData();
            break;
        case PlistValue::Kind::String: {
            const QString text = value.toString();
            object = marker(0x60, text.size());
            for (const QChar c : text)
                object.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xff));
            break;
        }
        case PlistValue::Kind::Uid:
            object.append(char(0x87)).append(bigEndian(value.toUid()));
            break;
        case PlistValue::Kind::Array: {
            QList<qsizetype> refs;
            for (const PlistValue &item : value.toArray())
                refs.append(add(item));
            object = container(0xa0, refs);
            break;
        }
        case PlistValue::Kind::Dictionary: {
            QList<qsizetype> keys, values;
            for (auto it = value.toDictionary().cbegin(); it != value.toDictionary().cend(); ++it) {
                keys.append(add(PlistValue(it.key())));
                values.append(it.key() == m_sharedKey ? m_shared : add(it.value()));
            }
            object = container(0xd0, keys + values);
            break;
        }
        }
        m_objects.append(object);
        return m_objects.size() - 1;
    }

    // An array naming the object count times.
    qsizetype addRepeated(qsizetype object, qsizetype count)
    {
        m_objects.append(container(0xa0, QList<qsizetype>(count, object)));
        return m_objects.size() - 1;
    }

    // The values of key, in every dictionary added from now on, are object.
    void share(const QString &key, qsizetype object)
    {
        m_sharedKey = key;
        m_shared = object;
    }

    QByteArray bytes(qsizetype top) const
    {
        QByteArray out("bplist00");
        QByteArray offsets;
        for (const QByteArray &object : m_objects) {
            offsets.append(bigEndian(quint32(out.size())));
            out.append(object);
        }
        const quint64 tableOffset = quint64(out.size());
        out.append(offsets);
        out.append(QByteArray(6, '\0')).append(char(4)).append(char(2));
        for (const quint64 field : {quint64(m_objects.size()), quint64(top), tableOffset})
            out.append(bigEndian(field));
        return out;
    }

private:
    template <class T> static QByteArray bigEndian(T value)
    {
        QByteArray bytes(sizeof(T), Qt::Uninitialized);
        qToBigEndian(value, bytes.data());
        return bytes;
    }
    static QByteArray marker(int kind, qsizetype count)
    {
        if (count < 15)
            return QByteArray(1, char(kind | int(count)));
        return QByteArray(1, char(kind | 0x0f)) + char(0x13) + bigEndian(quint64(count));
    }
    static QByteArray container(int kind, const QList<qsizetype> &refs)
    {
        QByteArray object = marker(kind, kind == 0xd0 ? refs.size() / 2 : refs.size());
        for (const qsizetype ref : refs)
            object.append(bigEndian(quint16(ref)));
        return object;
    }

    QList<QByteArray> m_objects;
    QString m_sharedKey;
    qsizetype m_shared = 0;
};

PlistDictionary dictionaryAt(const PlistDictionary &dict, const QString &key)
{
    return dict.value(key).toDictionary();
}
} // namespace

// A design item whose frame list names the head of a text chain 100,000
// times, the rest of the chain missing: a package of a few kilobytes. It
// opens with the frame once, a text frame of its own.
TEST_F(DocElementFixture, AFrameListNamingOneFrameOverAndOverOpens)
{
    constexpr qsizetype kTimes = 100000;
    DesignItem *item = content->addDesignElement(DesignElement::initWithCD().get());
    ASSERT_TRUE(item);
    const double layer = item->getLayerByIndex(0)->getID();
    const auto text = [layer](const QRectF &rect) {
        const auto path = MyBezierPath::bezierPathWithRect(rect);
        BaseFrame::Ptr frame = BaseFrame::frameFromPathByType(path.get(), BaseFrame::Text, 0);
        frame->setLayerID(layer);
        return frame;
    };
    const BaseFrame::Ptr head = text(QRectF(10, 10, 80, 20));
    head->setTextString(QStringLiteral("Side A, track one, and on into the next frame of the chain"));
    const BaseFrame::Ptr next = text(QRectF(10, 40, 80, 20));
    next->setTextLink(head->getTextView(), true);
    item->addFrames({head, next});

    // The head as stored names both frames of its chain; only it is kept.
    const PlistDictionary top = content->getDocumentProperties();
    const PlistDictionary stored = dictionaryAt(top, QStringLiteral("DocElement"));
    const PlistDictionary storedItem = stored.value(QStringLiteral("DI")).toArray().first().toDictionary();
    const PlistValue storedHead = storedItem.value(QStringLiteral("FA")).toArray().first();
    ASSERT_EQ(storedHead.value(QStringLiteral("TL")).toArray().size(), 2);
    SharingPlistWriter writer;
    writer.share(QStringLiteral("FA"), writer.addRepeated(writer.add(storedHead), kTimes));
    const QByteArray plist = writer.bytes(writer.add(top));

    const QString package = QDir(TestSupport::makeTempDir()).filePath(QStringLiteral("Shared.tlp"));
    auto wrapper = QarWrapper::initWithFileWrapper(FileNode::directory());
    ASSERT_TRUE(wrapper->addData(Compression::gzipDeflate(plist), DocElement::kDocEntry));
    ASSERT_TRUE(FileNodeWriter::writeAtomically(*wrapper->getRoot(), package, nullptr));
    EXPECT_LT(QFileInfo(package).size() + QarWrapper::readData(package, DocElement::kDocEntry).size(), 16 * 1024);

    const auto inflated = Compression::gzipInflate(QarWrapper::readData(package, DocElement::kDocEntry));
    ASSERT_TRUE(inflated);
    LogCapture log;
    const DocElement::Ptr read = DocElement::loadDocElementFromData(*inflated);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->getDesignItems().size(), 1);
    const QList<BaseFrame::Ptr> &frames = read->getDesignItemByIndex(0)->getFramesArray();
    ASSERT_EQ(frames.size(), 1);
    const BaseFrame::Ptr &frame = frames.first();
    EXPECT_EQ(frame->getFrameType(), BaseFrame::Text);
    EXPECT_EQ(frame->getID(), head->getID());
    EXPECT_TRUE(frame->isFirstTextView());
    EXPECT_FALSE(frame->getParentFrame());
    EXPECT_EQ(frame->getTextString(), head->getTextString());
    EXPECT_TRUE(log.contains(QStringLiteral("%1 repeats").arg(kTimes - 1)));
}
