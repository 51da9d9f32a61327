#pragma once

#include "BaseFrame.h"
#include "Compression.h"
#include "DesignElement.h"
#include "DesignItem.h"
#include "DocElement.h"
#include "Document.h"
#include "DocumentPrompts.h"
#include "MyBezierPath.h"
#include "PlistSerialization.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

// The alerts a test's documents showed, answered with a chosen button; the
// save dialog answered with a chosen path.
struct RecordedPrompts {
    struct Alert {
        QString message, text;
        int buttons;
    };
    QList<Alert> alerts;
    int answer = 1;
    QString savePath;
    QStringList openPaths;

    void install()
    {
        DocumentPrompts &prompts = DocumentPrompts::current();
        prompts.alert = [this](QWidget *, const QString &message, const QString &text, int buttons) {
            alerts.append({message, text, buttons});
            return answer;
        };
        prompts.savePath = [this](QWidget *, const QString &) { return savePath; };
        prompts.openPaths = [this](QWidget *) { return openPaths; };
    }
};

// Puts a disc label on the document's fresh content, selected, with layer 1
// shown and selected; the disc, or null when the catalogue lacks it. With
// step2, the document then shows Step 2.
inline DesignItem *addDiscOnLayer1(Document &document, bool step2 = true)
{
    DocElement *content = document.curDocElement();
    content->initDocElement(QString());
    DesignItem *item = content->addDesignElement(DesignElement::findDesignElementByID(QStringLiteral("CDDisc")).get());
    if (!item)
        return nullptr;
    content->setSelectedDesignItem(item);
    item->setLayerVisibleByIndex(1, true);
    item->setSelectedLayerByIndex(1);
    if (step2)
        document.setStep(Document::kStepEditor);
    return item;
}

class DocumentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Documents closed by earlier tests are gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        prompts.install();
        folder = TestSupport::makeTempDir();
    }
    void TearDown() override { DocumentPrompts::reset(); }

    QString path(const QString &name) const { return QDir(folder).filePath(name); }

    // A document with a disc and a cover, a frame on each, the cover shown.
    static void fill(Document &document)
    {
        DocElement *content = document.curDocElement();
        DesignItem *disc = content->addDesignElement(DesignElement::findDesignElementByID(QStringLiteral("CDDisc")).get());
        DesignItem *cover =
            content->addDesignElement(DesignElement::findDesignElementByID(QStringLiteral("CDCover")).get());
        ASSERT_TRUE(disc && cover);
        for (DesignItem *item : {disc, cover}) {
            const MyBezierPath::Ptr shape = MyBezierPath::bezierPathWithRect(QRectF(20, 20, 60, 40));
            item->addFrame(BaseFrame::frameFromPathByType(shape.get(), BaseFrame::Rectangle, 0));
        }
        content->setSelectedDesignItem(cover);
        document.undoManager()->removeAllActions();
    }

    static PlistDictionary topOf(const Document &document) { return document.writeDictionary(); }

    // A package of a filled document saved under the name (by a document
    // no controller knows), as its canonical path; empty when the save
    // failed.
    QString savedPackage(const QString &name) const
    {
        Document seed;
        fill(seed);
        const QString package = path(name);
        return seed.saveToURL(package, nullptr) ? QFileInfo(package).canonicalFilePath() : QString();
    }

    static void writeFile(const QString &file, const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }

    static QByteArray readFile(const QString &file)
    {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }

    static QByteArray binaryPlist(const PlistValue &value)
    {
        return PlistSerialization::dataFromPropertyList(value, PlistSerialization::Format::Binary);
    }

    RecordedPrompts prompts;
    QString folder;
};
