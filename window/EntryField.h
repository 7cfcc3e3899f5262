// A one-line entry field whose text is aligned on its decimal separator.
#pragma once

#include <QLineEdit>

namespace tarvello {

// The decimal separator begins a fixed distance in from the field's inner right edge: the
// integer part stands to its left, the separator and decimals to its right. A text without
// the separator (while the user types) ends at that point; a text too wide for this starts
// 2 pixels from the inner left edge instead. The alignment holds while the text is shown and
// while it is edited; the text itself never carries blanks for it.
class EntryField : public QLineEdit {
    Q_OBJECT
public:
    EntryField(QChar decimalSeparator, int decimalOffsetPixels, QWidget* parent = nullptr);

    // The field's inner area, inside its border.
    QRect innerRect() const;
    // Where the decimal separator of the present text begins, or would begin, in pixels
    // from the widget's left edge.
    int separatorX() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void realign();

    QChar m_separator;
    int m_offset;
};

} // namespace tarvello
