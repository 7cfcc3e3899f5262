// A one-line entry field: text aligned on its decimal separator, and the limits of typing.
#pragma once

#include <QLineEdit>

namespace tarvello {

// The decimal separator begins a fixed distance in from the field's inner right edge: the
// integer part stands to its left, the separator and decimals to its right. A text without
// the separator (while the user types) ends at that point; a text too wide for this starts
// 2 pixels from the inner left edge instead. The alignment holds while the text is shown and
// while it is edited; the text itself never carries blanks for it.
//
// Typing is free (no template: letters, blanks, signs and both separators go in as typed),
// within three limits that refuse a keystroke or paste, insert nothing and raise
// keystrokeRefused():
//  - the text would be wider than the inner width less 4 pixels (the field never scrolls);
//  - the text would hold more than 600 characters;
//  - a typed character the font has no code for (a control character, for one).
// Typed text or a paste first removes the selection, and the limits then apply to what is
// inserted; a refused insertion does not bring the removed selection back. A paste inserts
// the clipboard's whole text or nothing; a pasted character the font has no code for becomes
// the default character "?". Dropping text into the field is not offered.
class EntryField : public QLineEdit {
    Q_OBJECT
public:
    static constexpr int kMaxLength = 600;
    static constexpr char16_t kDefaultCharacter = u'?';

    EntryField(QChar decimalSeparator, int decimalOffsetPixels, QWidget* parent = nullptr);

    // The field's inner area, inside its border.
    QRect innerRect() const;
    // Where the decimal separator of the present text begins, or would begin, in pixels
    // from the widget's left edge.
    int separatorX() const;

    // Inserts text at the cursor as a paste, within the limits.
    void pasteText(const QString& text);

signals:
    // The focus moved elsewhere in the window (not to another application or a menu).
    void left();
    // A keystroke or paste was refused by the typing limits.
    void keystrokeRefused();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void realign();
    bool hasCode(char32_t c) const;
    // Removes the selection, then inserts if the limits allow; false (and a refusal) if not.
    bool insertWithinLimits(const QString& text, bool pasted);

    QChar m_separator;
    int m_offset;
};

} // namespace tarvello
