#include "ApplicationDelegate.h"
#include "Document.h"
#include "DocumentController.h"
#include "MainMenu.h"
#include "QarUtils.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Tessaly"));
    QApplication::setApplicationName(QStringLiteral("Tessaly Labels Pro"));
    QApplication::setApplicationVersion(QarUtils::getAppVersion());
    // The desktop entry and icon the installation puts in place.
    QGuiApplication::setDesktopFileName(QStringLiteral("tessaly-labels-pro"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("tessaly-labels-pro")));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Designs and prints disc labels and covers."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("documents"), QStringLiteral("Documents (.qvxdvd) to open."),
                                 QStringLiteral("[documents...]"));
    parser.process(app);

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
    return result;
}
