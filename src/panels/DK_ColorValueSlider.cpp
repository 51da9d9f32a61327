/*
 * A bar slider whose value is kept as a filled length in points and converted to a fraction, a
 * percentage or 0 to 255 where needed. A drag or a typed number ends in setValue, which clamps and
 * refreshes the text, and then calls the picker's rbg_cmykChanged. The setters do not call the
 * picker themselves, so code that sets a slider does not set off a change. The text field's
 * read-only flag doubles as the editing state, which updateText checks before it writes.
 */
#include "DK_ColorValueSlider.h"

#include "DK_CPController.h"
#include "MainQueue.h"

#include <QLinearGradient>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>

namespace {
// Whether a drag is under way; a press clears it, so a plain click does
// nothing on release. One for all sliders, as only one is pressed at a time.
bool colorValueSliderDragging = false;

const QColor kColorValueSliderGround = QColor::fromRgbF(0.12f, 0.12f, 0.12f);
const QColor kColorValueSliderLightCell = QColor::fromRgbF(0.3f, 0.3f, 0.3f);
const QColor kColorValueSliderSelection = QColor(129, 102, 205);

// The whole number the text begins with (leading blanks and a sign
// allowed), 0 when it begins with none.
int colorValueSliderNumber(const QString &text)
{
    // Takes a leading number and drops the rest: "50 %" gives 50, "12.9" gives 12 and "abc" gives
    // 0.
    static const QRegularExpression number(QStringLiteral("^\\s*([-+]?\\d+)"));
    const QRegularExpressionMatch match = number.match(text);
    if (!match.hasMatch())
        return 0;
    bool ok = false;
    // Twelve characters fit a qlonglong, so a long run of digits cannot fail to convert; the bound
    // then makes the number fit an int.
    const qlonglong value = match.captured(1).left(12).toLongLong(&ok);
    return ok ? int(qBound(qlonglong(-1000000), value, qlonglong(1000000))) : 0;
}
} // namespace

DK_ColorValueSlider::DK_ColorValueSlider(const QSize &size, QWidget *parent)
    : BaseColoredButton(parent)
    , m_valueText(new QLineEdit(this))
{
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(size);
    m_value = float(size.width());
    m_valueText->setFrame(false);
    m_valueText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_valueText->setReadOnly(true);
    m_valueText->setEnabled(false);
    m_valueText->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Set by hand here, as a hidden widget gets its resize event only when it is shown.
    m_valueText->setGeometry(width() - 52, 0, 48, height());
    // editingFinished can come again when endEditing disables the focused field, so it counts only
    // while the field is open for typing.
    connect(m_valueText, &QLineEdit::editingFinished, this, [this] {
        if (isEditingValue())
            textDidEndEditing();
    });
    updateText();
}

void DK_ColorValueSlider::setPercent(bool percent)
{
    m_percent = percent;
    updateText();
}

void DK_ColorValueSlider::setAlfa(bool alfa)
{
    m_alfa = alfa;
    QWidget::update();
}

void DK_ColorValueSlider::setInvertText(bool invert)
{
    m_invertText = invert;
    updateText();
}

void DK_ColorValueSlider::setColor(const QColor &color)
{
    m_color = color;
    QWidget::update();
}

void DK_ColorValueSlider::setValue(float value)
{
    m_value = qBound(0.0f, value, length());
    updateText();
}

float DK_ColorValueSlider::getColorValue() const
{
    return length() > 0 ? m_value / length() : 0;
}

void DK_ColorValueSlider::setColorValue(float value)
{
    setValue(length() * value);
}

bool DK_ColorValueSlider::isEditingValue() const
{
    return !m_valueText->isReadOnly();
}

// The typed text outlives endEditing and must be read before setValue writes over it, which
// setValue can do only once editing has ended. On a bar 200 wide, 128 gives 200 * 128 / 255, about
// 100.4; 300 is clamped to the full 200.
void DK_ColorValueSlider::textDidEndEditing()
{
    endEditing();
    const int number = colorValueSliderNumber(m_valueText->text());
    setValue(length() * float(number) / (m_percent ? 100.0f : 255.0f));
    if (DK_CPController *picker = DK_CPController::cPickerController())
        picker->rbg_cmykChanged();
}

void DK_ColorValueSlider::updateText()
{
    const float full = length();
    const QString text = m_percent ? QStringLiteral("%1 %").arg(qRound(full > 0 ? m_value * 100 / full : 0))
                                   : QString::number(full > 0 ? m_value * 255 / full : 0, 'f', 0);
    if (!isEditingValue())
        m_valueText->setText(text);
    QColor textColor = Qt::white;
    if (m_invertText && m_value > width() / 2.0f)
        textColor = Qt::black;
    QPalette palette = m_valueText->palette();
    // All three groups are set because the field is disabled at rest and enabled while typing.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Text, isEditingValue() ? Qt::white : textColor);
    palette.setColor(QPalette::Base, isEditingValue() ? kColorValueSliderGround : Qt::transparent);
    palette.setColor(QPalette::Highlight, kColorValueSliderSelection);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    m_valueText->setPalette(palette);
    // The slider may be gone by the time the queue runs.
    QPointer<DK_ColorValueSlider> self(this);
    MainQueue::dispatchAsync([self] {
        if (self)
            self->QWidget::update();
    });
}

void DK_ColorValueSlider::endEditing()
{
    // Read-only comes first: disabling a focused field can emit editingFinished, and the flag
    // makes that signal ignored, so a drag discards the typed number.
    m_valueText->setReadOnly(true);
    m_valueText->setEnabled(false);
    m_valueText->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    m_valueText->deselect();
}

void DK_ColorValueSlider::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), kColorValueSliderGround);
    if (!m_alfa) {
        painter.fillRect(QRectF(0, 0, m_value, height()), m_color);
        return;
    }
    drawCheckerboard(painter);
    const float opacity = getColorValue();
    QLinearGradient gradient(0, 0, length(), 0);
    gradient.setColorAt(0, Qt::transparent);
    QColor white = Qt::white;
    white.setAlphaF(opacity);
    // The gradient reaches its strongest white where the fill ends: at half alpha on a bar 200
    // wide, half-opaque white at x 100.
    gradient.setColorAt(qBound(0.0f, opacity, 1.0f), white);
    painter.fillRect(QRectF(0, 0, m_value, height()), gradient);
}

void DK_ColorValueSlider::drawCheckerboard(QPainter &painter)
{
    const qreal side = height() / 3.0;
    if (side <= 0)
        return;
    for (qreal y = 0; y < height(); y = qreal(int(y + side))) {
        for (qreal x = 0; x < width(); x = qreal(int(x + side))) {
            const bool odd = (int(x) + int(y)) % 2 != 0;
            painter.fillRect(QRectF(x, y, side, side), odd ? kColorValueSliderLightCell : kColorValueSliderGround);
        }
    }
}

void DK_ColorValueSlider::resizeEvent(QResizeEvent *event)
{
    BaseColoredButton::resizeEvent(event);
    m_valueText->setGeometry(width() - 52, 0, 48, height());
}

void DK_ColorValueSlider::mousePressEvent(QMouseEvent *)
{
    colorValueSliderDragging = false;
}

// The release that follows a double click finds the flag cleared and does nothing. Editing is
// switched on before updateText so that it picks the typing colours, and before setFocus, which a
// disabled field would refuse.
void DK_ColorValueSlider::mouseDoubleClickEvent(QMouseEvent *)
{
    colorValueSliderDragging = false;
    m_valueText->setReadOnly(false);
    m_valueText->setEnabled(true);
    m_valueText->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    updateText();
    m_valueText->setFocus(Qt::MouseFocusReason);
    m_valueText->selectAll();
}

void DK_ColorValueSlider::mouseMoveEvent(QMouseEvent *event)
{
    colorValueSliderDragging = true;
    dragTo(event->position().x());
}

void DK_ColorValueSlider::mouseReleaseEvent(QMouseEvent *event)
{
    if (!colorValueSliderDragging)
        return;
    dragTo(event->position().x());
    colorValueSliderDragging = false;
}

void DK_ColorValueSlider::dragTo(qreal x)
{
    if (isEditingValue())
        endEditing();
    setValue(float(qBound<qreal>(0, x, length())));
    if (DK_CPController *picker = DK_CPController::cPickerController())
        picker->rbg_cmykChanged();
}
