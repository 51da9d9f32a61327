#pragma once

#include <QByteArray>
#include <QCursor>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

class GradientColor;
class MyAffineTransform;
class MyBezierPath;
class MyColor;
class QDoubleSpinBox;
class QWidget;

// The program's class-level utilities. Each group of operations lives in its
// own source file (QarUtils*.cpp); the lower layers' plain functions that some
// of them forward to stay usable on their own.
class QarUtils {
public:
    QarUtils() = delete;

    // Version of the program.
    static qint64 getAppVersionNum();
    static QString getAppVersion();

    // The user's folders and the program's own description.
    static QString getHomeFolder();
    static QString getHomePreferencesFolder();
    static QString getAppSupportFolder();
    static QString getAppName();
    static QString getAppIdentifier();

    // Files and folders. Failures show only in the results.
    static bool isFileExist(const QString &path);
    static bool isFolderExist(const QString &path);
    static bool createFolder(const QString &folderPath, const QString &folderName);
    static bool createFolderForFilePath(const QString &filePath);
    static QString getFileExtFromPath(const QString &path);
    static QString getNotExistFileName(const QString &path);
    static void deleteFile(const QString &path);
    static void hideFileExtension(const QString &path);
    static int existDirectoryFiles(const QString &folderPath, const QString &ext, bool first);
    static QStringList scanDirectoryFilesExt(const QString &folderPath, const QString &ext);
    static QStringList scanDirectoryFiles(const QString &folderPath);
    static QList<QUrl> scanURLIgnoringExtras(const QUrl &location, QList<QUrl> *urlList = nullptr);
    // The names (without extension) of the folder's entries, not recursive:
    // every entry, or with a list only those whose extension is in it (case
    // ignored), so an empty list gives none.
    static QStringList scanFolderFilesByExt(const QString &folderPath);
    static QStringList scanFolderFilesByExt(const QString &folderPath, const std::optional<QStringList> &aext);

    // Paths inside the program's resources.
    static QString getBandleResoursePath(const QString &folder, const QString &name, const QString &ext);
    static QString pathToBandleResoursePath(const QString &path);
    static bool isPathIsBandleResoursePath(const QString &path);
    static QString fullPathFromRelativePath(const QString &path, bool *isBundle);

    // A new identifier for a frame, layer, design item or image: the time in
    // seconds since 1970, never the same as the one handed out before.
    static double tickCount();

    // Packages: one entry of the package at a path, read without keeping a
    // package object; null when the package or the entry is missing.
    static QByteArray readDataFromWraperByKey(const QString &path, const QString &key);

    // ---------------------------------------------------------------------
    // Drawing and geometry (QarUtilsDrawing.cpp, QarUtilsGeometry.cpp,
    // QarUtilsCursor.cpp, QarUtilsAppearance.cpp, QarUtilsFormat.cpp).
    //
    // Drawing goes into the current graphics context (nothing happens when
    // there is none) and keeps no state of its own. Zoom is the view's
    // magnification: widths and dashes are divided by it so that guides keep
    // their size on screen; a zoom that is not above 0 counts as 1.

    // Short texts in the bold system font of the size. With a width other
    // than -1 the text is shortened with ".." until it fits in width - 10
    // and centred in a box of that width starting 5 points left of pos.
    // The point is the text's lower left corner (upper left in a flipped
    // view).
    static void drawStringSizeColorWidth(const QString &text, QPointF pos, float size, const MyColor &color,
                                         int width);
    static void drawStringSizeColor(const QString &text, QPointF pos, float size, const MyColor &color);
    static void drawStringSize(const QString &text, QPointF pos, float size);
    // The text as drawStringSizeColorWidth shows it: shortened by dropping
    // three characters and appending ".." each round while wider than
    // width - 10; a text of fewer than three characters is left as it is.
    static QString fitStringToWidth(const QString &text, float size, int width);
    // A copy of the text with the first occurrence of what replaced.
    static QString replaceString(const QString &text, const QString &what, const QString &with);

    // Coded dash pattern D * 100 + G: dashes of D and gaps of G tenths of a
    // point, each divided by the zoom; 0 or less keeps the path's own dash,
    // a gap of 0 strokes solid. The line width is the smaller of width and
    // width / zoom. The path's width and dash are changed.
    static void drawPathPatternLine(MyBezierPath *path, float width, const MyColor &color, qint64 pattern,
                                    float zoom);
    static void drawPatternLine(QPointF sPt, QPointF ePt, float width, const MyColor &color, qint64 pattern,
                                float zoom);
    // A row of the dash table (CDashArray) scaled by the line width; below 1
    // solid, past the table's end the path's own dash.
    static void drawStroke(MyBezierPath *path, float width, const MyColor &color, qint64 pattern, float zoom);
    // Solid, with the line width width / zoom.
    static void drawPathLine(MyBezierPath *path, float width, const MyColor &color, float zoom);
    // Fill the path's area with the stops (stops without a colour are
    // skipped). The linear gradient runs across the path's bounds at the
    // angle (degrees, counter-clockwise from the x axis); the radial one
    // starts at a point given relative to the bounds (-1 to 1 each way, 0
    // the middle) and ends on a circle around the bounds.
    static void drawLinerGradient(const MyBezierPath *path, const QList<GradientColor> &colors, float angle);
    static void drawRadialGradient(const MyBezierPath *path, const QList<GradientColor> &colors,
                                   QPointF relativeCenterPosition);
    // The current context's shadow: black at the opacity (0.3 for
    // createShadow), offset by distance at the angle in degrees, blur 8.
    // It lasts until the caller restores the graphics state.
    static void createShadow(float angle, float distance);
    static void createShadowAlpha(float angle, float distance, float alpha);

    // Cursors from an image of the resource folder ("name" or
    // "name.type"; without a type PNG, TIFF and JPEG are tried), with the hot
    // spot in the image's pixels from its top left. The rotated cursor turns
    // the image counter-clockwise by the angle in degrees about its centre,
    // inside an image large enough for all of its corners; the hot spot
    // follows. Null when the image cannot be loaded.
    static std::optional<QCursor> getImageCursor(const QString &name, int x, int y);
    static std::optional<QCursor> getRotatedImageCursor(const QString &name, int x, int y, float angle);
    // The picture and hot spot of the rotated cursor; a null image when the
    // image cannot be loaded.
    static QImage rotatedCursorImage(const QString &name, int x, int y, float angle, QPoint *hotSpot);

    // Appearance and input.
    // True when the application palette's window colour is darker than its
    // text colour.
    static bool isDarkMode();
    // The mouse position in global screen coordinates (y down).
    static QPointF getScreenMouseLocation();
    // The mouse position in the view's own coordinates. Built with the
    // widgets (core_ui).
    static QPointF getViewMouseLocation(const QWidget *view);
    // The ModifierFlags bits of the keys held now.
    static quint32 getModifierFlags();
    // Shift (Control) held; alone: and none of Shift, Control, Option and
    // Command besides. The forms with flags test the given ModifierFlags.
    static bool isShiftPressed(bool alone);
    static bool isControlPressed(bool alone);
    static bool isShiftPressed(bool alone, quint32 flags);
    static bool isControlPressed(bool alone, quint32 flags);

    // Geometry.
    static QRectF scaleRect(const QRectF &rect, float scale);
    static QRectF centerRectInRect(const QRectF &rect, const QRectF &dest);
    // Fits inside dest with its proportions, centred; dest when rect has no
    // area.
    static QRectF scaleRectToRect(const QRectF &rect, const QRectF &dest);
    // Mode 1 covers dest, mode 3 fits inside it (proportions kept), modes 2
    // and 4 become dest; other modes keep the size. Centred in dest.
    static QRectF fitRectToRect(const QRectF &rect, const QRectF &dest, int fit);
    // Scaled up to cover dest when narrower or lower than it, then centred.
    static QRectF centerRectInRectProportion(const QRectF &rect, const QRectF &dest);
    // The square around srcR's centre whose half side is point's larger
    // distance from it along an axis.
    static QRectF createRightRectFromPointInRect(QPointF point, const QRectF &srcR);
    static QRectF rotateRect(const QRectF &rect);
    // Both distances between pt and the transformed dpt are below dist.
    static bool testPointDistance(QPointF pt, QPointF dpt, const MyAffineTransform *transform, float dist);
    // Snaps an edge (or, with isCenter, the centre) of rect on one axis to
    // posXY when nearer than delta. The candidates are tried low edge, high
    // edge, centre; only one strictly nearer than the best so far wins, and
    // then delta, newPosXY (the candidate), offsetXY (candidate - posXY) and
    // the snap line's extent minXY..maxXY on the other axis are written.
    // Run over several rectangles, the nearest wins. True when one won.
    static bool isSnapRect(const QRectF &rect, bool isCenter, bool isX, float posXY, float &delta, float &newPosXY,
                           float &minXY, float &maxXY, float &offsetXY);

    // Numbers.
    // The positive;zero;negative number format of an entry field of the type
    // for the unit ("pt" when null); none for types 2, 3 and unknown types.
    static std::optional<QString> getEditFormat(int type, const QString &unit);
    // Gives the entry field the format of the type for the unit: its
    // decimals, thousands separators and the unit after the number. Types
    // without a format leave the field as it is. Built with the widgets
    // (core_ui).
    static void setEditFormat(QDoubleSpinBox *field, int type, const QString &unit);
    // True when the array holds exactly the number; false for no array.
    static bool isArrayExistDoubleNumber(const QList<double> *array, double number);
    // The value reduced below the bound in magnitude, keeping its sign. A
    // bound that is not above 0 leaves the value as it is; an infinite or
    // undefined value gives 0.
    static float fmod(float value, float max);
};
