// Draws the label-type images of the Step 3 information line into
// resources/Buttons: "<type>-icon" for each of the 40 label types, made
// from the shape icons of resources/ShapeIcons at 24 x 24 points, and
// "Elementt-icon" (light and dark), shown when the type has no image. Run
// it again after a change of the shape icons (from the project folder):
//
//   g++ -std=c++20 -fPIC scripts/draw-step3-icons.cpp -o /tmp/draw-step3-icons
//       $(pkg-config --cflags --libs Qt6Gui)
//   QT_QPA_PLATFORM=offscreen /tmp/draw-step3-icons resources

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>
#include <utility>

namespace {
constexpr int kSide = 24;

// Label type, shape icon.
const std::pair<const char *, const char *> kTypes[] = {
    {"CDDisc", "CD_DVD_Labels_or_Disk"},
    {"CDCover", "CD_Cover"},
    {"CDTrayInsert", "CD_Tray_Insert"},
    {"CDBooklet", "CD_Booklet"},
    {"CDSlimCaseInsert", "CD_Slim_Case_Insert"},
    {"CDSpine", "CD_Spine"},
    {"CDMini", "CD_Mini"},
    {"CDCore", "CD_Core"},
    {"SuperJewelBoxCDBooklet", "SJB_CD_Booklet"},
    {"SuperJewelBoxCDTrayInsertInside", "SJB_CD_Tray_Inside"},
    {"SuperJewelBoxCDTrayInsertOutside", "SJB_CD_Tray_Outside"},
    {"DVDCover", "DVD_Cover"},
    {"DVDBooklet", "DVD_Booklet"},
    {"DVDInsert", "DVD_Insert"},
    {"DVDSlimCover", "DVD_Slim_Cover"},
    {"SuperJewelBoxDVDBooklet", "SJB_DVD_Booklet"},
    {"SuperJewelBoxDVDTrayInsertInside", "SJB_DVD_Tray_Inside"},
    {"SuperJewelBoxDVDTrayInsertOutside", "SJB_DVD_Tray_Outside"},
    {"Blu-RayCover", "BluRay_Cover"},
    {"Blu-RayInsert", "BluRay_Insert"},
    {"Blu-RayBooklet", "BluRay_Booklet"},
    {"LightScribeFull", "LightScribe_Full"},
    {"LightScribeContent", "LightScribe_Content"},
    {"LightScribeTitle", "LightScribe_Title"},
    {"LabelFlashFull", "LabelFlash_Full"},
    {"DiscT@2", "DiscT2"},
    {"Label", "Label"},
    {"CDDVDEnvelope", "CD_DVD_Envelope"},
    {"CDBusinessCard", "CD_Business_Card"},
    {"VHSSpine", "VHS_Spine"},
    {"VHSWrap", "VHS_Wrap"},
    {"VHSFace", "VHS_Face"},
    {"PappaVinylCD", "Pappa_Vinyl_CD"},
    {"PappaSuperCD", "Pappa_Super_CD"},
    {"PappaPartialShort", "Pappa_Partial_Short"},
    {"PappaPartialMedium", "Pappa_Partial_Medium"},
    {"PappaPartialLong", "Pappa_Partial_Long"},
    {"PappaFullShort", "Pappa_Full_Short"},
    {"PappaFullLong", "Pappa_Full_Long"},
    {"None", nullptr},
};

bool save(const QImage &image, const QDir &out, const QString &name)
{
    if (image.save(out.filePath(name + ".png")))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(name));
    return false;
}

// A shape icon at the side in pixels.
QImage scaled(const QImage &icon, int side)
{
    return icon.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// The image of a label without a known type: a sheet with a dashed label.
QImage generic(int scale, bool dark)
{
    QImage image(QSize(kSide, kSide) * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    const QColor sheet = dark ? QColor(0x4a, 0x4a, 0x52) : QColor(0xfa, 0xfa, 0xfa);
    const QColor edge = dark ? QColor(0xb8, 0xb8, 0xc0) : QColor(0x70, 0x70, 0x78);
    painter.setPen(QPen(edge, 1));
    painter.setBrush(sheet);
    painter.drawRoundedRect(QRectF(4.5, 2.5, 15, 19), 1.5, 1.5);
    QPen dash(QColor(0xf0, 0x8a, 0x24), 1);
    dash.setDashPattern({2, 1.5});
    painter.setPen(dash);
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(7.5, 6.5, 9, 11), 1, 1);
    return image;
}
} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s RESOURCES\n", argv[0]);
        return 2;
    }
    const QDir resources(QString::fromLocal8Bit(argv[1]));
    const QDir shapes(resources.filePath("ShapeIcons"));
    const QDir out(resources.filePath("Buttons"));
    bool ok = true;
    for (const auto &[type, icon] : kTypes) {
        const QString name = QString::fromLatin1(type) + "-icon";
        if (!icon) {
            ok = ok && save(generic(1, false), out, name) && save(generic(2, false), out, name + "@2x") &&
                 save(generic(1, true), out, name + "_dark") && save(generic(2, true), out, name + "_dark@2x");
            continue;
        }
        const QImage big(shapes.filePath(QString::fromLatin1(icon) + "@2x.png"));
        if (big.isNull()) {
            std::fprintf(stderr, "missing shape icon %s\n", icon);
            return 1;
        }
        ok = ok && save(scaled(big, kSide), out, name) && save(scaled(big, 2 * kSide), out, name + "@2x");
    }
    ok = ok && save(generic(1, false), out, "Elementt-icon") && save(generic(2, false), out, "Elementt-icon@2x") &&
         save(generic(1, true), out, "Elementt-icon_dark") && save(generic(2, true), out, "Elementt-icon_dark@2x");
    return ok ? 0 : 1;
}
