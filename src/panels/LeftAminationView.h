#pragma once

#include "AnimationView.h"
#include "LibraryImageTargetInterface.h"
#include "PanelServices.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <functional>

class ApertureImageView;
class BaseFrame;
class BorderColorPalleteButton;
class FillColorPalleteButton;
class ImageTypeAnimationView;
class MenuListButton;
class PhotosImageView;
class QAbstractButton;
class QLabel;
class QLineEdit;
class QParallelAnimationGroup;
class QScrollArea;
class QToolButton;
class ScrollNSImageView;
class iNternetImageView;
class iPhotoImageView;
class iTunesImageView;
struct Notification;

// The Step 2 image panel. Its upper half browses images from seven sources
// (a folder the user chooses, our image library by category, the photo
// album file, the photo library folder, the music artwork, a web search
// and the pictures folder); a click on a thumbnail puts the image into the
// design item on the canvas. Its lower half edits the image frame selected
// on the canvas: fill, fill colour, border colour and width, pin, delete,
// hide, and the opacity the drums' popover posts.
class LeftAminationView : public AnimationView, public ImagesPanelInterface, public LibraryImageTargetInterface {
    Q_OBJECT
public:
    // The image sources, also the tags of their buttons.
    enum Source : int {
        kFolder = 1,
        kLibrary = 2,
        kIPhoto = 3,
        kAperture = 4,
        kITunes = 5,
        kInternet = 6,
        kPhotos = 7,
    };
    static constexpr int kPanelWidth = 352;
    // The category shown when none was chosen before.
    static inline const QString kDefaultCategory = QStringLiteral("Dance");
    static inline const QString kFolderPathKey = QStringLiteral("FolderPath");
    static inline const QString kLibraryCategoryKey = QStringLiteral("LibraryCategory");
    static inline const QString kImportImageModeKey = QStringLiteral("ImportImageMode");
    static inline const QString kInternetImagesKey = QStringLiteral("InternetImages");
    static inline const QString kResignActiveNotification = QStringLiteral("applicationDidResignActiveNotification");

    explicit LeftAminationView(QWidget *parent = nullptr);
    ~LeftAminationView() override;

    // Starts on the library source, listens for the colour, width, opacity
    // and deactivation notifications and enables the sources this machine has.
    void awakeFromNib();

    // ImagesPanelInterface
    void setDocElement(DocElement *content) override { AnimationView::setDocElement(content); }
    void setTemplImageManager(TemplatesManagerInterface *library) override
    {
        AnimationView::setTemplImageManager(library);
    }
    void initValues() override { initImageValues(); }

    // LibraryImageTargetInterface
    bool takesLibraryImages() const override { return opened() && !isanimating(); }
    void setImage(const QImage &image, const QString &path) override;

    // Refreshes the frame buttons from the selection.
    void initImageValues();
    // Loads the shown source when it needs loading.
    void initData();
    // Resets the frame buttons once the panel is closed.
    void closePanel();
    void animate() override;

    // The source buttons' action: shows the source and loads it.
    void changeMode(int mode);
    // Shows the source; the same source again only refreshes the captions.
    void changeModeValue(int mode);
    int mode() const { return _mode; }
    // The caption of the shown source, upper-cased.
    QString sourceTitle() const;
    static QString sourceCaption(int mode);

    // Asks for the folder of the folder source (null sender: the panel
    // slides afterwards).
    void browse(QObject *sender) override;
    // Shows the folder in the folder source.
    void setPath(const QString &path);
    QString getPath() const { return _path; }
    // Opens the library source on the category chosen last ("Dance" when none).
    void loadLibraryImages();
    // The category chooser's choice.
    Q_INVOKABLE void setCategory(const QString &category);
    // The web search of the text (an empty text too).
    void searchInternet(const QString &text);

    // The frame-editing actions.
    void buttonPressedFill();
    // A style change of the selected frames, as one undo step.
    void writeStyle(const QString &actionKey, const std::function<void(BaseFrame &)> &change);
    void pinImage();
    void deleteImage();
    void hideImage();
    void setFillColor(const Notification &note);
    void setFrameBorderColor(const Notification &note);
    void setFrameBorderWidth(const Notification &note);
    void setBackgoundOpacity(const Notification &note);
    void applicationResignActive(const Notification &note);

    // The controls, for the document window and the tests.
    QAbstractButton *sourceButton(int mode) const;
    ScrollNSImageView *grid(int mode) const;
    QAbstractButton *btnFill() const;
    QAbstractButton *btnPin() const;
    QAbstractButton *btnDelete() const;
    QAbstractButton *btnVisible() const;
    FillColorPalleteButton *btnColor() const { return m_btnColor; }
    BorderColorPalleteButton *btnBorderColor() const { return m_btnBorderColor; }
    MenuListButton *btImageType() const { return m_btImageType; }
    ImageTypeAnimationView *btAnimationView() const { return m_btAnimationView; }
    QLineEdit *tfSearch() const { return m_tfSearch; }
    QString typeCaption() const;
    QString titleCaption() const;
    // The load generation of a source (0: never loaded) and the current one.
    qint64 loadGeneration(int mode) const;
    qint64 resignActive() const { return _resignActive; }

protected:
    void animationDidStart() override;
    void animationDidFinish() override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // Keeps the closed category drop-down beneath its button.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    QWidget *buildSourceRow();
    QWidget *buildModeRow();
    QWidget *buildGrids();
    QWidget *buildFrameRow();
    QList<QAbstractButton *> frameButtons() const;
    QList<QWidget *> modeElements(QList<int> *modes) const;
    // The notifications' common checks: posted from this window, with an
    // object, and something selected.
    bool postedHere(const Notification &note) const;
    bool hasSelection() const;
    // Redraw, preview dirty, document dirty.
    void frameChanged();
    void enableSources();

    int _mode = 0;
    QString _path;
    iNternetImageView *internetView = nullptr;
    ScrollNSImageView *imageView = nullptr;
    iPhotoImageView *iPhotoImgView = nullptr;
    PhotosImageView *PhotosImgView = nullptr;
    ApertureImageView *iApertureImgView = nullptr;
    iTunesImageView *iITunesImgView = nullptr;
    ScrollNSImageView *libraryImageView = nullptr;
    QList<QToolButton *> m_sourceButtons;
    QLabel *lblType = nullptr;
    QLabel *lblTitle = nullptr;
    QAbstractButton *btnBrowse = nullptr;
    QWidget *viewInternet = nullptr;
    QLineEdit *m_tfSearch = nullptr;
    ImageTypeAnimationView *m_btAnimationView = nullptr;
    MenuListButton *m_btImageType = nullptr;
    QToolButton *m_btnDelete = nullptr;
    QToolButton *m_btnPin = nullptr;
    QToolButton *m_btnFill = nullptr;
    QToolButton *m_btnVisible = nullptr;
    FillColorPalleteButton *m_btnColor = nullptr;
    BorderColorPalleteButton *m_btnBorderColor = nullptr;
    QWidget *m_frameRow = nullptr;
    QPointer<QParallelAnimationGroup> m_fade;
    qint64 _inited_internetView = 0;
    qint64 _inited_imageView = 0;
    qint64 _inited_PhotosImgView = 0;
    qint64 _inited_iPhotoImgView = 0;
    qint64 _inited_iApertureImgView = 0;
    qint64 _inited_iITunesImgView = 0;
    qint64 _inited_libraryImageView = 0;
    qint64 _resignActive = 0;
};
