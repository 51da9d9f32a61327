#pragma once

#include "BackgroundPassCounter.h"
#include "LibraryServices.h"
#include "OneTemplate.h"
#include "Step1Layout.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>

class Document;
class FormatType;
class Step1TemplateItemView;

// The template page of Step 1: one card per template of the project format,
// one page of cards at a time with a bar of page dots under them. The arrow
// keys move the highlight, Return or a double click goes on to Step 2, and
// the user's own templates can be removed. Cards whose templates have no
// stored preview yet are composed on a thread of their own while the busy
// spinner turns; the pictures come back to the cards on the main thread.
class Step1TemplateListView : public QWidget, public Step1TemplateListViewInterface {
    Q_OBJECT
public:
    explicit Step1TemplateListView(QWidget *parent = nullptr);
    ~Step1TemplateListView() override;

    // Asks whether the user's template of that title is to be removed.
    using RemovalQuestion = std::function<bool(QWidget *window, const QString &title)>;
    static void setRemovalQuestion(RemovalQuestion question);

    void setDocument(Document *document) override;
    Document *document() const { return m_document; }
    void setTemplatesArray(const QList<OneTemplate::Ptr> &templates);
    // Shows the templates from the first page on; while the library is still
    // scanning, the page fills in as it goes, under the window's busy sign.
    void setTemplatesList(const TemplateList &templates) override;
    // The templates again, the selection and its page kept, the cards of
    // templates shown before reused.
    void updateTemplatesList(const TemplateList &templates);
    // Whether the window's busy sign turns for the library's scan.
    bool showsScan() const { return !m_scanSpin.isNull(); }
    void selectTemplateItem(const std::shared_ptr<OneTemplateInterface> &item) override;
    // Drops every card.
    void clearSubviews();
    const QList<OneTemplate::Ptr> &templatesArray() const { return _templatesArray; }
    // The page-dot bar and the cover-flow view of the window.
    void setButtonListView(QWidget *bar) { _buttonListView = bar; }
    QWidget *buttonListView() const { return _buttonListView; }
    void setGlView(QWidget *view) { glView = view; }

    // Reads the card images of the document's format and lays out page 0.
    void recalcLayout();
    void recalcLayout(const FormatType &format);
    // Lays out the current page; with turnToSelection the page of the
    // selected card first.
    void recalcLayoutPage(bool turnToSelection);
    void recalcPageButtons();
    void pageSelected(int page);
    void scrollLeftBottomButtons();
    void scrollRightBottomButtons();
    // y 40 points above the bottom of the window's Step 1 area, as high as
    // room leaves under the cover flow.
    void setFrame(const QRect &frame);

    void selectTemplateItem(const OneTemplate::Ptr &item);
    void selectTemplateItemByIndex(int index);
    std::shared_ptr<OneTemplateInterface> getSelectedTemplateItem() const override;
    OneTemplate::Ptr selectedTemplate() const;
    int getSelectedIndex() const;
    int getTemplateItemByIndex() const;
    int getItemIndex(const OneTemplate::Ptr &item) const;
    void itemSelected(Step1TemplateItemView *card, int clicks);
    void removeItem(Step1TemplateItemView *card);

    void moveLeft();
    void moveRight();
    void moveUp();
    void moveDown();

    // Composes the shown cards without a stored preview on a thread of its
    // own, or asks the running pass to run once more.
    void createTemplateItemsPreviewBackground();
    // Nonzero while the background pass runs or pictures of cards are on
    // their way.
    int backgroundProcess() const { return std::max(m_backgroundProcess->value(), m_picturesOnTheWay > 0 ? 1 : 0); }
    // Composes the card from its template's stored preview when that is
    // decoded already, else has it decoded off the main thread and
    // composes the card when it arrives, unless the card has gone or asks
    // for another picture by then.
    void fetchCardPicture(Step1TemplateItemView *card);

    const QList<Step1TemplateItemView *> &cards() const { return m_cards; }
    int selectedPage() const { return _selectedPage; }
    int totalPages() const { return _totalPages; }
    int startShowingPage() const { return _startShowingPage; }
    Step1Layout layout() const;
    QSizeF previewSize() const { return _previewSize; }

    // The card image of the format (its dark form in a dark palette); null
    // when there is none.
    static QImage formatImage(const QString &name);

signals:
    // The background pass has ended.
    void previewPassFinished();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuildCards();
    static QList<OneTemplate::Ptr> packagesOf(const TemplateList &templates);
    void watchLibraryScan();
    void libraryScanProgressed(bool finished);
    void turnTo(int target, int pageStep);
    void previewPassEnded();

    Document *m_document = nullptr;
    QList<OneTemplate::Ptr> _templatesArray;
    QList<Step1TemplateItemView *> m_cards;
    QString _backgroundName;
    QString _foregroundName;
    QImage _backgroundImage;
    QImage _foregroundImage;
    QString _previewType;
    QString _previewParam;
    QSizeF _previewSize;
    int _selectedPage = 0;
    int _startShowingPage = 0;
    int _totalPages = 0;
    std::shared_ptr<BackgroundPassCounter> m_backgroundProcess = std::make_shared<BackgroundPassCounter>();
    // Counts the sets of cards; pictures for cards of an earlier set are
    // not decoded.
    std::shared_ptr<std::atomic<int>> m_cardSet = std::make_shared<std::atomic<int>>(0);
    int m_picturesOnTheWay = 0;
    QPointer<QWidget> _buttonListView;
    QPointer<QWidget> glView;
    // The library whose scan the page follows, the window whose busy sign
    // turns for it, and when the page was last filled in.
    TemplatesManagerInterface *m_scanWatched = nullptr;
    QPointer<QWidget> m_scanSpin;
    QElapsedTimer m_sinceRelist;
    bool m_relistedDuringPass = false;
};
