// A one-line entry field: text aligned on its decimal separator, and the limits of typing.
#pragma once

#include "window/EditHistory.h"
#include "window/TypingRules.h"

#include <QLineEdit>

class QTimer;

namespace tarvello {

// The decimal separator begins a fixed distance in from the field's inner right edge, unless
// the text would then be hidden in part, and a keystroke or paste goes through the typing
// limits; both are the portable rules of window/TypingRules.h, which this field carries out on
// a QLineEdit. The alignment holds while the text is shown and while it is edited, and a text
// within the typing limits is never scrolled; the text itself never carries blanks for it. A
// refused keystroke or paste raises keystrokeRefused(). Dropping text into the field is not
// offered.
class DecimalLineEdit : public QLineEdit {
    Q_OBJECT
public:
    DecimalLineEdit(QChar decimalSeparator, int decimalOffsetPixels, QWidget* parent = nullptr);

    // The field's inner area, inside its border.
    QRect innerRect() const;
    // Where the decimal separator of the present text begins, or would begin, in pixels
    // from the widget's left edge.
    int separatorX() const;

    // Shows a text the window put there: the field counts as unchanged, the cursor stands at
    // the start, and undo starts afresh.
    void showEntryForm(const QString& text);

    // Inserts text at the cursor as a paste, within the limits; an undoable edit.
    void pasteText(const QString& text);
    // Undo and redo of the user's edits (Ctrl+Z, Ctrl+Shift+Z or Ctrl+Y, the context menu): the
    // field as it was, whole, or nothing (with the refusal when it would not fit).
    void undoEdit();
    void redoEdit();
    bool canUndoEdit() const { return m_history.canUndo(); }
    bool canRedoEdit() const { return m_history.canRedo(); }
    // Selects the whole text with the cursor at its start, so that a text wider than the field
    // (a long amount as the window shows it) shows its beginning: never a tail that reads as
    // another amount. The field also selects this way when it takes the focus by Tab.
    void selectWhole();

    // Whether the style draws a border round the field. Where it does not (a flat style, or
    // one that leaves the border off a field this short), the field draws a single-line
    // border of its own: in the flat buttons' focus mark colour while it has the focus, else
    // halfway between its background and its text colour.
    bool styleDrawsBorder() const;

    // Draws the field's frame in a warning colour for WindowSurface::kRefusalMilliseconds: a
    // refusal seen as well as heard.
    void showRefusal();
    bool isShowingRefusal() const { return m_refusalShown; }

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
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void realign();
    EntryText entryText() const;
    FieldFont fieldFont() const;
    // Removes the selection and inserts as the rules decided, or raises the refusal.
    void carryOut(const TypingOutcome& outcome);
    // Runs an edit of the user's and records it for undo when it changed the text.
    template <typename Edit>
    void recorded(EditHistory::Kind kind, Edit&& edit);
    void restore(const EntryText& field);

    QChar m_separator;
    int m_offset;
    bool m_refusalShown = false;
    // Whether the style draws a border, found out when first needed and again after a change
    // of style, palette or size.
    enum class Border { Unknown, Drawn, Missing };
    mutable Border m_styleBorder = Border::Unknown;
    QTimer* m_refusalTimer = nullptr;
    EditHistory m_history;
};

} // namespace tarvello
