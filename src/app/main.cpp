#include "AboutPanel.h"
#include "ApplicationDelegate.h"
#include "ColorPickerServices.h"
#include "Document.h"
#include "DocumentChoosersFactory.h"
#include "DocumentController.h"
#include "HeapSettings.h"
#include "LibraryFactory.h"
#include "MainMenu.h"
#include "CalibrationLink.h"
#include "DiscPrintingRoad.h"
#include "PrintingFactory.h"
#include "PowerTextPanelOpener.h"
#include "PowerTextPickerLink.h"
#include "QarUtils.h"
#include "Step2Panels.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>

int main(int argc, char *argv[])
{
    HeapSettings::apply();
    QApplication::setOrganizationName(QStringLiteral("Tessaly"));
    QApplication::setApplicationName(QStringLiteral("Tessaly Labels Pro"));
    QApplication::setApplicationVersion(QarUtils::getAppVersion());

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Designs and prints disc labels and covers."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("documents"), QStringLiteral("Documents (.qvxdvd) to open."),
                                 QStringLiteral("[documents...]"));
    // The help and the version are printed before the application object
    // exists, so they need no display. Qt's own options are still among the
    // arguments here: errors wait until the application has taken them, and
    // so does --help-all, which lists those options.
    QStringList arguments;
    for (int index = 0; index < argc; ++index)
        arguments.append(QString::fromLocal8Bit(argv[index]));
    parser.parse(arguments);
    if (parser.isSet(version) || parser.isSet(help)) {
        const QCoreApplication console(argc, argv); // names the program in the usage line
        if (parser.isSet(version))
            parser.showVersion();
        parser.showHelp();
    }

    QApplication app(argc, argv);
    // The desktop entry and icon the installation puts in place.
    QGuiApplication::setDesktopFileName(QStringLiteral("tessaly-labels-pro"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("tessaly-labels-pro")));
    parser.process(app);

    // The asset libraries answer the program-wide accessors from the start;
    // the window does not wait for the template library's folders to be read.
    LibraryFactory::install(true);
    // The document windows get their Step 3 views from the printing library.
    PrintingFactory::install();
    DiscPrintingRoad::install();
    CalibrationLink::install();
    // The document hides the one colour picker when it changes step.
    ColorPickerServices::install();
    // The canvas opens the shared Power Text panel.
    PowerTextPanelOpener::install();
    // Its gradient stops take colours from the shared picker.
    PowerTextPickerLink::install();
    DocumentChoosersFactory::install();
    Document::setAboutPanel([](QWidget *window) { AboutPanel::runAbout(window); });
    Step2Panels::install();

    // The delegate, then the documents, each in its own window with the
    // program's menus; the start-up sequence runs once the event loop does.
    ApplicationDelegate delegate;
    const auto documents = std::make_shared<DocumentController>();
    OpenDocumentsInterface::install(documents);
    documents->setWindowSetup([&delegate, &documents](Document &document) {
        MainMenu::install(document.documentWindow(), &delegate, documents.get());
    });
    const int recovered = documents->offerRecovery();
    const bool opened = documents->openDocuments(parser.positionalArguments());
    if (!opened && recovered == 0)
        documents->newDocument();
    delegate.awakeFromNib();
    QMetaObject::invokeMethod(&delegate, &ApplicationDelegate::applicationDidFinishLaunching, Qt::QueuedConnection);
    const int result = app.exec();
    OpenDocumentsInterface::install(nullptr);
    PrintingFactory::uninstall();
    DocumentChoosersFactory::uninstall();
    LibraryFactory::uninstall();
    return result;
}
