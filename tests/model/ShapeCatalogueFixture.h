#pragma once

#include "DesignElement.h"
#include "TestSupport.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

// Points the resource folder at a catalogue of the test's own (or at the
// program's resources) and drops the loaded catalogue before and after.
class ShapeCatalogueFixture : public ::testing::Test {
protected:
    void TearDown() override
    {
        DesignElement::unloadDesignElements();
        qputenv("TESSALY_RESOURCES", m_previous);
    }

    void SetUp() override { m_previous = qgetenv("TESSALY_RESOURCES"); }

    // A resource folder holding only this DesignElements.xml (none for a
    // null text).
    void useCatalogue(const QByteArray &xml)
    {
        const QString folder = TestSupport::makeTempDir();
        if (!xml.isNull()) {
            QFile file(QDir(folder).filePath(QStringLiteral("DesignElements.xml")));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(xml);
        }
        qputenv("TESSALY_RESOURCES", folder.toUtf8());
        DesignElement::unloadDesignElements();
    }

    void useProgramResources()
    {
        qputenv("TESSALY_RESOURCES", (TestSupport::sourceDir() + QStringLiteral("/resources")).toUtf8());
        DesignElement::unloadDesignElements();
    }

    static QByteArray labels(const char *body)
    {
        return QByteArray("<?xml version=\"1.0\"?><DesignElements>") + body + "</DesignElements>";
    }

private:
    QByteArray m_previous;
};
