/*
 * Tells what kind a frame is: its display name, whether it counts as a shape, text or barcode, and
 * whether such a frame lies somewhere beneath it. The tests read m_frameType, while the names also
 * depend on the picture and on the text, image or barcode type. Searches through sub-frames run on
 * two walkers, anyFrameWhere for yes or no and firstFrameWhere for a frame; both look at the
 * sub-frames before the frame itself.
 */
#include "BaseFrame.h"

namespace {
// The position is the role number less one, so "TITLE LIST" is role 4. convertTypeText and
// convertTextType each carry the length 8 and must change along with the table.
const char *const kTextRoleNames[] = {"MAIN TITLE", "SUB TITLE1", "SUB TITLE2", "TITLE LIST",
                                      "PROLOGUE",   "HISTORY",    "BASIC TEXT", "LIST TEXT"};
// Ordered by role number from 1 as well; getImageTypeName holds the length 10.
const char *const kImageRoleNames[] = {"MAIN1", "MAIN2", "BANNER1", "BANNER2", "SMALL1",
                                       "SMALL2", "LIST1", "LIST2", "LOGO1", "LOGO2"};

QString barcodeFrameName(qint64 symbology)
{
    switch (symbology) {
    case 8:
    case 26:
    case 27:
        return QStringLiteral("CODE128 BARCODE");
    case 28:
        return QStringLiteral("ISMN BARCODE");
    case 25:
        return QStringLiteral("QR CODE BARCODE");
    default:
        return QStringLiteral("Barcode Frame");
    }
}
} // namespace

QString BaseFrame::getFrameTypeName(qint64 mode) const
{
    const bool hasImage = m_imageID != 0;
    // A picture hides the shape: a Rectangle with one is "Image Frame" in mode 1 and named after
    // its image role, such as "LOGO1 IMAGE", in mode 2. Other modes give one general name.
    auto shapeName = [&](const char *name) {
        if (mode == 1)
            return hasImage ? QStringLiteral("Image Frame") : QString::fromLatin1(name);
        if (mode == 2)
            return hasImage ? getImageTypeName(true) : QString::fromLatin1(name);
        return QStringLiteral("Graphics Frame");
    };
    auto textName = [&](const char *name) {
        if (mode == 1)
            return QString::fromLatin1(name);
        if (mode == 2)
            return getTextTypeName();
        return QStringLiteral("Text Frame");
    };
    switch (m_frameType) {
    case Rectangle: return shapeName("Rectangle Frame");
    case RoundRectangle: return shapeName("Round Frame");
    case Oval: return shapeName("Oval Frame");
    case Bezier: return shapeName("Bezier Frame");
    // Kinds answered with a fixed text, such as this one and FreePath, ignore both mode and
    // picture.
    case Line: return QStringLiteral("Line Frame");
    case FreePath: return QStringLiteral("Graphics Frame");
    case Text: return textName("Text Frame");
    case OvalText: return textName("Oval Text Frame");
    case VerticalText: return textName("Vertical Text Frame");
    case PowerText: return QStringLiteral("Power Text Frame");
    case Barcode: {
        if (mode != 1 && mode != 2)
            return QStringLiteral("Barcode Frame");
        return barcodeFrameName(getBarcodeType());
    }
    case Group: return QStringLiteral("Group Frame");
    case Selection: return QStringLiteral("Selected Frame");
    default: return QStringLiteral("None Frame");
    }
}

bool BaseFrame::isBezierFrameType() const
{
    // Relies on the order of the enumerators: a kind added between these two would count as a path
    // shape. isTextFrameType depends on the order in the same way.
    return m_frameType >= Rectangle && m_frameType <= FreePath;
}

bool BaseFrame::isTextFrameType() const
{
    return m_frameType >= Text && m_frameType <= PowerText;
}

// Bit 1 stands for a round rectangle and bit 2 for a Bezier. The bits of all members are joined,
// so a group holding both gives 3.
qint64 BaseFrame::isHasShape() const
{
    qint64 bits = m_frameType == RoundRectangle ? 1 : m_frameType == Bezier ? 2 : 0;
    for (const Ptr &sub : m_sub_frames)
        bits |= sub->isHasShape();
    return bits;
}

// Stops at the first hit. The frame itself is tested too, so a group asked for the type Group says
// yes.
bool BaseFrame::anyFrameWhere(const std::function<bool(const BaseFrame &)> &test) const
{
    for (const Ptr &sub : m_sub_frames) {
        if (sub->anyFrameWhere(test))
            return true;
    }
    return test(*this);
}

bool BaseFrame::isHasFrameType(qint32 type) const
{
    return anyFrameWhere([type](const BaseFrame &frame) { return frame.m_frameType == type; });
}

bool BaseFrame::isHasTextFrame() const
{
    return anyFrameWhere([](const BaseFrame &frame) { return frame.isTextFrameType(); });
}

bool BaseFrame::isHasImageFrame() const
{
    return anyFrameWhere([](const BaseFrame &frame) { return frame.isImageFrameType(); });
}

bool BaseFrame::isHasBarcodeFrame() const
{
    return anyFrameWhere([](const BaseFrame &frame) { return frame.isBarcodeFrameType(); });
}

// The answer is this frame or a direct sub-frame, never a deeper one. For a selection holding a
// group with a text in it, get1TextFrame gives the group; asking that group again gives the text.
BaseFrame *BaseFrame::firstFrameWhere(const std::function<bool(const BaseFrame &)> &test)
{
    // A sub-frame whose own search finds something is answered itself, also
    // when it is a group.
    for (const Ptr &sub : std::as_const(m_sub_frames)) {
        if (sub->firstFrameWhere(test))
            return sub.get();
    }
    return test(*this) ? this : nullptr;
}

BaseFrame *BaseFrame::get1FrameByType(qint32 type)
{
    return firstFrameWhere([type](const BaseFrame &frame) { return frame.m_frameType == type; });
}

BaseFrame *BaseFrame::get1BezierFrame()
{
    return firstFrameWhere([](const BaseFrame &frame) { return frame.isBezierFrameType(); });
}

BaseFrame *BaseFrame::get1TextFrame()
{
    return firstFrameWhere([](const BaseFrame &frame) { return frame.isTextFrameType(); });
}

// Goes by kind alone: the frame found need not hold a picture, and a RoundRectangle qualifies
// although isAcceptImage1 turns it down.
BaseFrame *BaseFrame::get1ImageFrame()
{
    return firstFrameWhere([](const BaseFrame &frame) {
        return frame.isBezierFrameType() && frame.m_frameType != Line;
    });
}

BaseFrame *BaseFrame::get1BarcodeFrame()
{
    return firstFrameWhere([](const BaseFrame &frame) { return frame.isBarcodeFrameType(); });
}

// Not fully reversible: role 12 becomes "CUSTOM TEXT", which convertTextType turns into 0.
QString BaseFrame::convertTypeText(qint64 role)
{
    if (role >= 1 && role <= 8)
        return QString::fromLatin1(kTextRoleNames[role - 1]);
    return QStringLiteral("CUSTOM TEXT");
}

// Upper and lower case are alike: "sub title1" gives 2.
qint64 BaseFrame::convertTextType(const QString &name)
{
    const QString upper = name.toUpper();
    for (int i = 0; i < 8; ++i) {
        if (upper == QLatin1String(kTextRoleNames[i]))
            return i + 1;
    }
    return 0;
}

QString BaseFrame::getImageTypeName(bool longForm) const
{
    const qint64 role = getImageType();
    QString name = role >= 1 && role <= 10 ? QString::fromLatin1(kImageRoleNames[role - 1])
                                           : QStringLiteral("CUSTOM");
    if (longForm)
        name += QStringLiteral(" IMAGE");
    return name;
}
