#pragma once

#include <QWidget>

class CustomPageView;
class FormatPreview;
class BaseColoredTextButton_Orng_Bk;
class PrintAnimationView;
class PrintingView;
class QPushButton;
class QScrollArea;

// The Step 3 area of a document window: the design-item thumbnails in their
// scroll area on the left, the page in its scroll area on the right, and
// under the page the edit-mode and Assign buttons.
class Step3PageArea : public QWidget {
    Q_OBJECT

public:
    explicit Step3PageArea(QWidget *parent = nullptr);
    ~Step3PageArea() override;

    CustomPageView *page() const { return m_page; }
    FormatPreview *designItems() const { return m_list; }
    QPushButton *modeButton() const { return m_modeButton; }
    QPushButton *assignButton() const { return m_assignButton; }
    QScrollArea *pageScrollArea() const { return m_pageArea; }
    PrintAnimationView *printOptions() const { return m_printOptions; }
    PrintingView *printingView() const { return m_printingView; }
    BaseColoredTextButton_Orng_Bk *printOptionsButton() const { return m_printButton; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    CustomPageView *m_page = nullptr;
    FormatPreview *m_list = nullptr;
    QScrollArea *m_pageArea = nullptr;
    QScrollArea *m_listArea = nullptr;
    QPushButton *m_modeButton = nullptr;
    QPushButton *m_assignButton = nullptr;
    PrintAnimationView *m_printOptions = nullptr;
    PrintingView *m_printingView = nullptr;
    BaseColoredTextButton_Orng_Bk *m_printButton = nullptr;
};
