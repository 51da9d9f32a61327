#pragma once

#include "DirectToDiscPrinting.h"
#include "DiscPrintingPrompts.h"
#include "DiscPrintingRequest.h"
#include "EpsonPrinting.h"
#include "PicStub.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPrinter>
#include <QSettings>

#include <dlfcn.h>

#include <gtest/gtest.h>

// Sets the system setting of the disc-printing library path in a private
// folder for the life of the object.
class DiscLibrarySetting {
public:
    explicit DiscLibrarySetting(const QString &path)
    {
        static const QString folder = TestSupport::makeTempDir();
        QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, folder);
        set(path);
    }
    ~DiscLibrarySetting() { set(QString()); }

private:
    static void set(const QString &path)
    {
        QSettings system(QSettings::NativeFormat, QSettings::SystemScope, QCoreApplication::organizationName(),
                         QCoreApplication::applicationName());
        if (path.isNull())
            system.remove(QStringLiteral("DiscPrintingLibraryPath"));
        else
            system.setValue(QStringLiteral("DiscPrintingLibraryPath"), path);
        system.sync();
    }
};

// The stand-in library, configured and watched through a handle of the
// test's own.
class PicStubHandle {
public:
    PicStubHandle()
        : m_handle(::dlopen(PICSTUB_PATH, RTLD_NOW | RTLD_LOCAL))
    {
        if (!m_handle)
            return;
        m_configure = reinterpret_cast<void (*)(const PicStubConfig *)>(::dlsym(m_handle, "PicStub_Configure"));
        m_state = reinterpret_cast<const PicStubState *(*)()>(::dlsym(m_handle, "PicStub_State"));
    }
    ~PicStubHandle()
    {
        if (m_handle)
            ::dlclose(m_handle);
    }
    bool loaded() const { return m_handle && m_configure && m_state; }
    void configure(const PicStubConfig &config) const { m_configure(&config); }
    const PicStubState &state() const { return *m_state(); }
    int64_t calls() const
    {
        int64_t total = 0;
        for (const int64_t count : state().calls)
            total += count;
        return total;
    }

    // One preset named "CD/DVD", a tray page of 4000 x 5600 with the disc
    // centre at (2000, 1500), on paper of 800 x 1120 points.
    static PicStubConfig trayConfig()
    {
        PicStubConfig config{};
        config.presetCount = 1;
        std::snprintf(config.presetNames[0], sizeof config.presetNames[0], "CD/DVD");
        config.printableWidth = 4000;
        config.printableHeight = 5600;
        config.discCentreX = 2000;
        config.discCentreY = 1500;
        config.paperWidth = 800;
        config.paperHeight = 1120;
        return config;
    }

private:
    void *m_handle;
    void (*m_configure)(const PicStubConfig *) = nullptr;
    const PicStubState *(*m_state)() = nullptr;
};

// The binding's function places in the stand-in's call counts.
enum PicStubFunction {
    kCreateInstance = 1,
    kDisposeInstance = 2,
    kPrinterSpecifies = 4,
    kSelectPreset = 5,
    kGetPresetOfIndex = 6,
    kSetPresetOfIndex = 7,
    kSetToDriver = 10,
    kGetPrintSessionData = 11,
    kGetPrintingInfo = 19,
};

// A picture of the size in one colour.
inline QImage plainImage(const QSize &size, const QColor &colour)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

// The disc road with the stand-in library and answered prompts: two
// printers (the system default and the one chosen), the preview a red
// square of 900 x 900, the print written to a PDF file.
class DiscPrintingFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(stub.loaded());
        stub.configure(PicStubHandle::trayConfig());
        EpsonPrinting::setPrinterListSource([] {
            return QList<EpsonPrinting::Printer>{{QStringLiteral("Office_Laser"), true, QStringLiteral("Laser 1")},
                                                 {QStringLiteral("EPSON_XP_970"), false, QStringLiteral("XP-970")}};
        });
        pdfPath = TestSupport::makeTempDir() + QStringLiteral("/disc.pdf");
        DiscPrintingPrompts &prompts = DiscPrintingPrompts::current();
        prompts.offerPaper = [this](QWidget *window, const QString &message, const QString &text) {
            alerts.append({window, message, text});
            return paperAnswer;
        };
        prompts.printDialog = [this](QPrinter *printer, QWidget *) {
            if (printAccepted)
                printer->setOutputFileName(pdfPath);
            return printAccepted;
        };
        request.printer = QStringLiteral("EPSON_XP_970");
        request.preview = [](int scale) {
            return scale == 5 ? plainImage(QSize(900, 900), Qt::red) : QImage();
        };
    }
    void TearDown() override
    {
        EpsonPrinting::setPrinterListSource(nullptr);
        DiscPrintingPrompts::reset();
    }

    struct Alert {
        QWidget *window;
        QString message;
        QString text;
    };

    DirectToDiscPrinting::Outcome run(QWidget *window = nullptr)
    {
        request.window = window;
        return DirectToDiscPrinting::print(window, request, [this] { ++paperPrints; });
    }

    PicStubHandle stub;
    DiscLibrarySetting setting{QStringLiteral(PICSTUB_PATH)};
    DiscPrintingRequest request{nullptr};
    QList<Alert> alerts;
    int paperAnswer = 1;
    int paperPrints = 0;
    bool printAccepted = true;
    QString pdfPath;
};
