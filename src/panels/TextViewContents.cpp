/*
 * Moves styled text into and out of a Qt text document without losing what the document cannot
 * show. Loading gives each run a character format that carries an index into the list of stored
 * attributes. Reading back looks up that entry and overlays just those properties whose look in
 * the box now differs. Font and attribute changes work on the selected fragments in styled mode
 * and go to the canvas in plain mode. The context menu takes the font entry in or out by the same
 * preference.
 */
#include "TextViewContents.h"

#include "DocPref.h"
#include "workView.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace TextViewContentsParts {
// The character-format property holding the index of a run's stored
// attributes.
constexpr int kRunProperty = QTextFormat::UserProperty + 1;
// Counted from zero. In a menu with fewer actions the lookup yields null, and Qt then adds the
// entry at the end.
constexpr qint64 kFontItemPlace = 5;

// Text without a stored font is shown and converted as if it had this one, so both directions must
// use the same fallback.
TextFont fontOf(const TextAttributes &attributes)
{
    return attributes.font.value_or(TextFont(QStringLiteral("Helvetica"), 12));
}

// The box's format for the attributes (what the box shows of them).
QTextCharFormat formatFor(const TextAttributes &attributes)
{
    // The format is a reduced picture of the attributes: one family, size, bold or not, italic,
    // colour and underlined or not. attributesFor compares against this same reduction, so a
    // property added here needs its counterpart there.
    QTextCharFormat format;
    const TextFont font = fontOf(attributes);
    format.setFontFamilies(QStringList{TextFont::installedFamily(font.family())});
    format.setFontPointSize(font.pointSize());
    format.setFontWeight(font.isBold() ? QFont::Bold : QFont::Normal);
    format.setFontItalic(font.isItalic());
    // A run without a colour gets no foreground property at all, which lets attributesFor tell "no
    // colour stored" from a colour that was set.
    if (attributes.foregroundColor)
        format.setForeground(attributes.foregroundColor->color());
    format.setFontUnderline(attributes.underline.value_or(0) != 0);
    return format;
}

QString familyOf(const QTextCharFormat &format)
{
    return format.fontFamilies().toStringList().value(0);
}

// Weights count only as bold or not, split at DemiBold, so 600 and 700 are the same font here.
// Sizes are compared with a tolerance because they are floating-point numbers.
bool sameFont(const QTextCharFormat &a, const QTextCharFormat &b)
{
    return familyOf(a) == familyOf(b) && qFuzzyCompare(a.fontPointSize(), b.fontPointSize()) &&
           (a.fontWeight() >= QFont::DemiBold) == (b.fontWeight() >= QFont::DemiBold) &&
           a.fontItalic() == b.fontItalic();
}

// The stored attributes with the box's changes laid over them.
TextAttributes attributesFor(const QTextCharFormat &format, TextAttributes base)
{
    // The comparison is with what the box would show for the stored attributes, not with the
    // attributes themselves. A stored family shown under another installed name therefore keeps
    // its stored name as long as the font is untouched.
    const QTextCharFormat shown = formatFor(base);
    if (!sameFont(format, shown)) {
        const TextFont font = fontOf(base);
        // A format lacking a family or a size takes the missing part from the stored font.
        const QString family = familyOf(format).isEmpty() ? font.family() : familyOf(format);
        const double size = format.fontPointSize() > 0 ? format.fontPointSize() : font.pointSize();
        base.font = TextFont(family, size, format.fontWeight() >= QFont::DemiBold, format.fontItalic());
    }
    if (format.hasProperty(QTextFormat::ForegroundBrush) &&
        (!shown.hasProperty(QTextFormat::ForegroundBrush) || format.foreground().color() != shown.foreground().color()))
        base.foregroundColor = TextRunColor(format.foreground().color());
    // Only a switch between underlined and not is written back, so a stored underline value of 2
    // survives while the text stays underlined.
    if (format.fontUnderline() != shown.fontUnderline())
        base.underline = format.fontUnderline() ? 1 : 0;
    return base;
}

// The fragments of the document meeting [from, to), each as a range and
// its format.
template <typename Visit> void forFragments(QTextDocument *document, int from, int to, Visit visit)
{
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // Clips the fragment to the range: for 3 to 8, a fragment at 5 of length 10 is visited
            // as 5 to 8, and one that ends at 3 is skipped.
            const int start = std::max(from, fragment.position());
            const int end = std::min(to, fragment.position() + fragment.length());
            if (start < end)
                visit(start, end, fragment.charFormat());
        }
}
} // namespace TextViewContentsParts

TextViewContents::TextViewContents(QWidget *parent)
    : QTextEdit(parent)
{
    setAcceptRichText(false);
    setTabChangesFocus(false);
    // The box is the action's parent, so the action outlives the short-lived context menus it is
    // put into.
    _fontMenuItem = new QAction(tr("Font"), this);
    connect(_fontMenuItem, &QAction::triggered, this, &TextViewContents::fontPanelRequested);
}

workView *TextViewContents::getWorkView() const
{
    // The pointer is held as a QObject and becomes null when the canvas is destroyed. The cast
    // relies on setWorkView being the one place that fills it.
    return static_cast<workView *>(_workView.data());
}

void TextViewContents::setWorkView(workView *canvas)
{
    _workView = canvas;
}

bool TextViewContents::isStyled()
{
    return DocPref::getDocPref()->useStyledTextBox();
}

void TextViewContents::setAttributedText(const AttributedString &text)
{
    using namespace TextViewContentsParts;
    // Indexes start again from zero with each new text, so the old list must go together with the
    // old document.
    m_runAttributes.clear();
    QTextDocument *doc = document();
    doc->clear();
    QTextCursor cursor(doc);
    cursor.beginEditBlock();
    for (const AttributedString::Run &run : text.runs()) {
        QTextCharFormat format = formatFor(run.attributes);
        // The index is the list's size before the append, which is where the run's attributes land
        // on the next line.
        format.setProperty(kRunProperty, int(m_runAttributes.size()));
        m_runAttributes.append(run.attributes);
        QString part = text.string().mid(run.location, run.length);
        // The pair must be replaced before the single return; in the other order "a\r\nb" would
        // become two line breaks instead of one.
        part.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        part.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        cursor.insertText(part, format);
    }
    cursor.endEditBlock();
}

AttributedString TextViewContents::attributedText() const
{
    using namespace TextViewContentsParts;
    AttributedString text;
    // Line breaks before the first fragment have no text to take attributes from, so they get
    // those of the first stored run, or empty ones if there is none.
    TextAttributes last = m_runAttributes.value(0);
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        // Qt keeps paragraphs as blocks without a newline character, so one is put back between
        // blocks, with the attributes of the text before it.
        if (block != document()->begin())
            text.appendRun(QStringLiteral("\n"), last);
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            // Text whose format carries no index, or one outside the list, builds on the
            // attributes of the fragment before it.
            const int index = format.hasProperty(kRunProperty) ? format.intProperty(kRunProperty) : -1;
            const TextAttributes base = index >= 0 && index < m_runAttributes.size() ? m_runAttributes.at(index) : last;
            last = attributesFor(format, base);
            text.appendRun(fragment.text(), last);
        }
    }
    return text;
}

bool TextViewContents::acceptsFirstResponder()
{
    // The entry can be moved only while contextMenu is building a menu; at other times the call
    // just answers true.
    if (!m_menu)
        return true;
    const QList<QAction *> items = m_menu->actions();
    const bool present = items.contains(_fontMenuItem);
    if (!isStyled() && present) {
        // A remembered index of 0 or more also marks the entry as taken out, and contextMenu reads
        // it in that sense.
        if (_fontMenuItemIndex < 0)
            _fontMenuItemIndex = items.indexOf(_fontMenuItem);
        m_menu->removeAction(_fontMenuItem);
    } else if (isStyled() && !present && _fontMenuItemIndex >= 0) {
        const QList<QAction *> now = m_menu->actions();
        m_menu->insertAction(now.value(int(TextViewContentsParts::kFontItemPlace)), _fontMenuItem);
        _fontMenuItemIndex = -1;
    }
    return true;
}

QMenu *TextViewContents::contextMenu()
{
    QMenu *menu = createStandardContextMenu();
    // The standard menu has the font entry at its place; the preference
    // decides whether it stays.
    const QList<QAction *> items = menu->actions();
    // In plain mode the first menu gets the entry and loses it again at once, which records its
    // index; later ones are built without it. Once styled mode is on, acceptsFirstResponder puts
    // it back and resets the index to -1.
    if (_fontMenuItemIndex < 0)
        menu->insertAction(items.value(int(TextViewContentsParts::kFontItemPlace)), _fontMenuItem);
    m_menu = menu;
    acceptsFirstResponder();
    m_menu = nullptr;
    return menu;
}

void TextViewContents::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = contextMenu();
    // popup returns at once, so the menu has to delete itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

bool TextViewContents::changeFont(const BaseFrame::FontConversion &sender)
{
    using namespace TextViewContentsParts;
    if (!sender)
        return false;
    if (!isStyled()) {
        if (!_workView)
            return false;
        getWorkView()->changeFont(sender);
        return true;
    }
    QTextCursor cursor = textCursor();
    // Applies the font change to the text as it looks now: the box's own edits are laid over the
    // stored attributes first, so a size changed earlier in the box is the size the conversion
    // receives.
    const auto converted = [&](const QTextCharFormat &format) {
        const TextAttributes base = attributesFor(format, m_runAttributes.value(
                                                              format.hasProperty(kRunProperty) ? format.intProperty(kRunProperty) : 0));
        // Starting from the present format keeps the index, colour and underline. The stored
        // attributes stay as they are; attributedText finds the new font later by comparison.
        QTextCharFormat next = format;
        TextAttributes changed;
        changed.font = sender(fontOf(base));
        const QTextCharFormat shown = formatFor(changed);
        next.setFontFamilies(shown.fontFamilies().toStringList());
        next.setFontPointSize(shown.fontPointSize());
        next.setFontWeight(shown.fontWeight());
        next.setFontItalic(shown.fontItalic());
        return next;
    };
    // Without a selection the new font applies to what is typed next at the cursor.
    if (!cursor.hasSelection()) {
        setCurrentCharFormat(converted(cursor.charFormat()));
        return true;
    }
    // The edit block makes the changes to several fragments a single undo step.
    cursor.beginEditBlock();
    forFragments(document(), cursor.selectionStart(), cursor.selectionEnd(),
                 [&](int start, int end, const QTextCharFormat &format) {
                     QTextCursor part(document());
                     part.setPosition(start);
                     part.setPosition(end, QTextCursor::KeepAnchor);
                     part.setCharFormat(converted(format));
                 });
    cursor.endEditBlock();
    return true;
}

bool TextViewContents::changeAttributes(const BaseFrame::AttributesConversion &sender)
{
    using namespace TextViewContentsParts;
    if (!sender)
        return false;
    if (!isStyled()) {
        if (!_workView)
            return false;
        getWorkView()->changeAttributes(sender);
        return true;
    }
    QTextCursor cursor = textCursor();
    if (!cursor.hasSelection())
        return true;
    cursor.beginEditBlock();
    forFragments(document(), cursor.selectionStart(), cursor.selectionEnd(),
                 [&](int start, int end, const QTextCharFormat &format) {
                     // Unlike changeFont, this stores a new entry for each fragment, because the
                     // conversion may alter attributes that the box's format cannot express. With
                     // three entries stored, the next fragment gets index 3, and the older entries
                     // remain for text that still refers to them.
                     const int index = format.hasProperty(kRunProperty) ? format.intProperty(kRunProperty) : 0;
                     const TextAttributes changed = sender(attributesFor(format, m_runAttributes.value(index)));
                     QTextCharFormat next = formatFor(changed);
                     // The changed attributes become the run's stored ones.
                     next.setProperty(kRunProperty, int(m_runAttributes.size()));
                     m_runAttributes.append(changed);
                     QTextCursor part(document());
                     part.setPosition(start);
                     part.setPosition(end, QTextCursor::KeepAnchor);
                     part.setCharFormat(next);
                 });
    cursor.endEditBlock();
    return true;
}
