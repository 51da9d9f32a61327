/*
 * Reads and changes the font, colour, paragraph and typing attributes of a frame's text. Readers
 * answer from the first character, whereas changers work on the whole text, which in a chain
 * belongs to all its frames. Nearly all changes to the storage pass through
 * changeTextWithSnapshot, which registers the former text for undo before it runs the change. With
 * no text yet, style and colour go to the view's typing attributes instead. Changers that affect
 * the look of Power Text also mark its cached form as invalid.
 */
#include "BaseFrame.h"

#include "BaseFrameTextView.h"
#include "FrameContentHooks.h"
#include "UndoManager.h"

#include <QFontDatabase>

namespace {
const QString kTextUndoTable = QStringLiteral("UndoStrings");
constexpr qint64 kItalicTrait = 1;
constexpr qint64 kBoldTrait = 2;

QString textUndoName(const QString &key)
{
    const auto &lookup = FrameContentHooks::shared().localizedUndoName;
    // Without a hook, or when it finds no name, the key itself serves as the name.
    const QString name = lookup ? lookup(kTextUndoTable, key) : QString();
    return name.isEmpty() ? key : name;
}

TextFont withTraits(const TextFont &font, qint64 traits, bool on)
{
    // Traits not named in the bits keep their state: 2 switches bold alone, 3 switches bold and
    // italic together.
    bool bold = font.isBold();
    bool italic = font.isItalic();
    if (traits & kBoldTrait)
        bold = on;
    if (traits & kItalicTrait)
        italic = on;
    return font.withTraits(bold, italic);
}

// Changes one attribute run by run, leaving every other attribute as it is.
void changeRuns(AttributedString &text, const std::function<void(TextAttributes &)> &change)
{
    // Only attributes change and no length does, so the locations of the runs still hold while the
    // loop writes.
    for (const AttributedString::Run &run : text.runs()) {
        TextAttributes attributes = run.attributes;
        change(attributes);
        text.setAttributes(attributes, run.location, run.length);
    }
}

// The numbering is shared by paragraphAttribute and setParagraphAttribute. The pointer leads into
// the given style and is good only while that style lives; an index outside 0 to 6 gives null.
double *paragraphValue(ParagraphStyle &style, qint64 index)
{
    switch (index) {
    case 0: return &style.lineSpacing;
    case 1: return &style.firstLineHeadIndent;
    case 2: return &style.headIndent;
    case 3: return &style.tailIndent;
    case 4: return &style.paragraphSpacingBefore;
    case 5: return &style.paragraphSpacing;
    case 6: return &style.lineHeightMultiple;
    default: return nullptr;
    }
}
} // namespace

// ---- Undo of text changes ---------------------------------------------------------

void BaseFrame::raiseTextChanged()
{
    m_isChanged = true;
    m_isContentChanged = true;
}

// Restoring also goes through the snapshot, so an undo can register its own inverse, which is what
// makes redo work.
void BaseFrame::restoreText(const AttributedString &text, const QString &actionKey)
{
    changeTextWithSnapshot(actionKey, [&text](AttributedString &storage) { storage.setAttributedString(text); });
    raiseTextChanged();
    m_isPowerTextInvalid = true;
    // Power Text takes back the size that goes with its former font.
    resizePowerTextFrameBound();
}

void BaseFrame::changeTextWithSnapshot(const QString &actionKey, const std::function<void(AttributedString &)> &change)
{
    // Without a storage the change isn't run at all, so the closures passed in can count on having
    // one.
    const auto storage = textStorage();
    if (!storage)
        return;
    if (UndoManager *undo = undoManager(); undo && undo->isUndoRegistrationEnabled()) {
        // A full copy taken before the change; the inverse owns it, whatever happens to the
        // storage later.
        const AttributedString before = *storage;
        undo->registerUndoWithTarget(this, inverseCall([before, actionKey](BaseFrame &f) {
            f.restoreText(before, actionKey);
        }));
        undo->setActionName(textUndoName(actionKey));
    }
    change(*storage);
}

void BaseFrame::applyTypingAttributes(const TextAttributes &attributes)
{
    if (!m_textView)
        return;
    // Merging into the present typing attributes keeps those the caller didn't set.
    TextAttributes typing = m_textView->typingAttributes();
    typing.merge(attributes);
    m_textView->setTypingAttributes(typing);
    m_textUpdate = false;
    m_textPosition = m_textView->selectionLocation();
}

// ---- Readers ----------------------------------------------------------------------

TextFont BaseFrame::textSize() const
{
    // Despite its name this returns a whole font. It looks at the first character, then at the
    // typing attributes, and falls back to Helvetica 12, so a caller always gets a font.
    const auto text = textStorage();
    if (text && text->length() > 0) {
        if (const auto font = text->attributesAtIndex(0).font)
            return *font;
    }
    if (m_textView && m_textView->typingAttributes().font)
        return *m_textView->typingAttributes().font;
    return TextFont(QStringLiteral("Helvetica"), 12);
}

std::optional<MyColor> BaseFrame::textColor() const
{
    const auto text = textStorage();
    // No value means there is no text. Text without a colour of its own counts as opaque black.
    if (!text || text->length() == 0)
        return std::nullopt;
    const auto color = text->attributesAtIndex(0).foregroundColor;
    return color ? MyColor::initWithTextColor(*color) : MyColor::colorWithDeviceRed(0, 0, 0, 1);
}

TextAttributes BaseFrame::textAttributes() const
{
    const auto text = textStorage();
    return text && text->length() > 0 ? text->attributesAtIndex(0) : TextAttributes();
}

qint64 BaseFrame::frameTextAlign() const
{
    if (!m_textView)
        return 0;
    const auto alignment = m_textView->alignment();
    return alignment == ParagraphStyle::Alignment::Natural ? 0 : qint64(alignment);
}

float BaseFrame::characterAttribute(qint64 which) const
{
    const TextAttributes attributes = textAttributes();
    // Selector 1 means the baseline offset and any other number the kerning; an attribute that
    // isn't set reads as 0.
    const std::optional<double> &value = which == 1 ? attributes.baselineOffset : attributes.kern;
    return float(value.value_or(0.0));
}

float BaseFrame::paragraphAttribute(qint64 index) const
{
    std::optional<ParagraphStyle> style = textAttributes().paragraphStyle;
    if (!style)
        return 0;
    const double *value = paragraphValue(*style, index);
    return value ? float(*value) : 0.0f;
}

float BaseFrame::insertMargin() const
{
    // One side of the inset is enough, because setInsertMargin gives width and height the same
    // value.
    return m_textView ? float(m_textView->textContainerInset().height()) : 0.0f;
}

bool BaseFrame::isEditable() const
{
    return m_textView && m_textView->isEditable1();
}

// ---- Changers ---------------------------------------------------------------------

void BaseFrame::setTextSize(const TextFont &font)
{
    // The font replaces the one in each run, family and size alike. Power Text is marked invalid
    // before its bound is recomputed for the new font.
    changeTextWithSnapshot(QStringLiteral("Change Text Font"), [&font](AttributedString &text) {
        changeRuns(text, [&font](TextAttributes &a) { a.font = font; });
    });
    m_isPowerTextInvalid = true;
    resizePowerTextFrameBound();
    raiseTextChanged();
}

void BaseFrame::setTextFontName(const QString &name)
{
    if (name.isEmpty())
        return;
    // The size comes from the first character and then goes to all runs: text in 12 and 18 points
    // ends up in 12 throughout. An empty name or a family that isn't installed changes nothing.
    const TextFont font = TextFont::fromName(name, textSize().pointSize());
    if (!QFontDatabase::families().contains(TextFont::installedFamily(font.family()), Qt::CaseInsensitive))
        return;
    setTextSize(font);
}

void BaseFrame::setChangeFont(const FontConversion &sender)
{
    if (!sender)
        return;
    // Each run's own font is converted, so a text of mixed fonts need not become uniform as it
    // does in setTextSize. Runs without a font are left alone.
    changeTextWithSnapshot(QStringLiteral("Change Text Font"), [&sender](AttributedString &text) {
        changeRuns(text, [&sender](TextAttributes &a) {
            if (a.font)
                a.font = sender(*a.font);
        });
    });
}

void BaseFrame::setTextAttributes(const TextAttributes &attributes)
{
    const auto text = textStorage();
    if (text && text->length() > 0) {
        changeTextWithSnapshot(QStringLiteral("Change Attributes"), [&attributes](AttributedString &storage) {
            storage.setAttributes(attributes, 0, storage.length());
        });
    }
    m_isPowerTextInvalid = true;
    raiseTextChanged();
}

void BaseFrame::setTextStyle(qint64 traits, bool on)
{
    // Existing text is changed run by run, keeping each font's family and size. An empty text has
    // no runs to carry the style, so it is set for the characters typed next.
    const auto text = textStorage();
    if (text && text->length() > 0) {
        changeTextWithSnapshot(QStringLiteral("Change Text Style"), [traits, on](AttributedString &storage) {
            changeRuns(storage, [traits, on](TextAttributes &a) {
                if (a.font)
                    a.font = withTraits(*a.font, traits, on);
            });
        });
    } else if (m_textView) {
        TextAttributes typing;
        typing.font = withTraits(textSize(), traits, on);
        if (const auto color = textColor())
            typing.foregroundColor = color->textColor();
        applyTypingAttributes(typing);
    }
    m_isPowerTextInvalid = true;
    raiseTextChanged();
}

void BaseFrame::setTextCase(qint64 textCase)
{
    const auto text = textStorage();
    if (!text || text->length() == 0)
        return;
    changeTextWithSnapshot(QStringLiteral("Change Text Case"), [textCase](AttributedString &storage) {
        // Run by run from the end, so that each run keeps its attributes even
        // where the case change alters the length (ß becomes SS).
        const QList<AttributedString::Run> runs = storage.runs();
        // Going forward, a run of 2 characters that grows to 3 would leave the next run's stored
        // location 2 one character too early. Textcase 1 gives upper case and any other number
        // lower case.
        for (qsizetype i = runs.size() - 1; i >= 0; --i) {
            const AttributedString::Run &run = runs[i];
            const QString chars = storage.string().mid(run.location, run.length);
            const QString changed = textCase == 1 ? chars.toUpper() : chars.toLower();
            if (changed != chars)
                storage.replaceCharacters(run.location, run.length, AttributedString(changed, run.attributes));
        }
    });
    m_isPowerTextInvalid = true;
    raiseTextChanged();
}

void BaseFrame::setTextColor(const std::optional<MyColor> &color)
{
    if (!color)
        return;
    const auto text = textStorage();
    if (text && text->length() > 0) {
        const TextRunColor runColor = color->textColor();
        changeTextWithSnapshot(QStringLiteral("Change Text Color"), [&runColor](AttributedString &storage) {
            TextAttributes attributes;
            attributes.foregroundColor = runColor;
            // Adding, rather than setting, the attributes leaves fonts and paragraph styles in
            // place.
            storage.addAttributes(attributes, 0, storage.length());
        });
    } else if (m_textView) {
        TextAttributes typing;
        typing.foregroundColor = color->textColor();
        if (m_textView->typingAttributes().font)
            typing.font = m_textView->typingAttributes().font;
        applyTypingAttributes(typing);
    }
    raiseTextChanged();
}

void BaseFrame::setFrameTextAlign(qint64 alignment)
{
    if (!m_textView)
        return;
    // Editing is on only around the change and is off afterwards, whatever it was before. The
    // closure ignores the storage it gets, since the alignment is set through the view; the
    // snapshot is still taken first.
    m_textView->setEditable(true);
    changeTextWithSnapshot(QStringLiteral("Text Aligment"), [this, alignment](AttributedString &) {
        m_textView->setAlignment(ParagraphStyle::alignmentFromNumber(alignment));
    });
    m_textView->setEditable(false);
    m_isChanged = true;
}

void BaseFrame::setCharacterAttribute(qint64 which, float value)
{
    const auto text = textStorage();
    if (text && text->length() > 0) {
        // Baseline and kerning share one undo name, and one value goes to the whole text.
        changeTextWithSnapshot(QStringLiteral("Change Kerning"), [which, value](AttributedString &storage) {
            TextAttributes attributes;
            if (which == 1)
                attributes.baselineOffset = double(value);
            else
                attributes.kern = double(value);
            storage.addAttributes(attributes, 0, storage.length());
        });
    }
    raiseTextChanged();
}

void BaseFrame::setParagraphAttribute(qint64 index, float value)
{
    const auto text = textStorage();
    // The first character must already have a paragraph style, or nothing is changed. The index
    // check here also guarantees that paragraphValue gives a pointer that can be written through
    // below.
    if (text && text->length() > 0 && text->attributesAtIndex(0).paragraphStyle && index >= 0 && index <= 6) {
        changeTextWithSnapshot(QStringLiteral("Change Line Spacing"), [index, value](AttributedString &storage) {
            // Only the one value changes; fonts, colours and the other
            // paragraph values stay as each run had them.
            changeRuns(storage, [index, value](TextAttributes &a) {
                // A later run without a style starts from a default one, so only the chosen value
                // differs from the defaults.
                ParagraphStyle style = a.paragraphStyle.value_or(ParagraphStyle());
                *paragraphValue(style, index) = double(value);
                a.paragraphStyle = style;
            });
        });
    }
    raiseTextChanged();
}

void BaseFrame::setInsertMargin(float margin)
{
    // The same margin goes to both directions; drawRectText takes it off each side of the bounds
    // at the next drawing.
    if (m_textView)
        m_textView->setTextContainerInset(QSizeF(margin, margin));
    m_isChanged = true;
}

void BaseFrame::setWrapExtraSpace(float space)
{
    m_textWrapExtraSpace = space;
}

void BaseFrame::setEditable(bool editable)
{
    if (m_textView)
        m_textView->setEditable(editable);
}
