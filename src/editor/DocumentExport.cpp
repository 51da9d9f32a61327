// Export, save as template and the about panel: the document commands that
// write the design somewhere else than the document package.
#include "Document.h"

#include "DesignElement.h"
#include "DesignItem.h"
#include "DocumentPrompts.h"
#include "ExportAccessoryView.h"
#include "ExportFormat.h"
#include "GraphicsContext.h"
#include "GraphicsContextScope.h"
#include "ImageCodec.h"
#include "LayerItem.h"
#include "LibraryServices.h"
#include "MyImage.h"
#include "MyWindow.h"
#include "PlistSerialization.h"
#include "QarUtils.h"
#include "ToolServices.h"
#include "UndoRegistrationOff.h"
#include "UserDefaults.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QSaveFile>

namespace DocumentExportNames {
// The file name offered by the export panel when none has been typed.
const QString kUntitled = QStringLiteral("Untitled");
// The category that saved templates go into; saveAsTemplate also compares it with the document's
// category to decide whether Step 1 must be filled again.
const QString kMyCoverDesign = QStringLiteral("My Cover Design");
const QString kTemplateType = QStringLiteral("doc");

// One about panel for the whole program, empty until setAboutPanel fills it. Being a local static,
// it is made on first use and so does not depend on the order in which static objects are
// initialized.
std::function<void(QWidget *)> &aboutPanel()
{
    static std::function<void(QWidget *)> show;
    return show;
}

// Shows the Background layer alone while it lives; then the layer selected
// before is selected again and every layer shown as before. No step of it
// reaches the undo history.
class BackgroundOnlyScope {
public:
    // With the switch off the item is kept as null, and then neither the constructor nor the
    // destructor touches a layer or the undo history.
    BackgroundOnlyScope(DesignItem *item, UndoManager *undo, bool on)
        : m_item(on ? item : nullptr)
        , m_undoOff(m_item ? undo : nullptr)
    {
        if (!m_item)
            return;
        // The visibilities are noted before the Background layer is selected, since that step
        // changes which layers show.
        for (const LayerItem::Ptr &layer : m_item->getLayersArray())
            m_visible.append(layer->isVisible());
        m_item->selectBackgroundLayer(true);
    }
    // The body runs before the members are destroyed, so undo registration is still off while the
    // layers are put back.
    ~BackgroundOnlyScope()
    {
        if (!m_item)
            return;
        // Comes before the saved visibilities are written, so that these have the last word on
        // which layers show.
        m_item->unselectBackgroundLayer();
        const QList<LayerItem::Ptr> &layers = m_item->getLayersArray();
        // Flags match layers by position; both limits keep the loop inside the shorter list should
        // the number of layers have changed.
        for (qsizetype i = 0; i < layers.size() && i < m_visible.size(); ++i)
            layers.at(i)->setVisible(m_visible.at(i));
        m_item->layerVisibilityChanged();
    }
    // A copy would restore the layers a second time, when it went out of scope itself.
    BackgroundOnlyScope(const BackgroundOnlyScope &) = delete;
    BackgroundOnlyScope &operator=(const BackgroundOnlyScope &) = delete;

private:
    // Must stay declared before m_undoOff: members are initialized in the order of declaration,
    // and m_undoOff's initial value depends on this one.
    DesignItem *m_item;
    UndoRegistrationOff m_undoOff;
    QList<bool> m_visible;
};
} // namespace DocumentExportNames

using namespace DocumentExportNames;

void Document::setAboutPanel(std::function<void(QWidget *window)> show)
{
    aboutPanel() = std::move(show);
}

void Document::runAbout(QAction *)
{
    // Needs both a document window and an installed panel; calling an empty std::function would
    // throw.
    if (MyWindow *window = documentWindow(); window && aboutPanel())
        aboutPanel()(window);
}

// ---- export

void Document::initExportFormats()
{
    // Gives null when no panel is up, since saveAsPDF sets the outlet only while its dialog runs.
    auto *accessory = qobject_cast<ExportAccessoryView *>(exportObjectOutlet);
    if (!accessory)
        return;
    QComboBox *popup = accessory->formatPopup();
    // Clearing and filling the list changes its current index, which would otherwise be signalled
    // as if the user had picked a format.
    const QSignalBlocker quiet(popup);
    popup->clear();
    // Each entry carries its tag as item data, so later code reads the format from currentData and
    // does not depend on the row.
    for (qint64 tag = 0; tag < ExportFormat::kCount; ++tag)
        popup->addItem(ExportFormat::title(tag), tag);
    popup->setCurrentIndex(0);
}

// Makes the panel's filter, default suffix and file name agree with one format. Called once while
// the panel is being set up and again for each format the user picks.
void Document::setExportTypeTo(QFileDialog *panel, qint64 type)
{
    if (!panel)
        return;
    const QString extension = ExportFormat::extension(type);
    panel->setNameFilter(QStringLiteral("%1 (*.%2)").arg(ExportFormat::title(type), extension));
    panel->setDefaultSuffix(extension);
    // The name typed so far keeps its stem and takes the new extension.
    const QLineEdit *field = panel->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    // The field belongs to Qt's own dialog, one reason the native one is switched off. If it is
    // not found, the name counts as empty and becomes kUntitled.
    QString name = field ? field->text().trimmed() : QString();
    // Only a known export extension is cut, and only from the last dot: where pdf is one,
    // “Disc.v2.pdf” keeps “Disc.v2”. A name ending in some other suffix stays whole and gets the
    // new extension added.
    if (ExportFormat::hasExportExtension(name))
        name = name.left(name.lastIndexOf(QLatin1Char('.')));
    if (name.isEmpty())
        name = kUntitled;
    panel->selectFile(name + QLatin1Char('.') + extension);
}

void Document::setExportType(QComboBox *sender)
{
    if (!sender)
        return;
    // The popup sits inside the file dialog, so its window is the panel to update; a popup placed
    // elsewhere changes nothing.
    if (auto *panel = qobject_cast<QFileDialog *>(sender->window()))
        setExportTypeTo(panel, sender->currentData().toLongLong());
}

// Handles every export format, not PDF alone: it shows the panel, remembers the chosen format and
// hands the path to createPDFFile or createImageFile.
void Document::saveAsPDF(QAction *)
{
    DesignItem *item = curDesignItem();
    if (!item)
        return;
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    // The format is remembered by its title, not its tag, which is why it is looked up by text
    // below.
    QString remembered = defaults.stringForKey(kExportFormatKey);
    if (remembered.isEmpty())
        remembered = ExportFormat::title(ExportFormat::kPdf);

    QFileDialog panel(m_window.get(), tr("Export"));
    // The platform's own dialogs take no added controls.
    panel.setOption(QFileDialog::DontUseNativeDialog);
    panel.setAcceptMode(QFileDialog::AcceptSave);
    panel.setFileMode(QFileDialog::AnyFile);
    // A document that has never been saved has no folder of its own, so the panel starts in the
    // home folder.
    const QString folder = fileName().isEmpty() ? QDir::homePath() : QFileInfo(fileName()).absolutePath();
    panel.setDirectory(folder);
    auto *accessory = new ExportAccessoryView(&panel);
    // Adds the extra controls as a new last row across all columns of the dialog's grid.
    if (auto *grid = qobject_cast<QGridLayout *>(panel.layout()))
        grid->addWidget(accessory, grid->rowCount(), 0, 1, grid->columnCount());
    exportObjectOutlet = accessory;
    initExportFormats();
    panel.selectFile(kUntitled);
    QComboBox *popup = accessory->formatPopup();
    // findText gives -1 for a title no longer in the list; max turns that into row 0, the first
    // format.
    popup->setCurrentIndex(std::max(0, popup->findText(remembered)));
    // Connected after the remembered format is set, so the signal stands for the user's choices
    // only. The first format is applied by the direct call below, which also covers the case where
    // the index did not change.
    connect(popup, &QComboBox::currentIndexChanged, this, [this, popup] { setExportType(popup); });
    setExportTypeTo(&panel, popup->currentData().toLongLong());

    // With no export prompt installed this counts as a cancelled panel.
    const bool chosen = DocumentPrompts::current().exportPanel && DocumentPrompts::current().exportPanel(&panel);
    // The accessory is a child of the local panel and dies with it, so the outlet must not outlast
    // this method.
    exportObjectOutlet = nullptr;
    const QString path = chosen ? panel.selectedFiles().value(0) : QString();
    if (path.isEmpty())
        return;

    const QString format = ExportFormat::title(popup->currentData().toLongLong());
    defaults.registerDefaults({{kExportFormatKey, PlistValue(format)}});
    defaults.synchronize();

    bool written = false;
    {
        // The inner block ends the scope before any alert appears, so the layers are already back
        // as they were.
        const BackgroundOnlyScope background(item, undoManager(), accessory->backgroundOnly()->isChecked());
        written = format == ExportFormat::title(ExportFormat::kPdf) ? createPDFFile(path) : createImageFile(path, format);
    }
    if (!written)
        showError(tr("The design could not be exported as “%1”.").arg(QFileInfo(path).fileName()),
                  tr("Check that the folder exists, that you may write in it and that the disk has room."));
}

bool Document::createPDFFile(const QString &path)
{
    DesignItem *item = curDesignItem();
    const DesignElement *shape = item ? item->getDesignElement() : nullptr;
    if (!shape || path.isEmpty())
        return false;
    const QRectF box = QarUtils::scaleRect(shape->getFrame(), 1);
    // An empty frame would give a page without area.
    if (box.isEmpty())
        return false;
    // Written beside the path and renamed into place when whole.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    {
        // The writer and painter live in this block only, so both have finished with the file
        // before it is flushed and committed.
        QPdfWriter writer(&file);
        // A print's resolution, at which pictures made into bitmaps on the
        // way (PDF clip art, shadows) are drawn as a print draws them.
        writer.setResolution(GraphicsContext::kPrintResolution);
        writer.setCreator(QStringLiteral("Tessaly Labels Pro"));
        writer.setTitle(displayName());
        // ExactMatch keeps the label's own measure in points instead of a standard paper size that
        // is close to it.
        writer.setPageLayout(QPageLayout(QPageSize(box.size(), QPageSize::Point, QString(), QPageSize::ExactMatch),
                                         QPageLayout::Portrait, QMarginsF()));
        QPainter painter(&writer);
        if (!painter.isActive()) {
            file.cancelWriting();
            return false;
        }
        // There are 72 points to an inch, so drawing can go on in points: at a resolution of 720,
        // for example, one point would cover 10 dots.
        const qreal dotsPerPoint = GraphicsContext::kPrintResolution / 72.0;
        painter.scale(dotsPerPoint, dotsPerPoint);
        // Follows the scaling, so it is measured in points: a box starting at (10, 5) lands on the
        // page's corner.
        painter.translate(-box.topLeft());
        GraphicsContext context(&painter, true, GraphicsContext::Target::Print);
        GraphicsContextScope scope(&context);
        painter.save();
        item->drawFramesForPrint(true, 1, 0);
        painter.restore();
        painter.end();
    }
    // A write cut short shows when the data is flushed.
    if (!file.flush()) {
        file.cancelWriting();
        return false;
    }
    // Only this step puts the new file at the path. Every earlier failure leaves a file already
    // there as it was.
    return file.commit();
}

bool Document::createImageFile(const QString &path, const QString &type)
{
    DesignItem *item = curDesignItem();
    if (!item || path.isEmpty())
        return false;
    // Four times the label's size, which prints at the label's size at 288
    // pixels an inch, or less for a label too large for that many pixels:
    // the file says at what resolution.
    constexpr float kScale = 4;
    std::shared_ptr<MyImage> image = item->createPreviewMyImageScale(0, true, kScale, false);
    if (!image || !image->isValid())
        return false;
    // The bitmap alone holds its pixels from here.
    QImage picture = image->image();
    image.reset();
    const DesignElement *shape = item->getDesignElement();
    // The picture includes the bleed on both sides, so the width in points must too, or the
    // resolution would come out too high.
    const double width = (shape ? shape->getFrame().width() : 0) + 2 * double(item->getPrintBleeds());
    // Pixels per point times 72. A label 340 wide with a bleed of 10 is 360 across: 1440 pixels
    // give 288, while a picture held to 1080 pixels gives 216. Without a usable width the full 288
    // is assumed.
    const double dpi = width > 0 ? std::min(72.0 * kScale, 72.0 * picture.width() / width) : 72.0 * kScale;
    return ImageCodec::encodeToFile(std::move(picture), ExportFormat::imageFormat(type), dpi, path);
}

// ---- save as template

void Document::saveAsTemplate(QAction *)
{
    // A cancelled prompt, an empty name and a missing prompt all end the command without a
    // message.
    const QString name = DocumentPrompts::current().templateName ? DocumentPrompts::current().templateName(m_window.get())
                                                                 : QString();
    if (name.isEmpty())
        return;
    const QByteArray data =
        PlistSerialization::dataFromPropertyList(PlistValue(writeDictionary()), PlistSerialization::Format::Binary);
    // Every preview of a template is named by its label shape's identifier.
    QStringList shapes;
    // Items that are null or have no label shape are skipped, so this list can be shorter than the
    // list of design items.
    for (const auto &item : _docElement->getDesignItems())
        if (const DesignElement *shape = item ? item->getDesignElement() : nullptr)
            shapes.append(shape->getID());
    const std::shared_ptr<TemplateSavingInterface> saving = TemplateSavingInterface::installed();
    // The text shown if the library is absent; addUserTemplate gets its address and can put its
    // own reason there.
    QString error = tr("The template library is not available.");
    const QString package =
        saving && !data.isEmpty() ? saving->addUserTemplate(data, name, shapes, kMyCoverDesign, &error) : QString();
    if (package.isEmpty()) {
        showError(tr("The template “%1” could not be saved.").arg(name), error);
        return;
    }
    // The template manager reads the library again before Step 1 is refilled, so that the list can
    // include the new template.
    if (const std::shared_ptr<ToolServices> services = ToolServices::installed(); services && _templManager)
        services->readTemplates(_templManager.get());
    // Another category's list does not hold the new template and needs no refresh.
    if (_docElement->getDocName(DocElement::kCategoryName) == kMyCoverDesign)
        updateStep1();
}
