// The floor of the Step 1 start benchmark: a bare Qt window of the widgets
// Step 1 shows at its start (the cover-flow strip, a page of template cards
// with their card image and title, the bar of page dots), run the way the
// program is run. Each card writes a "step1-paint" line to standard error as
// the program's cards do.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include <chrono>
#include <cstdio>

namespace {

qint64 bareNowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

class BareCard : public QWidget {
public:
    BareCard(const QImage &background, const QString &title, QWidget *parent)
        : QWidget(parent), m_background(background), m_title(title)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const qint64 started = bareNowNs();
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(QPointF(0, 0), m_background.deviceIndependentSize()), m_background);
        painter.setPen(QColor(120, 120, 120));
        painter.drawText(QRectF(0, height() - 20, width(), 16), Qt::AlignCenter, m_title);
        const qint64 ended = bareNowNs();
        std::fprintf(stderr, "step1-paint at_ns=%lld took_us=%lld complete=1\n", static_cast<long long>(ended),
                     static_cast<long long>((ended - started) / 1000));
        std::fflush(stderr);
    }

private:
    QImage m_background;
    QString m_title;
};

class BareStrip : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Window));
    }
};

} // namespace

// Arguments: the card image (a PNG of the resources) and the number of cards.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList arguments = QApplication::arguments();
    QImage background(arguments.value(1));
    background.setDevicePixelRatio(2);
    const int cards = arguments.value(2, QStringLiteral("12")).toInt();
    QWidget window;
    window.resize(1300, 800);
    auto *layout = new QVBoxLayout(&window);
    auto *strip = new BareStrip(&window);
    strip->setFixedHeight(300);
    layout->addWidget(strip);
    auto *page = new QWidget(&window);
    layout->addWidget(page, 1);
    const QSizeF card = background.deviceIndependentSize() + QSizeF(0, 20);
    const int columns = std::max(1, int(1300 / (card.width() + 20)));
    for (int i = 0; i < cards; ++i) {
        auto *item = new BareCard(background, QStringLiteral("Template %1").arg(i + 1), page);
        item->setGeometry(int(10 + (i % columns) * (card.width() + 20)), int(10 + (i / columns) * (card.height() + 10)),
                          int(card.width()), int(card.height()));
    }
    auto *dots = new QWidget(&window);
    dots->setFixedHeight(24);
    for (int i = 0; i < 3; ++i)
        (new QPushButton(QStringLiteral("•"), dots))->setGeometry(600 + 30 * i, 0, 24, 24);
    layout->addWidget(dots);
    window.show();
    return app.exec();
}
