/*
 * Tests saving a document as a template, from the name the user gives to the package on disk, its
 * library entry and its drawn previews. The fixture installs a template library over private
 * resources, answers the name prompt from a queue, records alerts and fills the document with a
 * disc and a cover in red. Each test queues names, calls saveAsTemplate() once for each of them
 * and then looks into the user's template folder. A test that looks a saved package up in the
 * library reads the library again first.
 */
#include "BaseFrame.h"
#include "DesignElement.h"
#include "DesignItem.h"
#include "DocElement.h"
#include "Document.h"
#include "DocumentPrompts.h"
#include "GlobalFun.h"
#include "LibraryFactory.h"
#include "LibraryFixture.h"
#include "LibraryNames.h"
#include "MyBezierPath.h"
#include "MyColor.h"
#include "MyImage.h"
#include "OneTemplate.h"
#include "TemplatesManager.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace LibraryFixture;

namespace {

const QColor kSaveRed(220, 30, 30);

class SaveAsTemplate : public ::testing::Test {
protected:
    void SetUp() override
    {
        freshDataFolder();
        LibraryFactory::install();
        // The manager is asked for after install(). If the cast fails, the set-up ends here;
        // googletest then skips the test body but still runs TearDown().
        library = std::dynamic_pointer_cast<TemplatesManager>(GlobalFun::tmplManger());
        ASSERT_TRUE(library);
        DocumentPrompts &prompts = DocumentPrompts::current();
        // Each save takes the next name from the front of the queue. Once the queue is used up the
        // answer is a null string, the same one AnEmptyNameStoresNothing queues.
        prompts.templateName = [this](QWidget *) { return names.isEmpty() ? QString() : names.takeFirst(); };
        prompts.alert = [this](QWidget *, const QString &message, const QString &, int) {
            alerts.append(message);
            return 1;
        };
        // A disc covered in red and a cover.
        DocElement *content = document.curDocElement();
        for (const char *shape : {"CDDisc", "CDCover"}) {
            DesignItem *item =
                content->addDesignElement(DesignElement::findDesignElementByID(QString::fromLatin1(shape)).get());
            ASSERT_TRUE(item);
            // The layer is set by hand below, to the item's first one, so automatic assignment is
            // turned off before the frame is added.
            item->setAssignLayerIDWhenAddFrame(false);
            // The frame reaches 10 units past the shape on each side, so the red fill leaves no
            // bare rim in the previews.
            const MyBezierPath::Ptr path =
                MyBezierPath::bezierPathWithRect(item->getDesignElement()->getFrame().adjusted(-10, -10, 10, 10));
            BaseFrame::Ptr frame = BaseFrame::frameFromPathByType(path.get(), BaseFrame::Rectangle, 0);
            frame->setFillColor1(MyColor::initWithTColor(kSaveRed));
            frame->setLine1(0);
            frame->setLayerID(item->getLayerByIndex(0)->getID());
            item->addFrame(frame);
        }
    }
    void TearDown() override
    {
        // The prompt handlers hold a pointer to this fixture, so they are taken away before it is
        // destroyed.
        DocumentPrompts::reset();
        LibraryFactory::uninstall();
    }

    // The packages of the user's template folder, as paths below it.
    QStringList userPackages() const
    {
        QStringList found;
        const QString root = library->userFolder();
        QDir dir(root);
        for (const QString &entry : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            found.append(entry);
        return found;
    }

    // Declared first: members are built in this order and destroyed in reverse, so the resources
    // are there before the document and outlast it.
    PrivateResources resources{programResources(
        {QStringLiteral("DesignElements.xml"), QStringLiteral("LabelElements.xml"), QStringLiteral("PageFormats.xml")})};
    std::shared_ptr<TemplatesManager> library;
    Document document;
    QStringList names;
    QStringList alerts;
};

TEST_F(SaveAsTemplate, NamesBecomeSafeDistinctPackagesUnderMyCoverDesign)
{
    // A path separator, the parent folder, blanks only and one title given twice: used as they
    // stand, these would leave the folder, name nothing or collide.
    names = {QStringLiteral("Summer/Party"), QStringLiteral(".."), QStringLiteral("   "), QStringLiteral("Same"),
             QStringLiteral("Same")};
    const int count = int(names.size());
    for (int i = 0; i < count; ++i)
        document.saveAsTemplate(nullptr);
    EXPECT_TRUE(alerts.isEmpty()) << alerts.join(QLatin1Char('\n')).toStdString();

    const QStringList packages = userPackages();
    // Five saves must leave five folders; a smaller number would mean that one save replaced
    // another, as the second "Same" could.
    ASSERT_EQ(packages.size(), count) << packages.join(QLatin1Char(' ')).toStdString();
    for (const QString &name : packages) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(name.contains(QLatin1Char('/')));
        EXPECT_FALSE(name.startsWith(QLatin1Char('.')));
        EXPECT_FALSE(name.trimmed().isEmpty());
        const QString package = library->userFolder() + QLatin1Char('/') + name;
        // The metadata names the label shapes by identifier, in order, the
        // category and sub-category and the type, as plistlib reads it.
        const QByteArray info = plistlibJson(package + QStringLiteral("/info.xml"));
        EXPECT_TRUE(info.contains("\"CDDisc\", \"CDCover\"")) << info.toStdString();
        EXPECT_TRUE(info.contains("My Cover Design")) << info.toStdString();
        EXPECT_TRUE(info.contains("CUSTOM")) << info.toStdString();
        EXPECT_TRUE(info.contains("\"doc\"")) << info.toStdString();
    }

    // The library lists them in the category, and the preview maker draws
    // each label shape's preview by its identifier.
    library->readTemplates(library->userFolder());
    const TemplatesManager::Packages listed = library->filteredByCategory(LibraryNames::kMyCoverDesign);
    QStringList titles;
    for (const OneTemplate::Ptr &entry : listed)
        titles.append(entry->getTitle());
    EXPECT_TRUE(titles.contains(QStringLiteral("Same"))) << titles.join(QLatin1Char(',')).toStdString();
    // The last package in the folder's name order, whichever of the five titles it was saved
    // under; all five hold the same document.
    const OneTemplate::Ptr same =
        library->findByFilePath(library->userFolder() + QLatin1Char('/') + packages.last(), false);
    ASSERT_TRUE(same);
    const OneTemplate::Images previews = same->dePreviewImagesCreate(QStringList{QStringLiteral("CDDisc"), QStringLiteral("CDCover")}, false);
    ASSERT_EQ(previews.size(), 2);
    for (const auto &preview : previews) {
        ASSERT_TRUE(preview && !preview->image().isNull());
        const QImage image = preview->image();
        // Half the width across and a tenth of the height down: on a disc this is the ring, well
        // away from the hole in the middle.
        const QColor ring = colourAt(image, QPoint(image.width() / 2, image.height() / 10));
        EXPECT_TRUE(near(ring, kSaveRed)) << ring.name().toStdString() << " " << image.width() << "x" << image.height();
    }
}

// A document finds its template by the package's file name alone, so a
// title that library templates have too gets a file name no other package
// of the library has, whether the library lists it yet or not.
TEST_F(SaveAsTemplate, ATitleOfLibraryTemplatesGetsAFileNameOfItsOwn)
{
    const QString shipped = resources.folder() + QStringLiteral("/Data/Templates/Photo.fld/%1.qvxtmp");
    const auto addShipped = [&](const QString &name) {
        makePackage(shipped.arg(name),
                    {{QStringLiteral("doc"), templateData({{QStringLiteral("CDDisc"), Qt::blue}})},
                     {QStringLiteral("info.xml"), xmlPlist(info({QStringLiteral("Photo")}, {},
                                                                {QStringLiteral("CDDisc")}, QStringLiteral("Memories")))}});
    };
    addShipped(QStringLiteral("Memories"));
    ASSERT_TRUE(library->readTemplates());
    // Put on disk after the library was read, so only a look at the folders can tell that this
    // name is taken. With "Memories" listed and "Memories(1)" unlisted, the first free name is
    // "Memories(2)".
    addShipped(QStringLiteral("Memories(1)"));

    names = {QStringLiteral("Memories")};
    document.saveAsTemplate(nullptr);
    EXPECT_TRUE(alerts.isEmpty()) << alerts.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(userPackages(), QStringList{QStringLiteral("Memories(2).qvxtmp")});
    ASSERT_TRUE(library->readTemplates());
    const OneTemplate::Ptr found = library->findByFileName(QStringLiteral("Memories(2).qvxtmp"), false);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->filePath(), library->userFolder() + QStringLiteral("/Memories(2).qvxtmp"));
}

TEST_F(SaveAsTemplate, AnEmptyNameStoresNothing)
{
    names = {QString()};
    document.saveAsTemplate(nullptr);
    EXPECT_TRUE(userPackages().isEmpty());
    EXPECT_TRUE(alerts.isEmpty());
}

} // namespace
